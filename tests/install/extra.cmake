# An installed copy of the library, used by a host the way any package is.
# Under the sanitizers the host carries their runtimes, the C++ part too,
# which the library's checks of dynamic types need.
set(zan_consumer_flags "")
set(zan_consumer_link_flags "")
if(ZAN_SANITIZE)
  set(zan_consumer_flags "-fsanitize=address,undefined")
  set(zan_consumer_link_flags "-fsanitize=address,undefined -fsanitize-link-c++-runtime -lstdc++")
endif()
add_test(NAME install.consumer_builds_both_ways
         COMMAND bash ${ZAN_TEST_DIR}/install_consumer.sh ${CMAKE_BINARY_DIR}
                 ${ZAN_TEST_DIR}/consumer ${ZAN_SAMPLE_ARCHIVE} ${CMAKE_C_COMPILER}
                 "${zan_consumer_flags}" "${zan_consumer_link_flags}")
set_tests_properties(install.consumer_builds_both_ways PROPERTIES TIMEOUT 300)
