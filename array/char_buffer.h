// The library's char_buffer: a reference-counted text in the small-object
// pool.
#ifndef ZANQOB_ARRAY_CHAR_BUFFER_H
#define ZANQOB_ARRAY_CHAR_BUFFER_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "core/pool_allocated.h"
#include "core/reference_count.h"
#include "zanqob/char_buffer.h"

class CharBuffer final : public char_buffer, public PoolAllocated<CharBuffer> {
 public:
  // A new buffer with one reference (a null text gives "");
  // MemoryException when the pool yields no block.
  static CharBuffer* create(const char* text);
  static CharBuffer* create(std::string text);

  CharBuffer(const CharBuffer&) = delete;
  CharBuffer& operator=(const CharBuffer&) = delete;

  int addref() override;
  int release() override;
  size_t size() override;
  const char* get_buffer() override;
  int set_buffer(const char* text) override;
  int compare_to(char_buffer* other) override;

 private:
  explicit CharBuffer(std::string text) : text_(std::move(text)) {}
  ~CharBuffer() override = default;

  std::string text_;
  zan::ReferenceCount refs_{1};
};

#endif
