# A plug-in the engine loads from a search-path folder, and the libFuzzer
# target over the script parser (sanitizer build only).
add_library(qob_test_twice MODULE ${ZAN_TEST_DIR}/twice_plugin.cpp)
target_link_libraries(qob_test_twice PRIVATE ry)
add_dependencies(${ZAN_TEST_TARGET} qob_test_twice)
target_compile_definitions(${ZAN_TEST_TARGET} PRIVATE
  QOB_TEST_PLUGIN="$<TARGET_FILE:qob_test_twice>")

zan_fuzz_target(qob_script_fuzz ${ZAN_TEST_DIR}/qob_script_fuzz.cpp LIBS qob)

# A library offering a table of built-ins under the runtime library's name.
add_library(qob_test_gateway_table MODULE ${ZAN_TEST_DIR}/gateway_table_lib.cpp)
target_link_libraries(qob_test_gateway_table PRIVATE ry)
add_dependencies(${ZAN_TEST_TARGET} qob_test_gateway_table)
target_compile_definitions(${ZAN_TEST_TARGET} PRIVATE
  QOB_TEST_GATEWAY_TABLE="$<TARGET_FILE:qob_test_gateway_table>")

# A plug-in that stores a value of its own in instance data.
add_library(qob_test_keeper MODULE ${ZAN_TEST_DIR}/keeper_plugin.cpp)
target_link_libraries(qob_test_keeper PRIVATE qob ry)
add_dependencies(${ZAN_TEST_TARGET} qob_test_keeper)
target_compile_definitions(${ZAN_TEST_TARGET} PRIVATE
  QOB_TEST_KEEPER_PLUGIN="$<TARGET_FILE:qob_test_keeper>")
