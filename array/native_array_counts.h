// Counts, struct field queries, the imaginary part and the subscripts of
// stored elements of native arrays.  A null array counts as empty.
#ifndef ZANQOB_ARRAY_NATIVE_ARRAY_COUNTS_H
#define ZANQOB_ARRAY_NATIVE_ARRAY_COUNTS_H

#include <cstddef>
#include <cstdint>

#include "ry/types.h"

// Stored elements of a sparse array, else all elements.
size_t count_nonzeros(const ryArray* array);
// Capacity of a sparse array, else all elements.
size_t count_max_nonzeros(const ryArray* array);
// Stored values: 0 when empty, the stored elements of a sparse array,
// elements times fields of a struct or object array, else the elements.
size_t count_data_elements(const ryArray* array);
// Fields of a struct array; 0 for anything else.
std::int32_t struct_field_count(const ryArray* array);
// Name of field i (0-based) of a struct array, or null.
const char* struct_field_name(const ryArray* array, std::int32_t i);
// Adds a zero imaginary part to a real, non-empty array (its capacity for a
// sparse one).  MemoryException when the part cannot be allocated; the
// array then stays real.
void make_native_complex(ryArray* array);
// For each stored element in storage order, at most `capacity`, its 1-based
// subscript along the 0-based `dimension`; the count written.
size_t extract_subscripts(const ryArray* array, size_t dimension, std::uint64_t* output,
                          size_t capacity);

#endif
