#include "cache/cache_numbers.h"

#include <cctype>

bool zanParseCacheSize(std::string_view text, std::uint64_t& value) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && text[i] == '+') ++i;
  std::uint64_t result = 0;
  std::size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    const std::uint64_t digit = static_cast<std::uint64_t>(text[i] - '0');
    if (result > (UINT64_MAX - digit) / 10) return false;
    result = result * 10 + digit;
  }
  if (digits == 0) return false;
  value = result;
  return true;
}
