// A call's temporary list of array pointers: up to five live in the object
// itself, longer lists on the heap.  Every entry starts null.
#ifndef ZANQOB_CORE_ARRAY_PTR_BUFFER_H
#define ZANQOB_CORE_ARRAY_PTR_BUFFER_H

#include <cstddef>
#include <memory>

#include "ry/types.h"

class ArrayPtrBuffer {
 public:
  static constexpr std::size_t kInline = 5;

  explicit ArrayPtrBuffer(std::size_t n) : size_(n) {
    if (n > kInline) heap_.reset(new ryArray*[n]());
  }
  ArrayPtrBuffer(const ArrayPtrBuffer&) = delete;
  ArrayPtrBuffer& operator=(const ArrayPtrBuffer&) = delete;

  ryArray** data() { return heap_ ? heap_.get() : inline_; }
  ryArray*& operator[](std::size_t i) { return data()[i]; }
  std::size_t size() const { return size_; }

 private:
  std::size_t size_;
  ryArray* inline_[kInline] = {};
  std::unique_ptr<ryArray*[]> heap_;
};

#endif
