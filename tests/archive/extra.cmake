target_link_libraries(${ZAN_TEST_TARGET} PRIVATE zanpack_lib)
