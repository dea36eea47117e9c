// Direct access to an array's data.  Pointers stay valid until the data are
// replaced or the last sharer is destroyed.
#ifndef RY_DATA_H
#define RY_DATA_H

#include "ry/types.h"

#ifdef __cplusplus
extern "C" {
#endif

// Real and imaginary parts (imaginary: null when real).  For cell and struct
// arrays ryGetData gives the slot table (ryArray* per slot).
void* ryGetData(const ryArray* array);
void* ryGetImagData(const ryArray* array);
double* ryGetPr(const ryArray* array);
double* ryGetPi(const ryArray* array);
ryChar* ryGetChars(const ryArray* array);
ryLogical* ryGetLogicals(const ryArray* array);

// The array takes the buffer (from ryCalloc / ryRealloc) over and does not
// free the one it replaces, which may be the same pointer.  Cell, struct and
// data-less arrays ignore these.  rySetImagData makes a numeric array complex.
void rySetData(ryArray* array, void* buffer);
void rySetImagData(ryArray* array, void* buffer);

#ifdef __cplusplus
}
#endif

#endif
