// Plug-ins for the reader tests: one with the gateway entry (it answers the
// number of its inputs), and, built with VEK_NO_ENTRY, one without.
#include "ry/ry.h"

#ifndef VEK_NO_ENTRY
extern "C" __attribute__((visibility("default"))) void vekFunction(int, ryArray* plhs[], int nrhs,
                                                                    const ryArray**) {
  plhs[0] = ryCreateDoubleScalar(nrhs);
}
#else
extern "C" __attribute__((visibility("default"))) int somethingElse() { return 0; }
#endif
