// Column-major translation between 1-based subscripts and 0-based linear
// indices, and the checked data index of an element behind the index
// operations of the array classes.
#ifndef ZANQOB_ARRAY_LINEAR_INDEX_H
#define ZANQOB_ARRAY_LINEAR_INDEX_H

#include <cstddef>
#include <cstdint>

#include "ry/types.h"

// Sum of (s[i] - 1) x (d[0] x ... x d[i-1]); the subscripts are in range.
size_t linear_index(const size_t* subscripts, const size_t* dims, size_t count);
// The inverse: the `count` 1-based subscripts of index k.
void linear_to_subscripts(size_t k, const size_t* dims, size_t count, size_t* subscripts);
// Subscript `dimension` of linear_to_subscripts(k).
size_t subscript_of(size_t k, const size_t* dims, size_t count, size_t dimension);
// Value of field f of the element with linear index L among F fields.
inline size_t field_data_index(size_t f, size_t fields, size_t element) {
  return f + fields * element;
}

// The three checked forms; each throws the array exceptions on a bad list.
// Lookup: one subscript is a position among the stored values; a full
// subscript list of a sparse array finds its element (*found false, and the
// insertion position, when none is stored); a struct element's first field.
size_t checked_linear_index(bool* found, const ryArray* array, size_t count, const size_t* s);
// Write: a full subscript list; a sparse array stores a zero element where
// none was.
size_t checked_linear_index(ryArray* array, size_t count, const size_t* s);
// Field: the named field of the struct element at the subscripts.
size_t checked_linear_index(const ryArray* array, const char* field, size_t count, const size_t* s);

#endif
