#include "array/array_access.h"

#include "array/array_exceptions.h"
#include "ry/array.h"
#include "zanqob/array_ref.h"

array_data_ref* data_side(array_ref* handle) {
  if (!handle) return nullptr;
  auto* side = dynamic_cast<array_data_ref*>(handle);
  if (!side) throw IllegalArgumentException("Invalid argument");
  return side;
}

ArrayAccess::ArrayAccess(array_data_ref* side) {
  if (!side) return;
  ryArray* array = nullptr;
  int owned = 0;
  side->get_native_array(&array, &owned);
  array_ = array;
  owned_ = owned;
}

ArrayAccess::ArrayAccess(array_ref* handle) : ArrayAccess(data_side(handle)) {}

ryArray* ArrayAccess::take_owned() noexcept {
  if (!owned_) return nullptr;
  owned_ = 0;
  return array_;
}

ArrayAccess::~ArrayAccess() {
  if (array_ && owned_) ryDestroyArray(array_);
}
