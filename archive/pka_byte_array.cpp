#include "archive/pka_byte_array.h"

#include <cstddef>
#include <new>

PKAByteArray::~PKAByteArray() { PKAByteArray::clear(); }

void PKAByteArray::clear() {
  // An owned block goes even when it holds no bytes, so a zero-byte
  // allocation is not leaked.
  if (data_ && owns_) delete[] data_;
  data_ = nullptr;
  size_ = 0;
  reserved_ = 0;
  owns_ = true;
}

unsigned char* PKAByteArray::allocate(std::uint64_t n) {
  clear();
  if (n > static_cast<std::uint64_t>(static_cast<std::size_t>(-1))) throw std::bad_alloc();
  data_ = new unsigned char[static_cast<std::size_t>(n)];
  size_ = n;
  owns_ = true;
  return data_;
}

void PKAByteArray::borrow(const PKAByteArray& other) {
  if (&other == this) return;
  clear();
  if (other.size_ != 0 && other.data_ != nullptr) {
    data_ = other.data_;
    size_ = other.size_;
    owns_ = false;
  }
}
