# Build helpers shared by every folder.

# Shared libraries must resolve every symbol at link time, except under the
# sanitizers, whose runtime lives in the executable.
function(zan_no_undefined target)
  if(NOT ZAN_SANITIZE)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# zan_platform_library(NAME [DEPS lib ...]): a stand-in for a closed platform
# library, built shared from every .cpp of the calling folder.  Headers are
# reached as "<name>/<header>.h" from the platform root.
function(zan_platform_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} SHARED ${srcs})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET default
                                           VISIBILITY_INLINES_HIDDEN OFF)
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/platform>
                                          $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} Threads::Threads ${CMAKE_DL_LIBS})
  zan_no_undefined(${name})
  set_property(GLOBAL APPEND PROPERTY ZAN_PLATFORM_TARGETS ${name})
endfunction()

# zan_subsystem(NAME SOURCES glob... [EXCLUDE glob...] [PUBLIC dep...]
#               [PRIVATE dep...]): the static library of one layer of the
# library, built from the files the globs (relative to the source root) find,
# less those the EXCLUDE globs find.  It links exactly the layers and
# platform libraries it names: PUBLIC for those its headers include.  The
# "folder/header.h" form of the library's own includes is reached through
# the source root, which stays private to the layers and the tests; only
# include/ travels on to users.  A layer whose folder holds no code yet is
# an interface library that only forwards its dependencies, so the layers
# above it link it unchanged.
function(zan_subsystem name)
  cmake_parse_arguments(ARG "" "" "SOURCES;EXCLUDE;PUBLIC;PRIVATE" ${ARGN})
  # What the layer links, for the layer test's check of the build.
  list(JOIN ARG_PUBLIC " " public_text)
  list(JOIN ARG_PRIVATE " " private_text)
  set_property(GLOBAL APPEND_STRING PROPERTY ZAN_SUBSYSTEM_LINKS
               "${name} ${public_text} ${private_text}\n")
  set(srcs)
  foreach(pattern ${ARG_SOURCES})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${pattern})
    list(APPEND srcs ${found})
  endforeach()
  foreach(pattern ${ARG_EXCLUDE})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${pattern})
    if(found)
      list(REMOVE_ITEM srcs ${found})
    endif()
  endforeach()
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC} ${ARG_PRIVATE})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}
                                     PUBLIC $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/include>)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  set_property(GLOBAL APPEND PROPERTY ZAN_SUBSYSTEM_TARGETS ${name})
endfunction()

# zan_test_executable(NAME SOURCES... [LIBS ...]): a GoogleTest program whose
# tests CTest discovers one by one, so each test runs in its own process.
function(zan_test_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zanqob_impl GTest::gtest GTest::gtest_main ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    ZAN_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}"
    ZAN_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 300)
endfunction()

# zan_fuzz_target(NAME SOURCE [LIBS ...]): a libFuzzer program, built only in
# the clang sanitizer build and run briefly by CTest over its seed corpus
# (the folder NAME_corpus beside the source, when there is one).
function(zan_fuzz_target name source)
  if(NOT ZAN_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE zanqob_impl ${ARG_LIBS})
  get_filename_component(src_dir ${source} DIRECTORY)
  if(NOT IS_ABSOLUTE "${src_dir}")
    set(src_dir ${CMAKE_CURRENT_SOURCE_DIR}/${src_dir})
  endif()
  set(corpus ${src_dir}/${name}_corpus)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}_work)
  file(MAKE_DIRECTORY ${work})
  set(dirs ${work})
  if(EXISTS ${corpus})
    list(APPEND dirs ${corpus})
  endif()
  add_test(NAME fuzz.${name}
           COMMAND ${name} -max_total_time=20 -timeout=10 -rss_limit_mb=2048 ${dirs})
  set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 120)
endfunction()
