// The host's way to make an empty array list.
#include "array/array_list_buffer.h"
#include "array/entry_frame.h"

extern "C" ZANQOB_API int zancppGetArrayBuffer(array_buffer** out, size_t n) noexcept {
  return zan::arrayEntry(out, [n]() -> array_buffer* { return ArrayBuffer::create(n); });
}
