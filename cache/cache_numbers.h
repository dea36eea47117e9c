// Decimal sizes read from the cache's files and the environment.
#ifndef ZAN_CACHE_CACHE_NUMBERS_H
#define ZAN_CACHE_CACHE_NUMBERS_H

#include <cstdint>
#include <string_view>

// Reads an unsigned decimal as stream extraction would (leading white space
// skipped, an optional '+', digits up to the first other character), except
// that a minus sign or a value beyond 64 bits is unreadable rather than being
// wrapped or clamped.  False leaves `value` unchanged.
bool zanParseCacheSize(std::string_view text, std::uint64_t& value);

// a + b, held at the largest value instead of wrapping.
inline std::uint64_t zanSaturatingAdd(std::uint64_t a, std::uint64_t b) {
  return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

// a - b, held at zero.
inline std::uint64_t zanSaturatingSubtract(std::uint64_t a, std::uint64_t b) {
  return a < b ? 0 : a - b;
}

#endif
