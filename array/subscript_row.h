// The 1-based subscripts of an array's stored elements along one dimension,
// as a new 1 x n uint64 row.
#ifndef ZANQOB_ARRAY_SUBSCRIPT_ROW_H
#define ZANQOB_ARRAY_SUBSCRIPT_ROW_H

#include <cstddef>

#include "core/native_array_ptr.h"
#include "ry/types.h"

// At most `n` entries; MemoryException when the row cannot be made.
zan::NativeArrayPtr subscript_row(const ryArray* array, size_t dimension, size_t n);

#endif
