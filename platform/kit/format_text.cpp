#include "kit/format_text.h"

#include <cstdio>
#include <vector>

int ktFormatText(const char* format, va_list args, std::string& out) {
  if (!format) return -1;
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) return n;
  std::vector<char> buf(static_cast<size_t>(n) + 1);
  std::vsnprintf(buf.data(), buf.size(), format, args);
  out.assign(buf.data(), static_cast<size_t>(n));
  return n;
}
