# The libFuzzer targets over the registry store's file parser and the
# type-library reader (sanitizer build only).
zan_fuzz_target(registry_text_fuzz ${ZAN_TEST_DIR}/registry_text_fuzz.cpp LIBS win)
zan_fuzz_target(type_library_fuzz ${ZAN_TEST_DIR}/type_library_fuzz.cpp LIBS win)
