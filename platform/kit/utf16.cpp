#include "kit/utf16.h"

#include <cstring>

#include "kit/allocator.h"
#include "win/utf16_codec.h"

extern "C" {

// The local code page is UTF-8 here.
int lcp_to_utf16_n(char16_t* dest, size_t* len, const char* src, size_t n) {
  return winUtf8ToUtf16(dest, len, src, n);
}

int utf16_to_lcp_n(char* dest, size_t* len, const char16_t* src, size_t n) {
  return winUtf16ToUtf8(dest, len, src, n);
}

size_t utf16_strlen(const char16_t* text) {
  if (!text) return 0;
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

char16_t* utf16_strncpy(char16_t* dest, const char16_t* src, size_t n) {
  size_t i = 0;
  for (; src && i < n && src[i]; ++i) dest[i] = src[i];
  for (; i < n; ++i) dest[i] = 0;
  return dest;
}

char16_t* utf16_strdup(const char16_t* text) {
  if (!text) return nullptr;
  size_t bytes = (utf16_strlen(text) + 1) * sizeof(char16_t);
  char16_t* copy = static_cast<char16_t*>(ktMalloc(bytes));
  if (copy) std::memcpy(copy, text, bytes);
  return copy;
}

}
