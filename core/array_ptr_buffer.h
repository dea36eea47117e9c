// A call's temporary list of pointers: up to five live in the object
// itself, longer lists on the heap.  Every entry starts null.
#ifndef ZANQOB_CORE_ARRAY_PTR_BUFFER_H
#define ZANQOB_CORE_ARRAY_PTR_BUFFER_H

#include <cstddef>
#include <memory>

#include "ry/types.h"

template <class T>
class SmallPtrBuffer {
 public:
  static constexpr std::size_t kInline = 5;

  explicit SmallPtrBuffer(std::size_t n) : size_(n) {
    if (n > kInline)
      heap_.reset(new T*[n]());
    else
      for (std::size_t i = 0; i < n; ++i) inline_[i] = nullptr;
  }
  SmallPtrBuffer(const SmallPtrBuffer&) = delete;
  SmallPtrBuffer& operator=(const SmallPtrBuffer&) = delete;

  T** data() { return heap_ ? heap_.get() : inline_; }
  T*& operator[](std::size_t i) { return data()[i]; }
  std::size_t size() const { return size_; }

 private:
  std::size_t size_;
  T* inline_[kInline];  // the first size_ entries are in use
  std::unique_ptr<T*[]> heap_;
};

// A list of native arrays.
using ArrayPtrBuffer = SmallPtrBuffer<ryArray>;

#endif
