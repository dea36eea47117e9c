target_link_libraries(${ZAN_TEST_TARGET} PRIVATE zanpack_lib)
target_compile_definitions(${ZAN_TEST_TARGET} PRIVATE ZANPACK_PROGRAM="$<TARGET_FILE:zanpack>")
add_dependencies(${ZAN_TEST_TARGET} zanpack)
