add_library(jqa_test_fake_jvm MODULE ${ZAN_TEST_DIR}/fake_jvm.cpp)
target_link_libraries(jqa_test_fake_jvm PRIVATE jqa)
add_dependencies(${ZAN_TEST_TARGET} jqa_test_fake_jvm)
target_compile_definitions(${ZAN_TEST_TARGET} PRIVATE
  JQA_TEST_FAKE_JVM="$<TARGET_FILE:jqa_test_fake_jvm>")
