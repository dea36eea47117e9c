// Free functions on a native sparse array's compressed-column storage, for
// the index operations, counts and part copies of the array interface.
// Rows and columns are 0-based.  Run under the caller's global runtime lock.
#ifndef ZANQOB_SPARSE_SPARSE_STORAGE_H
#define ZANQOB_SPARSE_SPARSE_STORAGE_H

#include <cstdint>

#include "ry/types.h"

// True with the element's position when row r is stored in column c; false
// with the position where it would be inserted.
bool sparseFindRow(const ryArray* array, std::uint64_t r, std::uint64_t c, std::uint64_t* position);

// The position of the stored element, or of a zero element inserted there.
// A full array grows by exactly one element; when it cannot, MemoryException,
// with the buffers grown so far handed to the array and nzmax unchanged.
std::uint64_t sparseInsertZeroElement(ryArray* array, std::uint64_t r, std::uint64_t c);

// jc[columns], or 0 when the array has no jc.
std::uint64_t sparseNonzeroCount(const ryArray* array);
std::uint64_t sparseCapacity(const ryArray* array);

// The 1-based rows (dimension 0) or columns (dimension 1) of the stored
// elements in storage order, at most `capacity` of them; the count written.
std::uint64_t sparseIndexArrays(const ryArray* array, std::uint64_t dimension,
                                std::uint64_t* output, std::uint64_t capacity);

// A new real double sparse array of the same size and nzmax holding the
// real or the imaginary part (zeros when there is none).  MemoryException
// when it cannot be made.
ryArray* copySparsePart(const ryArray* array, bool realPart);

#endif
