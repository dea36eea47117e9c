# Host programs that the cross-process tests run as children: a small host
# over libzanqob.so, the sample host of examples/, and a host that records
# what the library does while it is loaded and unloaded.
add_executable(instance_child ${ZAN_TEST_DIR}/instance_child.cpp)
target_link_libraries(instance_child PRIVATE zanqob)

add_executable(load_order_host ${ZAN_TEST_DIR}/load_order_host.cpp)
target_link_libraries(load_order_host PRIVATE kit ${CMAKE_DL_LIBS})
add_dependencies(load_order_host zanqob)
# The host's own definitions of the platform calls it records take the
# place of the platform's for every module of the process.
target_link_options(load_order_host PRIVATE -rdynamic)

if(TARGET ${ZAN_TEST_TARGET})
  # The main-runner tests run on the engine instance fixture of the core tests.
  target_sources(${ZAN_TEST_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tests/core/engine_instance_fixture_support.cpp)
  add_dependencies(${ZAN_TEST_TARGET} core_test_plugin)
  target_compile_definitions(${ZAN_TEST_TARGET} PRIVATE CORE_TEST_PLUGIN="$<TARGET_FILE:core_test_plugin>")
  target_link_libraries(${ZAN_TEST_TARGET} PRIVATE zanpack_lib)
  add_dependencies(${ZAN_TEST_TARGET} instance_child load_order_host sample_host sample_archive)
  target_compile_definitions(${ZAN_TEST_TARGET} PRIVATE
    INSTANCE_CHILD="$<TARGET_FILE:instance_child>"
    LOAD_ORDER_HOST="$<TARGET_FILE:load_order_host>"
    LIBZANQOB="$<TARGET_FILE:zanqob>"
    SAMPLE_HOST="$<TARGET_FILE:sample_host>"
    SAMPLE_ARCHIVE="${ZAN_SAMPLE_ARCHIVE}")
endif()

# A plug-in that a test component's startup script runs.
add_library(instances_key_squatter MODULE ${ZAN_TEST_DIR}/key_squatter_plugin.cpp)
target_link_libraries(instances_key_squatter PRIVATE qob ry)
if(TARGET ${ZAN_TEST_TARGET})
  add_dependencies(${ZAN_TEST_TARGET} instances_key_squatter)
  target_compile_definitions(${ZAN_TEST_TARGET} PRIVATE
    KEY_SQUATTER_PLUGIN="$<TARGET_FILE:instances_key_squatter>")
endif()

# A host that runs a Java VM before it starts a component.
add_executable(java_instance_host ${ZAN_TEST_DIR}/java_instance_host.cpp)
target_link_libraries(java_instance_host PRIVATE zanqob jqa plservices ${CMAKE_DL_LIBS})
target_include_directories(java_instance_host PRIVATE ${JNI_INCLUDE_DIRS} ${CMAKE_SOURCE_DIR}/tests)
if(JAVA_JVM_LIBRARY)
  set(zan_instances_jvm ${JAVA_JVM_LIBRARY})
else()
  set(zan_instances_jvm /usr/lib/jvm/default-java/lib/server/libjvm.so)
endif()
if(TARGET ${ZAN_TEST_TARGET})
  add_dependencies(${ZAN_TEST_TARGET} java_instance_host)
  target_compile_definitions(${ZAN_TEST_TARGET} PRIVATE
    JAVA_INSTANCE_HOST="$<TARGET_FILE:java_instance_host>"
    INSTANCES_JVM_LIBRARY="${zan_instances_jvm}"
    INSTANCES_JAVA_RUNTIME_ROOT="${ZAN_JAVA_RUNTIME_ROOT}")
  # The environment's jars, which a component's Java interface loads.
  if(TARGET jqa_util_jar)
    add_dependencies(${ZAN_TEST_TARGET} jqa_util_jar jqa_interface_jar)
  endif()
endif()
