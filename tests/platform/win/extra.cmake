# The libFuzzer target over the registry store's file parser (sanitizer
# build only).
zan_fuzz_target(registry_text_fuzz ${ZAN_TEST_DIR}/registry_text_fuzz.cpp LIBS win)
