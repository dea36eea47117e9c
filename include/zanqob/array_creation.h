/* Creation of array handles for hosts.
 *
 *  1. Every function takes the output first and stores in it a new handle
 *     with one reference for the caller, who gives it back with
 *     ref_count_obj_release.
 *  2. 0 on success; -1 on failure, with the output untouched and the text in
 *     the calling thread's last error ("Invalid input" for a null output).
 *  3. Dimension lists: with no list or a count of 0 the array is 0 x 0; a
 *     count of 1 gives a 1 x N row; other counts are used as given.
 *  4. Complexity 0 is real, any other value complex; only numeric classes
 *     read it.  Class ids that are neither numeric nor logical, char, cell
 *     or struct give a 0 x 0 array of that id.
 *  5. Sparse makers take 1-based indices; the double ones accept class 6
 *     only. */
#ifndef ZANQOB_ARRAY_CREATION_H
#define ZANQOB_ARRAY_CREATION_H

#include <stddef.h>

#include "ry/types.h"
#include "zanqob/array_ref.h"
#include "zanqob/export.h"

ZANQOB_C_API int zanGetEmptyArray(array_ref** out, ryClassID id) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanGetMatrix(array_ref** out, size_t rows, size_t cols, ryClassID id,
                              ryComplexity complexity) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanGetArray(array_ref** out, size_t count, const size_t* dims, ryClassID id,
                             ryComplexity complexity) ZANQOB_NOEXCEPT;
/* The class id is passed to the native library as given. */
ZANQOB_C_API int zanGetNumericMatrix(array_ref** out, size_t rows, size_t cols, ryClassID id,
                                     ryComplexity complexity) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanGetNumericArray(array_ref** out, size_t count, const size_t* dims,
                                    ryClassID id, ryComplexity complexity) ZANQOB_NOEXCEPT;

/* 1 x 1 numeric scalars; the imaginary value is read only when complex. */
ZANQOB_C_API int zanGetScalarDouble(array_ref** out, ryDouble re, ryDouble im, ryComplexity complexity) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanGetScalarSingle(array_ref** out, rySingle re, rySingle im, ryComplexity complexity) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanGetScalarInt8(array_ref** out, ryInt8 re, ryInt8 im, ryComplexity complexity) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanGetScalarUint8(array_ref** out, ryUint8 re, ryUint8 im, ryComplexity complexity) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanGetScalarInt16(array_ref** out, ryInt16 re, ryInt16 im, ryComplexity complexity) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanGetScalarUint16(array_ref** out, ryUint16 re, ryUint16 im, ryComplexity complexity) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanGetScalarInt32(array_ref** out, ryInt32 re, ryInt32 im, ryComplexity complexity) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanGetScalarUint32(array_ref** out, ryUint32 re, ryUint32 im, ryComplexity complexity) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanGetScalarInt64(array_ref** out, ryInt64 re, ryInt64 im, ryComplexity complexity) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanGetScalarUint64(array_ref** out, ryUint64 re, ryUint64 im, ryComplexity complexity) ZANQOB_NOEXCEPT;

ZANQOB_C_API int zanGetCharMatrix(array_ref** out, size_t rows, size_t cols) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanGetCharArray(array_ref** out, size_t count, const size_t* dims) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanGetScalarChar(array_ref** out, ryChar value) ZANQOB_NOEXCEPT;
/* A 1 x N row of the UTF-8 text; null is "". */
ZANQOB_C_API int zanGetString(array_ref** out, const char* text) ZANQOB_NOEXCEPT;
/* One row per text, padded with blanks; a null entry is an empty row, a
 * null list with a non-zero count "Invalid input". */
ZANQOB_C_API int zanGetCharMatrixFromStrings(array_ref** out, size_t count, const char** strings) ZANQOB_NOEXCEPT;

ZANQOB_C_API int zanGetLogicalMatrix(array_ref** out, size_t rows, size_t cols) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanGetLogicalArray(array_ref** out, size_t count, const size_t* dims) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanGetScalarLogical(array_ref** out, ryLogical value) ZANQOB_NOEXCEPT;

ZANQOB_C_API int zanGetCellMatrix(array_ref** out, size_t rows, size_t cols) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanGetCellArray(array_ref** out, size_t count, const size_t* dims) ZANQOB_NOEXCEPT;
/* A negative field count or null names: no fields. */
ZANQOB_C_API int zanGetStructMatrix(array_ref** out, size_t rows, size_t cols, int fields,
                                    const char** names) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanGetStructArray(array_ref** out, size_t count, const size_t* dims, int fields,
                                   const char** names) ZANQOB_NOEXCEPT;

ZANQOB_C_API int zanGetLogicalSparse(array_ref** out, size_t rowCount, const size_t* rows,
                                     size_t columnCount, const size_t* columns, size_t valueCount,
                                     const ryLogical* values, size_t m, size_t n, size_t nzmax) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanGetLogicalSparseInferRowsCols(array_ref** out, size_t rowCount,
                                                  const size_t* rows, size_t columnCount,
                                                  const size_t* columns, size_t valueCount,
                                                  const ryLogical* values, size_t nzmax) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanGetNumericSparse(array_ref** out, size_t rowCount, const size_t* rows,
                                     size_t columnCount, const size_t* columns, size_t valueCount,
                                     const ryDouble* realValues, const ryDouble* imagValues,
                                     size_t m, size_t n, size_t nzmax, ryClassID id,
                                     ryComplexity complexity) ZANQOB_NOEXCEPT;
ZANQOB_C_API int zanGetNumericSparseInferRowsCols(array_ref** out, size_t rowCount,
                                                  const size_t* rows, size_t columnCount,
                                                  const size_t* columns, size_t valueCount,
                                                  const ryDouble* realValues,
                                                  const ryDouble* imagValues, size_t nzmax,
                                                  ryClassID id, ryComplexity complexity) ZANQOB_NOEXCEPT;

/* The array rebuilt from the uint8 array of serialised bytes that *bytes
 * points to.  A null address or null *bytes: "Invalid input"; no bytes: the
 * empty 0 x 0 array of class 0; bytes that hold no array: "Invalid
 * argument". */
ZANQOB_C_API int zanDeserializeArray(array_ref** out, array_ref** bytes) ZANQOB_NOEXCEPT;

#endif
