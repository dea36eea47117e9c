# A fuzz target over path strings, components and macro expansion, with its
# seed corpus in path_string_fuzz_corpus beside its source.
zan_fuzz_target(path_string_fuzz ${ZAN_TEST_DIR}/path_string_fuzz.cpp)
