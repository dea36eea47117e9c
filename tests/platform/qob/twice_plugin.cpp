// A plug-in for the engine tests: twice(x) gives 2*x; twice() raises an
// interpreter error with an identifier.
#include "ry/ry.h"

extern "C" __attribute__((visibility("default"))) void vekFunction(int nlhs, ryArray* plhs[], int nrhs,
                                                                    const ryArray* prhs[]) {
  (void)nlhs;
  if (nrhs != 1 || !ryIsDouble(prhs[0])) ryErrMsgIdAndTxt("twice:usage", "twice takes one double, not %d", nrhs);
  size_t n = ryGetNumberOfElements(prhs[0]);
  plhs[0] = ryCreateDoubleMatrix(ryGetM(prhs[0]), ryGetN(prhs[0]), ryREAL);
  for (size_t i = 0; i < n; ++i) ryGetPr(plhs[0])[i] = 2 * ryGetPr(prhs[0])[i];
}
