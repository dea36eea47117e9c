// Creation of the native arrays that the array interface hands out.  Every
// member returns a new array owned by the caller, or throws MemoryException
// when the native library makes none.
//
// Dimension lists: used only when not null and the count is not 0 (else the
// array is 0 x 0); a count of 1 gives a 1 x d[0] row; any other count is
// passed on unchanged.
#ifndef ZANQOB_ARRAY_NATIVE_ARRAY_CREATION_H
#define ZANQOB_ARRAY_NATIVE_ARRAY_CREATION_H

#include <cstddef>

#include "core/native_array_ptr.h"
#include "ry/types.h"

// Takes over what a native maker returned; MemoryException when it made
// none.
zan::NativeArrayPtr checked_native_array(ryArray* made);

struct create_native_array {
  // 0 x 0: a cell for 1, a struct without fields for 2, otherwise a real
  // numeric matrix requested with the id as given.
  static ryArray* empty(ryClassID id);
  static ryArray* numeric(size_t count, const size_t* dims, ryClassID id, ryComplexity complexity);
  static ryArray* chars(size_t count, const size_t* dims);
  static ryArray* logical(size_t count, const size_t* dims);
  static ryArray* cell(size_t count, const size_t* dims);
  // A negative field count or null names give no fields.
  static ryArray* structure(size_t count, const size_t* dims, int fields, const char** names);
  // A null text is "".
  static ryArray* string(const char* text);
  static ryArray* char_matrix_from_strings(size_t count, const char** strings);
};

#endif
