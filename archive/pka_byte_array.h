// A byte buffer that owns or borrows its bytes; the code-file readers load a
// whole file into one and hand the bytes on without copying them.
#ifndef ZANQOB_ARCHIVE_PKA_BYTE_ARRAY_H
#define ZANQOB_ARCHIVE_PKA_BYTE_ARRAY_H

#include <cstdint>

class PKAByteArray {
 public:
  PKAByteArray() = default;
  virtual ~PKAByteArray();
  PKAByteArray(const PKAByteArray&) = delete;
  PKAByteArray& operator=(const PKAByteArray&) = delete;

  // Frees owned bytes and leaves the buffer empty and owning.
  virtual void clear();

  unsigned char* data() const { return data_; }
  std::uint64_t size() const { return size_; }
  bool owns() const { return owns_; }

  // Replaces the content by a new owned block of n bytes (not initialised).
  unsigned char* allocate(std::uint64_t n);
  // Replaces the content by a view of other's bytes; other keeps them and
  // must outlive this buffer's use of them.  An empty other leaves this
  // buffer empty.
  void borrow(const PKAByteArray& other);

 private:
  unsigned char* data_ = nullptr;
  std::uint64_t size_ = 0;
  std::uint64_t reserved_ = 0;  // kept for the layout; nothing reads it
  bool owns_ = true;
};

#endif
