#include "cache/cache_names.h"

#include <cctype>

bool zanIsSafeCacheName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (std::isspace(static_cast<unsigned char>(name.front())) ||
      std::isspace(static_cast<unsigned char>(name.back())))
    return false;
  for (const char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}
