// Reading an identifier from its text: tolerant of braces, blanks and
// hyphens between hexadecimal groups.
#include <cstdint>
#include <cstring>

#include "zanqob/guid.h"

namespace {

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// strtoul with base 16, at 32 bits whatever the size of long: leading white
// space, a sign, an optional "0x", digits up to the first other character;
// the largest value on overflow; a minus negates modulo 2^32.  `end` is
// where the digits stop, or `text` itself when there are none.
std::uint32_t hexField(const char* text, const char** end) {
  const char* p = text;
  while (isSpace(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && hexDigit(p[2]) >= 0) p += 2;
  const char* digits = p;
  std::uint64_t value = 0;
  bool overflow = false;
  for (int d; (d = hexDigit(*p)) >= 0; ++p) {
    value = value * 16 + static_cast<unsigned>(d);
    if (value > UINT32_MAX) {
      overflow = true;
      value = UINT32_MAX;
    }
  }
  if (end) *end = p == digits ? text : p;
  if (p == digits) return 0;
  if (overflow) return UINT32_MAX;
  const auto result = static_cast<std::uint32_t>(value);
  return negative ? static_cast<std::uint32_t>(0u - result) : result;
}

const char* skipSeparators(const char* p) {
  while (*p == ' ' || *p == '-') ++p;
  return p;
}

// After the separators, a field may follow only when the text goes on and
// no closing brace comes.
bool fieldFollows(const char*& p) {
  p = skipSeparators(p);
  return *p != '\0' && *p != '}';
}

}  // namespace

extern "C" int zanGUIDFromString(const char* text, GUID* guid) noexcept {
  if (!guid) return 0;
  std::memset(guid, 0, sizeof *guid);
  if (!text) return 0;
  const char* p = text;
  while (*p == ' ' || *p == '{' || *p == '}' || *p == '-') ++p;
  if (*p == '\0') return 0;
  guid->Data1 = hexField(p, &p);
  if (!fieldFollows(p)) return 0;
  guid->Data2 = static_cast<std::uint16_t>(hexField(p, &p));
  if (!fieldFollows(p)) return 0;
  guid->Data3 = static_cast<std::uint16_t>(hexField(p, &p));
  for (unsigned char& byte : guid->Data4) {
    char pair[3] = {};
    if (!fieldFollows(p)) return 0;
    pair[0] = *p++;
    if (!fieldFollows(p)) return 0;
    pair[1] = *p++;
    byte = static_cast<unsigned char>(hexField(pair, nullptr));
  }
  return 1;
}
