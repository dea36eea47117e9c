/* Special floating-point values, array identity, a byte hash and the small
 * constants that generated hosts pass to the component initialisers.
 *
 *  1. The numeric functions take the global runtime lock for their call, so
 *     they may be called by code that holds it already.
 *  2. The others take no lock and never fail.
 */
#ifndef ZANQOB_NUMERIC_H
#define ZANQOB_NUMERIC_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#include "ry/types.h"
#include "zanqob/export.h"

ZANQOB_C_API double zanGetEps(void);
ZANQOB_C_API double zanGetInf(void);
ZANQOB_C_API double zanGetNaN(void);
ZANQOB_C_API bool zanIsFinite(double value);
ZANQOB_C_API bool zanIsInf(double value);
ZANQOB_C_API bool zanIsNaN(double value);
/* Same class, size, storage and values; two nulls are identical. */
ZANQOB_C_API bool zanIsIdentical(const ryArray* a, const ryArray* b);

/* Equal bytes hash alike; a null byte pointer hashes as zero bytes. */
ZANQOB_C_API uint32_t zanHashNBytes(uint32_t seed, size_t count, const void* bytes);

/* 1281: the longest path the library works with. */
ZANQOB_C_API int zanGetMaxPathLen(void);
/* 3: the component type of .NET components. */
ZANQOB_C_API int zanGetDotNetComponentType(void);
/* 1 for true, 0 for false: the target type of the initialisers. */
ZANQOB_C_API int zanGetTAVTargetType(bool tav);
/* Nothing to do; true. */
ZANQOB_C_API bool zanqobInitialize(void);

#endif
