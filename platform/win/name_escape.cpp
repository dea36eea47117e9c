#include "win/name_escape.h"

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

int hexValue(char c) {
  for (int i = 0; i < 16; ++i) {
    if (kHex[i] == c) return i;
  }
  return -1;
}

bool standsForItself(unsigned char c) { return c > 0x20 && c < 0x7F && c != '%'; }

}  // namespace

std::string winEscapeName(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    if (standsForItself(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

bool winUnescapeName(const std::string& text, std::string& name) {
  name.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c != '%') {
      if (!standsForItself(c)) return false;
      name += static_cast<char>(c);
      continue;
    }
    if (i + 2 >= text.size()) return false;
    const int hi = hexValue(text[i + 1]);
    const int lo = hexValue(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    const unsigned char byte = static_cast<unsigned char>(hi * 16 + lo);
    if (standsForItself(byte)) return false;
    name += static_cast<char>(byte);
    i += 2;
  }
  return true;
}
