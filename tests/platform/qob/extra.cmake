# The libFuzzer target over the script parser (sanitizer build only).
zan_fuzz_target(qob_script_fuzz ${ZAN_TEST_DIR}/qob_script_fuzz.cpp LIBS qob)
