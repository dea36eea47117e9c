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

ZANQOB_C_API double zanGetEps(void) ZANQOB_NOEXCEPT;
ZANQOB_C_API double zanGetInf(void) ZANQOB_NOEXCEPT;
ZANQOB_C_API double zanGetNaN(void) ZANQOB_NOEXCEPT;
ZANQOB_C_API bool zanIsFinite(double value) ZANQOB_NOEXCEPT;
ZANQOB_C_API bool zanIsInf(double value) ZANQOB_NOEXCEPT;
ZANQOB_C_API bool zanIsNaN(double value) ZANQOB_NOEXCEPT;
/* Same class, size, storage and values; two nulls are identical. */
ZANQOB_C_API bool zanIsIdentical(const ryArray* a, const ryArray* b) ZANQOB_NOEXCEPT;

/* Equal bytes hash alike; a null byte pointer hashes as zero bytes. */
ZANQOB_C_API uint32_t zanHashNBytes(uint32_t seed, size_t count, const void* bytes) ZANQOB_NOEXCEPT;

/* 1281: the longest path the library works with. */
ZANQOB_C_API int zanGetMaxPathLen(void) ZANQOB_NOEXCEPT;
/* 3: the component type of .NET components. */
ZANQOB_C_API int zanGetDotNetComponentType(void) ZANQOB_NOEXCEPT;
/* 1 for true, 0 for false: the target type of the initialisers. */
ZANQOB_C_API int zanGetTAVTargetType(bool tav) ZANQOB_NOEXCEPT;
/* Nothing to do; true. */
ZANQOB_C_API bool zanqobInitialize(void) ZANQOB_NOEXCEPT;

#endif
