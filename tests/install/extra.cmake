# An installed copy of the library, used by a host the way any package is.
set(zan_consumer_flags "")
if(ZAN_SANITIZE)
  set(zan_consumer_flags "-fsanitize=address,undefined")
endif()
add_test(NAME install.consumer_builds_both_ways
         COMMAND bash ${ZAN_TEST_DIR}/install_consumer.sh ${CMAKE_BINARY_DIR}
                 ${ZAN_TEST_DIR}/consumer ${ZAN_SAMPLE_ARCHIVE} ${CMAKE_C_COMPILER}
                 "${zan_consumer_flags}")
set_tests_properties(install.consumer_builds_both_ways PROPERTIES TIMEOUT 300)
