# The exported interface of libzanqob.so, checked from outside.

# Every listed export is defined, and nothing unlisted is exported.
add_test(NAME abi.exports_match_lists
         COMMAND bash ${ZAN_TEST_DIR}/check_exports.sh $<TARGET_FILE:zanqob> ${ZAN_TEST_DIR})

# The operation order of the record interfaces, as a host compiled against
# a fixed copy of them relies on it.
add_executable(abi_slot_order_host ${ZAN_TEST_DIR}/slot_order_host.cpp)
target_link_libraries(abi_slot_order_host PRIVATE zanqob)
add_test(NAME abi.record_slot_order COMMAND abi_slot_order_host)

# The check itself refuses what it should, shown on a library that exports a
# standard-library instantiation.
add_library(abi_stray_export_probe SHARED ${ZAN_TEST_DIR}/stray_export_probe.cpp)
add_test(NAME abi.export_check_refuses_strays
         COMMAND bash ${ZAN_TEST_DIR}/check_refuses_strays.sh ${ZAN_TEST_DIR}/check_exports.sh
                 $<TARGET_FILE:abi_stray_export_probe>)

# No C export is declared without its noexcept marker.
add_test(NAME abi.c_exports_declared_noexcept
         COMMAND bash ${ZAN_TEST_DIR}/check_c_exports_noexcept.sh ${CMAKE_SOURCE_DIR}/include)
