// Creation of numeric, logical and char arrays and of scalars.  Cells and
// structs are in ry/cells.h, sparse arrays in ry/sparse.h, strings in
// ry/strings.h.
//
// Dimension lists: fewer than two dimensions are padded (none gives 0 x 0,
// one dimension d gives d x 1); trailing singleton dimensions beyond the
// second are dropped.  New data are zero-filled.
#ifndef RY_CREATE_H
#define RY_CREATE_H

#include "ry/types.h"

#ifdef __cplusplus
extern "C" {
#endif

// Numeric classes 6 to 15 of any size, real or complex.  Logical (3) and
// char (4) of any size, real only.  Classes 0, 5, 16, 17 and 18 only when
// the array has no elements, real only.  Cell and struct ids give null.
ryArray* ryCreateNumericMatrix_730(size_t rows, size_t cols, ryClassID classId,
                                   ryComplexity complexity);
ryArray* ryCreateNumericArray_730(size_t ndim, const size_t* dims, ryClassID classId,
                                  ryComplexity complexity);
ryArray* ryCreateDoubleMatrix(size_t rows, size_t cols, ryComplexity complexity);
ryArray* ryCreateDoubleScalar(double value);

ryArray* ryCreateLogicalMatrix_730(size_t rows, size_t cols);
ryArray* ryCreateLogicalArray_730(size_t ndim, const size_t* dims);
ryArray* ryCreateLogicalScalar(ryLogical value);

ryArray* ryCreateCharArray_730(size_t ndim, const size_t* dims);

#ifdef __cplusplus
}
#endif

#endif
