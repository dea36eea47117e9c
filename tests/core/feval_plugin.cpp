// A plug-in for the call tests: gives as many outputs as asked for (at least
// one), output k being 10 * (number of inputs) + k.
#include "ry/ry.h"

extern "C" __attribute__((visibility("default"))) void vekFunction(int nlhs, ryArray* plhs[],
                                                                    int nrhs, const ryArray**) {
  const int n = nlhs > 0 ? nlhs : 1;
  for (int k = 0; k < n; ++k) plhs[k] = ryCreateDoubleScalar(10.0 * nrhs + k);
}
