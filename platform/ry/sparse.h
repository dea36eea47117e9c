// Compressed-column sparse arrays (double and logical, two dimensions).
//
// ir: 0-based row of each stored element, column by column (nzmax room);
// jc: cols + 1 column starts, jc[cols] the stored count;
// pr / pi: stored values (pi only when complex); nzmax: the capacity.
#ifndef RY_SPARSE_H
#define RY_SPARSE_H

#include "ry/types.h"

#ifdef __cplusplus
extern "C" {
#endif

ryArray* ryCreateSparse_730(size_t rows, size_t cols, size_t nzmax, ryComplexity complexity);
ryArray* ryCreateSparseLogicalMatrix_730(size_t rows, size_t cols, size_t nzmax);

size_t* ryGetIr_730(const ryArray* array);
size_t* ryGetJc_730(const ryArray* array);
size_t ryGetNzmax_730(const ryArray* array);
// Records the capacity; the caller has sized ir, pr and pi to match.
void rySetNzmax_730(ryArray* array, size_t nzmax);
// Takes the row-index buffer over (see rySetData).
void rySetIr_730(ryArray* array, size_t* ir);

#ifdef __cplusplus
}
#endif

#endif
