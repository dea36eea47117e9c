# The layers of the library, bottom to top, each one static library that
# links only what lies below it.  tests/layers/allowed_edges.txt states the
# same graph for the include check; keep the two in step.
#
#   core            errors, messages, handlers, lock, pool, the instance
#                   operations that need no component
#   paths           path strings, normalisers, macros, file utilities
#   archive         archive sources, extractors, directory extraction, the
#                   extracted component and the locator seam
#   cache           the per-user component cache
#   manifest        manifest binding and record conversion
#   java            the Java bridge
#   array_exceptions, sparse, array, comreg
#   core_instances  the top of core: component-instance creation, the
#                   initialiser roads that build locators, and the one file
#                   that defines the load-time objects

zan_subsystem(zan_core
  SOURCES core/*.cpp
  PUBLIC kit qob ry
  PRIVATE fsvc jqa objdict plbf plservices qdispatcher win Threads::Threads ${CMAKE_DL_LIBS})

zan_subsystem(zan_paths
  SOURCES paths/*.cpp
  PUBLIC win
  PRIVATE zan_core fsvc pkaarchiver qdispatcher)

zan_subsystem(zan_archive
  SOURCES archive/*.cpp
  PUBLIC zan_paths fsvc plservices
  PRIVATE zan_core kit pkaarchiver pkart win)

zan_subsystem(zan_cache
  SOURCES cache/*.cpp
  PUBLIC zan_archive zan_paths fsvc win
  PRIVATE zan_core pkaarchiver)

# The manifest code includes the parser's headers directly, beside the
# binding library that brings the parser too.
find_package(XercesC REQUIRED)
zan_subsystem(zan_manifest
  SOURCES manifest/*.cpp
  PUBLIC xmlbind XercesC::XercesC
  PRIVATE zan_archive zan_core kit pkart win)

# The Java bridge compiles against the JNI headers only: the VM is the
# host's, found in the process at run time, so libjvm is never linked.
if(NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  # Without a default-java link, the JDK is the one whose javac is on PATH.
  find_program(ZAN_JAVAC javac)
  if(ZAN_JAVAC)
    file(REAL_PATH ${ZAN_JAVAC} zan_javac_real)
    cmake_path(GET zan_javac_real PARENT_PATH zan_java_bin)
    cmake_path(GET zan_java_bin PARENT_PATH JAVA_HOME)
  endif()
endif()
# The VM library is looked up only for the tests that start a VM.
find_package(JNI REQUIRED OPTIONAL_COMPONENTS JVM)
zan_subsystem(zan_java
  SOURCES java/*.cpp
  PUBLIC jqa jpipe
  PRIVATE zan_core fsvc kit plservices win)
get_target_property(zan_java_type zan_java TYPE)
if(zan_java_type STREQUAL "INTERFACE_LIBRARY")
  target_include_directories(zan_java INTERFACE ${JNI_INCLUDE_DIRS})
else()
  target_include_directories(zan_java PUBLIC ${JNI_INCLUDE_DIRS})
endif()

# The array exceptions are a layer of their own below sparse arrays; the rest
# of the array folder sits on sparse arrays.
zan_subsystem(zan_array_exceptions
  SOURCES array/array_exceptions*.cpp
  PUBLIC zan_core)
zan_subsystem(zan_sparse
  SOURCES sparse/*.cpp
  PUBLIC zan_array_exceptions zan_core)
zan_subsystem(zan_array
  SOURCES array/*.cpp
  EXCLUDE array/array_exceptions*.cpp
  PUBLIC zan_sparse zan_array_exceptions zan_core
  PRIVATE kit plservices ry win)

zan_subsystem(zan_comreg
  SOURCES comreg/*.cpp
  PUBLIC zan_core
  PRIVATE zan_paths kit win)

zan_subsystem(zan_core_instances
  SOURCES core/instances/*.cpp
  EXCLUDE core/instances/load_time_objects.cpp
  PUBLIC zan_archive zan_paths zan_core qob
  PRIVATE zan_cache zan_java fsvc jqa kit pkart vek win)

# Each layer with what it links, for the layer test.
get_property(zan_subsystem_links GLOBAL PROPERTY ZAN_SUBSYSTEM_LINKS)
file(WRITE ${CMAKE_BINARY_DIR}/layer_links.txt "${zan_subsystem_links}")

# The load-time objects are declared by the layers that own them and used by
# layers below this one, so they are linked as an object file into every
# program and library that takes the layers, never left behind in an archive
# that the linker has already passed.
add_library(zan_load_time_objects OBJECT core/instances/load_time_objects.cpp)
target_include_directories(zan_load_time_objects PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(zan_load_time_objects PRIVATE zan_core_instances zan_cache)

# Every layer, for libzanqob.so and for the tests, which reach internal
# functions directly.
add_library(zanqob_impl INTERFACE)
target_sources(zanqob_impl INTERFACE $<TARGET_OBJECTS:zan_load_time_objects>)
target_include_directories(zanqob_impl INTERFACE ${CMAKE_SOURCE_DIR})
get_property(zan_layer_targets GLOBAL PROPERTY ZAN_SUBSYSTEM_TARGETS)
target_link_libraries(zanqob_impl INTERFACE ${zan_layer_targets})
