// A plain module for the library-loading tests.
extern "C" __attribute__((visibility("default"))) int zan_java_probe_value() { return 4711; }
