// A library exporting one listed name beside the members of a standard
// template, as libzanqob.so did before its version script: the export check
// must refuse it.
#include <vector>

extern "C" __attribute__((visibility("default"))) double zanGetEps() { return 0.0; }

template class std::vector<int>;
