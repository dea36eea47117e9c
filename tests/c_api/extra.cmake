# The exported headers compile as C, and a C program links libzanqob.so.
add_executable(c_api_test ${ZAN_TEST_DIR}/c_api_test.c)
target_link_libraries(c_api_test PRIVATE zanqob)
add_test(NAME c_api.from_plain_c COMMAND c_api_test)
# Linked by the C++ driver so that the sanitizer build brings its C++ runtime.
set_target_properties(c_api_test PROPERTIES LINKER_LANGUAGE CXX)
