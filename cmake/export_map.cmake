# The linker version script of libzanqob.so, written from the exported
# headers at configure time, so that a header added to include/zanqob/ needs
# no list edited by hand.  It exports:
#  - the C families of the interface (zan*, the record interfaces' C
#    functions) and every other name a header declares with ZANQOB_C_API;
#  - every C++ function whose name starts with zan, the members, type
#    information and vtables of each class a header marks ZANQOB_API, and
#    the same of everything in each namespace a header opens;
# and nothing else: the standard library's and boost's instantiations stay
# inside.  tests/abi/check_exports.sh holds the result against the lists.

set(ZAN_EXPORTED_C_FAMILIES zan* array_* char_buffer_* ref_count_obj_* error_info_* utf16_*)

# The C++ patterns of a class (inner "") or of a namespace (inner "::*"): its
# members, and the type information and vtables of what it holds.  The
# linker matches a quoted pattern as it stands, so a glob spells each blank
# of a demangled name as "?"; a template function's name starts with its
# return type.
function(zan_scope_patterns out scope inner)
  if(inner STREQUAL "")
    set(${out} "${scope}::*"
               "\"typeinfo for ${scope}\""
               "\"typeinfo name for ${scope}\""
               "\"vtable for ${scope}\""
        PARENT_SCOPE)
  else()
    set(${out} "${scope}${inner}"
               "*?${scope}${inner}"
               "typeinfo?for?${scope}${inner}"
               "typeinfo?name?for?${scope}${inner}"
               "vtable?for?${scope}${inner}"
        PARENT_SCOPE)
  endif()
endfunction()

function(zan_write_export_map out)
  # A name of a family needs no line of its own.
  list(TRANSFORM ZAN_EXPORTED_C_FAMILIES REPLACE "\\*$" "" OUTPUT_VARIABLE prefixes)
  list(JOIN prefixes "|" family_regex)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/include/*/*.h)
  set(c_names ${ZAN_EXPORTED_C_FAMILIES})
  set(cxx_names "zan*")
  foreach(header ${headers})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    file(READ ${header} text)
    # Comments may name anything; only code counts.
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    string(REGEX MATCHALL "ZANQOB_C_API[^;{(]*\\(" decls "${text}")
    foreach(decl ${decls})
      string(REGEX MATCH "([A-Za-z_][A-Za-z0-9_]*)[ \t\n]*\\($" name "${decl}")
      set(n ${CMAKE_MATCH_1})
      if(NOT n MATCHES "^(${family_regex})")
        list(APPEND c_names ${n})
      endif()
    endforeach()
    string(REGEX MATCHALL "(class|struct)[ \t\n]+ZANQOB_API[ \t\n]+[A-Za-z_][A-Za-z0-9_]*"
           classes "${text}")
    foreach(cls ${classes})
      string(REGEX MATCH "([A-Za-z_][A-Za-z0-9_]*)$" name "${cls}")
      zan_scope_patterns(patterns ${CMAKE_MATCH_1} "")
      list(APPEND cxx_names ${patterns})
    endforeach()
    # The outermost namespace a header opens is its first; those opened
    # inside it are covered by its patterns.
    string(REGEX MATCH "namespace[ \t\n]+[A-Za-z_][A-Za-z0-9_]*[ \t\n]*{" spaces "${text}")
    foreach(space ${spaces})
      string(REGEX MATCH "namespace[ \t\n]+([A-Za-z_][A-Za-z0-9_]*)" name "${space}")
      zan_scope_patterns(patterns ${CMAKE_MATCH_1} "::*")
      list(APPEND cxx_names ${patterns})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES c_names)
  list(REMOVE_DUPLICATES cxx_names)
  list(SORT c_names)
  list(JOIN c_names ";\n    " c_text)
  list(JOIN cxx_names ";\n      " cxx_text)
  file(CONFIGURE OUTPUT ${out} CONTENT
"/* Written by cmake/export_map.cmake from include/zanqob/*.h. */
{
  global:
    ${c_text};
    extern \"C++\" {
      ${cxx_text};
    };
  local:
    *;
};
" @ONLY)
endfunction()
