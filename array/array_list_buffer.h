// The library's array_buffer: a list of array handles that owns one
// reference on each entry it holds.  Up to five entries live inside the
// object; a longer list holds one pool block of exactly its size, taken
// anew on every change of size past five, so the object is small and an
// argument list needs no allocation besides the object itself.
#ifndef ZANQOB_ARRAY_ARRAY_LIST_BUFFER_H
#define ZANQOB_ARRAY_ARRAY_LIST_BUFFER_H

#include <cstddef>

#include "core/pool_allocated.h"
#include "core/reference_count.h"
#include "zanqob/array_buffer.h"

class ArrayBuffer final : public array_buffer, public PoolAllocated<ArrayBuffer> {
 public:
  static constexpr std::size_t kInlineSlots = 5;

  // A new list of `count` empty positions with one reference for the
  // caller.  MemoryException when the object or its slots cannot be had,
  // a count whose slot block would not fit in a size_t included; nothing
  // is then allocated.
  static ArrayBuffer* create(std::size_t count);

  ArrayBuffer(const ArrayBuffer&) = delete;
  ArrayBuffer& operator=(const ArrayBuffer&) = delete;

  int addref() override;
  int release() override;
  size_t size() override;
  array_ref* get(size_t index) override;
  int set(size_t index, array_ref* value) override;
  int add(array_ref* value) override;
  int remove(size_t index) override;
  int clear() override;
  array_ref* to_cell(size_t offset, size_t length) override;

 private:
  explicit ArrayBuffer(std::size_t count);
  ~ArrayBuffer() override;

  // IndexOutOfBoundsException unless 1 <= index <= count.
  void checkIndex(std::size_t index) const;
  // The entry at a 1-based position, an empty one first filled with a new
  // empty array that the list keeps.
  array_ref* filled(std::size_t index);
  // Changes the number of positions; new ones are empty, dropped ones give
  // their reference back.  A slot block that cannot be had throws before
  // anything changes.  The caller holds the lock.
  void resize(std::size_t n);
  void releaseAll() noexcept;

  array_ref** entries_;
  array_ref* inline_[kInlineSlots] = {};
  std::size_t count_ = 0;
  zan::ReferenceCount refs_{1};
};

#endif
