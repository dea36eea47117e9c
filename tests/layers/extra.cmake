# The include check over the real tree, and the check of what each layer's
# library links, against the table beside it.
add_executable(check_layers ${ZAN_TEST_DIR}/check_layers.cpp
                            ${ZAN_TEST_DIR}/layer_table_support.cpp)
target_include_directories(check_layers PRIVATE ${CMAKE_SOURCE_DIR}/tests)
add_test(NAME layers.includes_point_down
         COMMAND check_layers ${CMAKE_SOURCE_DIR} ${ZAN_TEST_DIR}/allowed_edges.txt
                 ${CMAKE_BINARY_DIR}/layer_links.txt)
