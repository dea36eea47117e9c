// A call's list of arrays that the library owns: whatever is still in it
// when it goes is destroyed, so no path out of a call leaks an output.
#ifndef ZANQOB_CORE_OWNED_ARRAY_LIST_H
#define ZANQOB_CORE_OWNED_ARRAY_LIST_H

#include <cstddef>

#include "core/array_ptr_buffer.h"
#include "ry/array.h"

class OwnedArrayList {
 public:
  explicit OwnedArrayList(std::size_t n) : list_(n) {}
  ~OwnedArrayList() { destroyAll(); }
  OwnedArrayList(const OwnedArrayList&) = delete;
  OwnedArrayList& operator=(const OwnedArrayList&) = delete;

  ryArray** data() { return list_.data(); }
  std::size_t size() const { return list_.size(); }
  ryArray*& operator[](std::size_t i) { return list_[i]; }
  // Hands entry i over to the caller.
  ryArray* take(std::size_t i) {
    ryArray* a = list_[i];
    list_[i] = nullptr;
    return a;
  }
  void destroyAll() {
    for (std::size_t i = 0; i < list_.size(); ++i) ryDestroyArray(take(i));
  }

 private:
  ArrayPtrBuffer list_;
};

#endif
