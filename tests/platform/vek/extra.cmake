add_library(vek_test_counter MODULE ${ZAN_TEST_DIR}/sample_plugin.cpp)
target_link_libraries(vek_test_counter PRIVATE ry)
add_library(vek_test_no_entry MODULE ${ZAN_TEST_DIR}/sample_plugin.cpp)
target_compile_definitions(vek_test_no_entry PRIVATE VEK_NO_ENTRY)
target_link_libraries(vek_test_no_entry PRIVATE ry)
add_dependencies(${ZAN_TEST_TARGET} vek_test_counter vek_test_no_entry)
target_compile_definitions(${ZAN_TEST_TARGET} PRIVATE
  VEK_TEST_PLUGIN="$<TARGET_FILE:vek_test_counter>"
  VEK_TEST_NO_ENTRY="$<TARGET_FILE:vek_test_no_entry>")
