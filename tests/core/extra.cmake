# The plug-in that the call tests put on an instance's search path, and the
# gateway table exported from the test program as libzanqob.so exports it,
# so that the engine finds the library's built-in functions.
add_library(core_test_plugin MODULE ${ZAN_TEST_DIR}/feval_plugin.cpp)
target_link_libraries(core_test_plugin PRIVATE ry)
add_dependencies(${ZAN_TEST_TARGET} core_test_plugin)
target_compile_definitions(${ZAN_TEST_TARGET} PRIVATE
  CORE_TEST_PLUGIN="$<TARGET_FILE:core_test_plugin>")
target_link_options(${ZAN_TEST_TARGET} PRIVATE
  -Wl,--export-dynamic-symbol=QueryQLFcnTable_zanqob)
