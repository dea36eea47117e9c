// Character traits of path strings: every '/' is stored as '\\', the two
// separators compare equal, and letters compare without regard to case.
// Ordering still uses the raw bytes at the first position that differs.
#ifndef ZANQOB_PATHS_PATH_CHAR_TRAITS_H
#define ZANQOB_PATHS_PATH_CHAR_TRAITS_H

#include <cstddef>
#include <cstring>
#include <string>

struct fsPathCharTraits : std::char_traits<char> {
  static char stored(char c) noexcept { return c == '/' ? '\\' : c; }
  static bool isSeparator(char c) noexcept { return c == '/' || c == '\\'; }
  static bool isLetter(char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
  static char lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

  static void assign(char& target, const char& source) noexcept { target = stored(source); }
  static char* assign(char* target, std::size_t n, char c) noexcept {
    if (n) std::memset(target, stored(c), n);
    return target;
  }
  static char* copy(char* target, const char* source, std::size_t n) noexcept {
    for (std::size_t i = 0; i < n; ++i) target[i] = stored(source[i]);
    return target;
  }
  static char* move(char* target, const char* source, std::size_t n) noexcept {
    if (!n) return target;
    std::memmove(target, source, n);
    for (std::size_t i = 0; i < n; ++i) target[i] = stored(target[i]);
    return target;
  }
  static bool eq(char a, char b) noexcept {
    if (isSeparator(a) && isSeparator(b)) return true;
    if (isLetter(a)) return lower(a) == lower(b);
    return a == b;
  }
  static bool lt(char a, char b) noexcept {
    return !eq(a, b) && static_cast<signed char>(a) < static_cast<signed char>(b);
  }
  static int compare(const char* a, const char* b, std::size_t n) noexcept {
    for (std::size_t i = 0; i < n; ++i) {
      if (!eq(a[i], b[i])) return static_cast<signed char>(a[i]) - static_cast<signed char>(b[i]);
    }
    return 0;
  }
  static const char* find(const char* set, std::size_t n, const char& c) noexcept {
    for (std::size_t i = 0; i < n; ++i) {
      if (eq(set[i], c)) return set + i;
    }
    return nullptr;
  }
};

// The character string that a path string is.
using fsPathChars = std::basic_string<char, fsPathCharTraits>;

#endif
