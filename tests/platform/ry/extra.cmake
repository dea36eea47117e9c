# The libFuzzer target over the reader of serialised arrays (sanitizer build
# only).
zan_fuzz_target(ry_deserialize_fuzz ${ZAN_TEST_DIR}/ry_deserialize_fuzz.cpp LIBS ry)
