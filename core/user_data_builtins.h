// The interpreter's built-in functions over the active instance's user data.
#ifndef ZANQOB_CORE_USER_DATA_BUILTINS_H
#define ZANQOB_CORE_USER_DATA_BUILTINS_H

#include "ry/types.h"

// value = getqobuserdata(key): the stored array, or a 1 x 0 double.
void getqobuserdata(int nlhs, ryArray* plhs[], int nrhs, const ryArray* prhs[]);
// setqobuserdata(key, value)
void setqobuserdata(int nlhs, ryArray* plhs[], int nrhs, const ryArray* prhs[]);

#endif
