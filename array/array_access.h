// Scoped access to the native array behind any array object of the library.
// The array belongs to the object unless it was made for the access (a part
// or element view); then the access destroys it at its end.
#ifndef ZANQOB_ARRAY_ARRAY_ACCESS_H
#define ZANQOB_ARRAY_ARRAY_ACCESS_H

#include "array/array_data_ref.h"
#include "ry/types.h"

class array_ref;

class ArrayAccess {
 public:
  // A null side gives an empty access.
  explicit ArrayAccess(array_data_ref* side);
  // A null handle gives an empty access; a handle that is not one of the
  // library's array classes (a host's own) has no data side:
  // IllegalArgumentException "Invalid argument".
  explicit ArrayAccess(array_ref* handle);
  virtual ~ArrayAccess();
  ArrayAccess(const ArrayAccess&) = delete;
  ArrayAccess& operator=(const ArrayAccess&) = delete;

  ryArray* array() const noexcept { return array_; }
  int owned() const noexcept { return owned_; }
  // Hands an array made for the access over to the caller (null when the
  // array is the object's); the access then destroys nothing.
  ryArray* take_owned() noexcept;

 private:
  ryArray* array_ = nullptr;
  int owned_ = 0;
};

// The data side of a handle, or null for null; IllegalArgumentException for
// a handle without one.
array_data_ref* data_side(array_ref* handle);

#endif
