/* Native arrays across the boundary: handles made from native arrays and
 * native arrays from handles, the subscripts of stored elements, and single
 * elements of native arrays read and written by 1-based subscripts.
 *
 *  1. 0 on success; -1 on failure, with no output written and the text in
 *     the calling thread's last error.
 *  2. The arrays handed back belong to the caller, who destroys them.  The
 *     source and target arrays of the element functions stay the caller's,
 *     on every path.
 *  3. Sparse arrays (double or logical) are read and written by row and
 *     column; a complex sparse element read whole gives its real part. */
#ifndef ZANQOB_NATIVE_ARRAY_EXCHANGE_H
#define ZANQOB_NATIVE_ARRAY_EXCHANGE_H

#include <stddef.h>

#include "ry/types.h"
#include "zanqob/array_ref.h"
#include "zanqob/export.h"

/* A new handle that owns the array from then on; an array of a class no
 * handle serves gives *out null.  On failure the array stays the caller's. */
ZANQOB_C_API int zanryArray2ArrayHandle(array_ref** out, ryArray* array) ZANQOB_NOEXCEPT;
/* A shared-data copy of the handle's array (null for a handle without one);
 * the caller's reference on the handle is given back, unless the call
 * fails. */
ZANQOB_C_API int zanArrayHandle2ryArray(ryArray** out, array_ref* handle) ZANQOB_NOEXCEPT;
/* Two new 1 x n uint64 rows: the row and the column subscript of every
 * stored element (a sparse array's in storage order, a dense array's in
 * column-major order).  A null array gives two 1 x 0 rows. */
ZANQOB_C_API int zanRYArrayGetIndexArrays(ryArray** rows, ryArray** columns, const ryArray* array) ZANQOB_NOEXCEPT;

/* A new array holding the element, or its real or imaginary part. */
ZANQOB_C_API int zanRYArrayGet(ryArray** out, const ryArray* source, size_t count,
                               const size_t* subscripts) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanRYArrayGetReal(ryArray** out, const ryArray* source, size_t count,
                                   const size_t* subscripts) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanRYArrayGetImag(ryArray** out, const ryArray* source, size_t count,
                                   const size_t* subscripts) ZANQOB_NOEXCEPT;

/* The target's element, or its real or imaginary part, becomes a copy of the
 * value; the value stays untouched. */
ZANQOB_C_API int zanRYArraySet(ryArray* target, const ryArray* value, size_t count,
                               const size_t* subscripts) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanRYArraySetReal(ryArray* target, const ryArray* value, size_t count,
                                   const size_t* subscripts) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanRYArraySetImag(ryArray* target, const ryArray* value, size_t count,
                                   const size_t* subscripts) ZANQOB_NOEXCEPT;
/* The target's element set from the first logical of a logical value. */
ZANQOB_C_API int zanRYArraySetLogical(ryArray* target, const ryArray* value, size_t count,
                                      const size_t* subscripts) ZANQOB_NOEXCEPT;

#endif
