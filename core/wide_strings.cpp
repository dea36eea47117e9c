#include "zanqob/wide_string.h"

#include <climits>
#include <cstring>

#include "kit/allocator.h"
#include "kit/utf16.h"

namespace {

bool usesHeapBuffer(const WcsStackPointer* record) {
  return record->buffer && record->buffer != record->storage;
}

void freeHeapBuffer(WcsStackPointer* record) {
  if (usesHeapBuffer(record)) ktFree(record->buffer);
  record->buffer = nullptr;
}

}  // namespace

extern "C" ZANQOB_API void initializeWcsStackPointer(WcsStackPointer** holder) noexcept {
  if (!holder) return;
  if (!*holder) {
    *holder = static_cast<WcsStackPointer*>(ktMalloc(sizeof(WcsStackPointer)));
    if (!*holder) return;
  }
  (*holder)->buffer = (*holder)->storage;
  (*holder)->capacity = zanWcsInlineCapacity;
}

extern "C" ZANQOB_API void deleteWcsStackPointer(WcsStackPointer* record) noexcept {
  if (!record) return;
  freeHeapBuffer(record);
  ktFree(record);
}

extern "C" ZANQOB_API void deleteWcsStackPointer_hPtr(WcsStackPointer* record) noexcept {
  if (record) freeHeapBuffer(record);
}

// A record whose buffer is null (a failed growth, or a freed heap buffer)
// counts as having no room, so the conversion allocates instead of writing
// through the null pointer.
extern "C" ZANQOB_API int plMbstowcs(WcsStackPointer* record, const char* text) noexcept {
  if (!record || !text) return -1;
  const size_t n = std::strlen(text);
  const size_t capacity =
      record->buffer && record->capacity > 0 ? static_cast<size_t>(record->capacity) : 0;
  size_t len = capacity;
  lcp_to_utf16_n(capacity ? record->buffer : nullptr, &len, text, n);
  if (len >= capacity) {
    // len is what the whole text needs; one more unit holds the NUL.
    if (len >= static_cast<size_t>(INT32_MAX)) return -2;
    freeHeapBuffer(record);
    const size_t needed = len + 1;
    record->buffer = static_cast<char16_t*>(ktMalloc(needed * sizeof(char16_t)));
    if (!record->buffer) return -2;
    record->capacity = static_cast<int32_t>(needed);
    len = needed;
    lcp_to_utf16_n(record->buffer, &len, text, n);
  }
  record->buffer[len] = u'\0';
  return static_cast<int>(len);
}

extern "C" ZANQOB_API int utf16_to_lcp_n_fcn(char* dest, size_t* len, const char16_t* src,
                                             size_t n) noexcept {
  return utf16_to_lcp_n(dest, len, src, n);
}

extern "C" ZANQOB_API size_t utf16_strlen_fcn(const char16_t* text) noexcept {
  return utf16_strlen(text);
}

extern "C" ZANQOB_API char16_t* utf16_strncpy_fcn(char16_t* dest, const char16_t* src,
                                                  size_t n) noexcept {
  return utf16_strncpy(dest, src, n);
}

extern "C" ZANQOB_API char16_t* utf16_strdup_fcn(const char16_t* text) noexcept {
  return utf16_strdup(text);
}
