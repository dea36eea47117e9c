# The call tests run real instances: the instance fixture and the plug-in
# of the core tests, and the gateway table exported as libzanqob.so exports
# it.  A host program over libzanqob.so runs the sample component.
target_sources(${ZAN_TEST_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tests/core/engine_instance_fixture_support.cpp)
add_dependencies(${ZAN_TEST_TARGET} core_test_plugin)
target_compile_definitions(${ZAN_TEST_TARGET} PRIVATE
  CORE_TEST_PLUGIN="$<TARGET_FILE:core_test_plugin>")
target_link_options(${ZAN_TEST_TARGET} PRIVATE
  -Wl,--export-dynamic-symbol=QueryQLFcnTable_zanqob)

add_executable(array_feval_host ${ZAN_TEST_DIR}/array_feval_host.cpp
  ${CMAKE_SOURCE_DIR}/examples/host/host_session.cpp
  ${CMAKE_SOURCE_DIR}/examples/host/archive_check.cpp)
target_include_directories(array_feval_host PRIVATE ${CMAKE_SOURCE_DIR}/examples/host)
target_link_libraries(array_feval_host PRIVATE zanqob ry win)
add_dependencies(${ZAN_TEST_TARGET} array_feval_host sample_archive)
target_compile_definitions(${ZAN_TEST_TARGET} PRIVATE
  ARRAY_FEVAL_HOST="$<TARGET_FILE:array_feval_host>"
  SAMPLE_ARCHIVE="${ZAN_SAMPLE_ARCHIVE}")

# The allocation-failure test refuses chosen blocks of the small-object pool
# through a wrapper of its allocation entry.
target_link_options(${ZAN_TEST_TARGET} PRIVATE -Wl,--wrap=_Z17pool_operator_newm)
