// A library module as a generated shared library would be: it exports the
// entry named after its component.
extern "C" __attribute__((visibility("default"))) int drcalcInitialize() { return 1; }
