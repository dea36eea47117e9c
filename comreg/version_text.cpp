#include "comreg/version_text.h"

#include <cstring>
#include <string>

namespace zan {

namespace {

// atoi without its undefined overflow: white space, a sign, digits; the
// value is kept modulo 2^32.
std::uint32_t decimal(const char* p) {
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  std::uint32_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) value = value * 10u + static_cast<std::uint32_t>(*p - '0');
  return negative ? 0u - value : value;
}

}  // namespace

void parseVersionText(const char* text, std::uint16_t& major, std::uint16_t& minor) {
  major = minor = 0;
  if (!text) return;
  while (*text == '.') ++text;
  if (!*text) return;
  const char* point = std::strchr(text, '.');
  major = static_cast<std::uint16_t>(decimal(std::string(text, point ? point - text : std::strlen(text)).c_str()));
  if (point && point[1]) minor = static_cast<std::uint16_t>(decimal(point + 1));
}

}  // namespace zan
