# The helper program that the cross-process cache tests run as children, and
# the packer that makes their archives.
add_executable(cache_child ${ZAN_TEST_DIR}/cache_child.cpp ${ZAN_TEST_DIR}/cache_test_support.cpp
                           ${ZAN_TEST_DIR}/cache_process_support.cpp)
target_link_libraries(cache_child PRIVATE zanqob_impl)
target_include_directories(cache_child PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(cache_child PRIVATE ZAN_CACHE_CHILD="$<TARGET_FILE:cache_child>")
if(TARGET ${ZAN_TEST_TARGET})
  add_dependencies(${ZAN_TEST_TARGET} cache_child zanpack)
  target_compile_definitions(${ZAN_TEST_TARGET} PRIVATE
                             ZAN_CACHE_CHILD="$<TARGET_FILE:cache_child>"
                             ZAN_PACKER="$<TARGET_FILE:zanpack>")
endif()
