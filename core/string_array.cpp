#include "core/string_array.h"

#include <cstdint>
#include <cstring>

#include "kit/allocator.h"

char* copyString(const char* text) noexcept {
  if (!text) return nullptr;
  std::size_t size = std::strlen(text) + 1;
  char* copy = static_cast<char*>(ktMalloc(size));
  if (copy) std::memcpy(copy, text, size);
  return copy;
}

char** copyStringArray(const char* const* texts, std::size_t count) noexcept {
  if (!texts || count == 0) return nullptr;
  if (count > SIZE_MAX / sizeof(char*)) return nullptr;
  char** copy = static_cast<char**>(ktMalloc(count * sizeof(char*)));
  if (!copy) return nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    copy[i] = ktStrdup(texts[i]);
    // A NULL entry in the source is copied as NULL; only a failed copy of a
    // real text gives up the whole array, since readers index up to count.
    if (!copy[i] && texts[i]) {
      freeStringArray(copy, i);
      if (i == 0) ktFree(copy);
      return nullptr;
    }
  }
  return copy;
}

bool freeStringArray(char** texts, std::size_t count) noexcept {
  if (!texts || count == 0) return false;
  for (std::size_t i = 0; i < count; ++i) ktFree(texts[i]);
  ktFree(texts);
  return true;
}
