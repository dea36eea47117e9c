// Copies.  A shared copy takes constant time: it is a new header over the
// same body.  A deep copy duplicates everything, nested elements included.
#ifndef RY_COPY_H
#define RY_COPY_H

#include "ry/types.h"

#ifdef __cplusplus
extern "C" {
#endif

ryArray* ryCreateSharedDataCopy(const ryArray* array);
ryArray* ryDuplicateArray(const ryArray* array);

#ifdef __cplusplus
}
#endif

#endif
