// The host's way to make a char_buffer.
#include "array/char_buffer.h"
#include "array/entry_frame.h"

extern "C" ZANQOB_API int zanCreateCharBuffer(char_buffer** out, const char* text) noexcept {
  return zan::arrayEntry(out, [text]() -> char_buffer* { return CharBuffer::create(text); });
}
