// Equality, ordering and hashing of native arrays.  Null is a value of its
// own: equal to null, ordered before any array, hashed as 0.
#ifndef ZANQOB_ARRAY_NATIVE_ARRAY_COMPARE_H
#define ZANQOB_ARRAY_NATIVE_ARRAY_COMPARE_H

#include <cstdint>

#include "ry/types.h"

bool arrays_identical(const ryArray* a, const ryArray* b);
// By the flagged serialised bytes: a shorter form orders first, equal
// lengths by their bytes.  An array that cannot be serialised orders as
// if it were smaller than the other.
std::int32_t compare_arrays(const ryArray* a, const ryArray* b);
// The hash of the plain serialised form; 0 when there is none.
std::int32_t hash_array(const ryArray* a);

#endif
