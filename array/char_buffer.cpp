#include "array/char_buffer.h"

#include <utility>

#include "array/array_exceptions.h"
#include "core/boundary.h"
#include "core/reference_count.h"
#include "zanqob/runtime_lock.h"

CharBuffer* CharBuffer::create(const char* text) { return create(std::string(text ? text : "")); }

CharBuffer* CharBuffer::create(std::string text) {
  auto* buffer = new (std::nothrow) CharBuffer(std::move(text));
  if (!buffer) throw MemoryException();
  return buffer;
}

int CharBuffer::addref() { return zan::addReference(refs_); }

int CharBuffer::release() { return zan::dropReference(refs_, this); }

size_t CharBuffer::size() {
  plLock lock;
  return text_.size();
}

const char* CharBuffer::get_buffer() {
  return zan::lockedWithLastError(static_cast<const char*>(nullptr),
                                  [this] { return text_.c_str(); });
}

int CharBuffer::set_buffer(const char* text) {
  return zan::lockedWithLastError(-1, [&] {
    text_.assign(text ? text : "");
    return 0;
  });
}

// A null other, or an other whose text cannot be had (its own failure is
// then the last error), answers -1.
int CharBuffer::compare_to(char_buffer* other) {
  plLock lock;
  if (!other) return -1;
  return zan::guardedWithLastError(-1, [&] {
    const char* theirs = other->get_buffer();
    return theirs ? text_.compare(theirs) : -1;
  });
}
