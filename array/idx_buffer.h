// A list of subscripts with room for N entries inside the object; longer
// lists take one block from the small-object pool.
#ifndef ZANQOB_ARRAY_IDX_BUFFER_H
#define ZANQOB_ARRAY_IDX_BUFFER_H

#include <cstddef>
#include <cstring>
#include <limits>

#include "array/array_exceptions.h"
#include "core/small_object_pool.h"

template <class T, std::size_t N>
class idx_buffer {
 public:
  explicit idx_buffer(std::size_t count = N) : entries_(take(count)), count_(count) {}
  virtual ~idx_buffer() { give(entries_, count_); }
  idx_buffer(const idx_buffer&) = delete;
  idx_buffer& operator=(const idx_buffer&) = delete;

  // Holds `count` entries, copied from `source` when it is not null.  The
  // new storage is taken before the old is given back, so a failure leaves
  // the buffer as it was.
  void assign(std::size_t count, const T* source) {
    if (count != count_) {
      T* fresh = take(count);
      give(entries_, count_);
      entries_ = fresh;
      count_ = count;
    }
    if (source && count) std::memcpy(entries_, source, count * sizeof(T));
  }

  T& operator[](std::size_t i) { return entries_[i]; }
  const T& operator[](std::size_t i) const { return entries_[i]; }
  T* data() { return entries_; }
  std::size_t size() const { return count_; }

 private:
  T* take(std::size_t count) {
    if (count <= N) return inside_;
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw MemoryException();
    void* block = pool_operator_new(count * sizeof(T));
    if (!block) throw MemoryException();
    return static_cast<T*>(block);
  }
  void give(T* entries, std::size_t count) noexcept {
    if (count > N) pool_operator_delete(entries, count * sizeof(T));
  }

  T inside_[N] = {};
  T* entries_;
  std::size_t count_;
};

#endif
