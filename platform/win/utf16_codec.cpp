#include "win/utf16_codec.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 character at s[i..n), advancing i; a bad byte is one U+FFFD.
char32_t decodeUtf8(const unsigned char* s, size_t n, size_t& i) {
  unsigned char b = s[i++];
  if (b < 0x80) return b;
  int extra;
  char32_t c, min;
  if (b >= 0xC2 && b <= 0xDF) {
    extra = 1, c = b & 0x1F, min = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    extra = 2, c = b & 0x0F, min = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    extra = 3, c = b & 0x07, min = 0x10000;
  } else {
    return kReplacement;
  }
  size_t j = i;
  for (int k = 0; k < extra; ++k, ++j) {
    if (j >= n || (s[j] & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (s[j] & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  i = j;
  return c;
}

char32_t decodeUtf16(const char16_t* s, size_t n, size_t& i) {
  char32_t u = s[i++];
  if (u < 0xD800 || u > 0xDFFF) return u;
  if (u >= 0xDC00 || i >= n || s[i] < 0xDC00 || s[i] > 0xDFFF) return kReplacement;
  return 0x10000 + ((u - 0xD800) << 10) + (s[i++] - 0xDC00);
}

size_t encodeUtf8(char32_t c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

size_t encodeUtf16(char32_t c, char16_t* out) {
  if (c < 0x10000) {
    out[0] = static_cast<char16_t>(c);
    return 1;
  }
  c -= 0x10000;
  out[0] = static_cast<char16_t>(0xD800 + (c >> 10));
  out[1] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  return 2;
}

// Runs the conversion, writing whole characters while they fit and counting
// all of them.
template <class In, class Out, class Decode, class Encode>
int convert(Out* dest, size_t* len, const In* src, size_t n, Decode decode, Encode encode) {
  if (!len || (!src && n > 0) || (!dest && *len > 0)) return -1;
  size_t capacity = *len, needed = 0;
  bool full = false;
  Out unit[4];
  for (size_t i = 0; i < n;) {
    size_t k = encode(decode(src, n, i), unit);
    if (!full && needed + k <= capacity) {
      std::memcpy(dest + needed, unit, k * sizeof(Out));
    } else {
      full = true;
    }
    needed += k;
  }
  *len = needed;
  return 0;
}

char32_t decodeLcp(const char* s, size_t n, size_t& i) {
  return decodeUtf8(reinterpret_cast<const unsigned char*>(s), n, i);
}

}  // namespace

int winUtf8ToUtf16(char16_t* dest, std::size_t* len, const char* src, std::size_t n) {
  return convert(dest, len, src, n, decodeLcp, encodeUtf16);
}

int winUtf16ToUtf8(char* dest, std::size_t* len, const char16_t* src, std::size_t n) {
  return convert(dest, len, src, n, decodeUtf16, encodeUtf8);
}

std::u16string winUtf8ToUtf16String(const char* src, std::size_t n) {
  std::size_t length = 0;
  winUtf8ToUtf16(nullptr, &length, src, n);
  std::u16string out(length, u'\0');
  winUtf8ToUtf16(out.data(), &length, src, n);
  return out;
}

std::string winUtf16ToUtf8String(const char16_t* src, std::size_t n) {
  std::size_t length = 0;
  winUtf16ToUtf8(nullptr, &length, src, n);
  std::string out(length, '\0');
  winUtf16ToUtf8(out.data(), &length, src, n);
  return out;
}
