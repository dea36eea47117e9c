// Special values, their tests, and deep equality of arrays.
#ifndef RY_NUMERIC_H
#define RY_NUMERIC_H

#include "ry/types.h"

#ifdef __cplusplus
extern "C" {
#endif

double ryGetEps(void);
double ryGetInf(void);
double ryGetNaN(void);
bool ryIsFinite(double value);
bool ryIsInf(double value);
bool ryIsNaN(double value);

// Same class, dimensions, storage (full or sparse), complexity and values,
// nested elements and field names included.  Floating values compare by
// value: NaN equals nothing, -0 equals 0.  Two nulls are identical.
bool ryIsIdentical(const ryArray* a, const ryArray* b);

#ifdef __cplusplus
}
#endif

#endif
