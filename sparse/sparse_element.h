// Reading and writing one element of a native sparse array, for the element
// functions of the array interface.  Subscripts are the host's 1-based list
// (row, column); the part selector is true for the real part.  Throws the
// array exceptions; runs under the caller's global runtime lock.
#ifndef ZANQOB_SPARSE_SPARSE_ELEMENT_H
#define ZANQOB_SPARSE_SPARSE_ELEMENT_H

#include <cstdint>

#include "ry/types.h"

// A new 1 x 1 real scalar of the array's class holding the element's asked
// part (0 when it is not stored); the caller owns it.
ryArray* sparseGetElement(const ryArray* array, std::uint64_t count, const std::uint64_t* subscripts,
                          bool realPart);

// Writes the first element of the value's asked part, converted to the
// target's class, into the target's element: a zero removes it unless its
// other part is non-zero.
void sparseSetElement(const ryArray* value, ryArray* array, std::uint64_t count,
                      const std::uint64_t* subscripts, bool realPart);

#endif
