#include "ry/strings.h"

#include "ry/data.h"
#include "ry/memory.h"
#include "ry/model.h"
#include "ry/query.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Length of the UTF-8 sequence that starts with b, 0 for a byte that starts none.
size_t sequenceLength(unsigned char b) {
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

// Decodes one well-formed sequence at s (n bytes left); 0 when it is not one.
size_t decodeOne(const unsigned char* s, size_t n, char32_t* out) {
  size_t len = sequenceLength(s[0]);
  if (len == 0 || len > n) return 0;
  if (len == 1) {
    *out = s[0];
    return 1;
  }
  char32_t c = s[0] & (0x7F >> len);
  for (size_t i = 1; i < len; ++i) {
    if ((s[i] & 0xC0) != 0x80) return 0;
    c = (c << 6) | (s[i] & 0x3F);
  }
  static const char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  *out = c;
  return len;
}

std::u16string utf8ToUtf16(const char* text, size_t n) {
  std::u16string out;
  out.reserve(n);
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  for (size_t i = 0; i < n;) {
    char32_t c = 0;
    size_t len = decodeOne(s + i, n - i, &c);
    if (len == 0) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    i += len;
    if (c < 0x10000) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
  }
  return out;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

bool isHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

std::string utf16ToUtf8(const char16_t* units, size_t n) {
  std::string out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    char16_t u = units[i];
    if (isHigh(u) && i + 1 < n && isLow(units[i + 1])) {
      appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      appendUtf8(out, isHigh(u) || isLow(u) ? kReplacement : u);
    }
  }
  return out;
}

ryArray* charRow(const std::u16string& units) {
  ryArray* a = ry::makeFull(ryCHAR_CLASS, {1, units.size()}, false);
  if (a && !units.empty()) std::memcpy(ryGetChars(a), units.data(), units.size() * sizeof(char16_t));
  return a;
}

ryArray* charMatrix(size_t count, const char** texts) {
  std::vector<std::u16string> rows(count);
  size_t cols = 0;
  for (size_t i = 0; i < count; ++i) {
    if (texts[i]) rows[i] = utf8ToUtf16(texts[i], std::strlen(texts[i]));
    cols = std::max(cols, rows[i].size());
  }
  ryArray* a = ry::makeFull(ryCHAR_CLASS, {count, cols}, false);
  if (!a) return nullptr;
  ryChar* data = ryGetChars(a);
  for (size_t r = 0; r < count; ++r)
    for (size_t c = 0; c < cols; ++c)
      data[r + count * c] = c < rows[r].size() ? rows[r][c] : u' ';
  return a;
}

// The array's text, or false when it is not a char array.
bool textOf(const ryArray* a, std::string* out) {
  if (!ryIsChar(a)) return false;
  *out = utf16ToUtf8(ryGetChars(a), ryGetNumberOfElements(a));
  return true;
}

// Longest prefix of text, at most max bytes, that ends on a character boundary.
size_t boundaryBefore(const std::string& text, size_t max) {
  if (max >= text.size()) return text.size();
  size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

}  // namespace

extern "C" {

ryArray* ryCreateString(const char* text) {
  if (!text) return nullptr;
  return ryCreateStringFromNChars_730(text, std::strlen(text));
}

ryArray* ryCreateStringFromNChars_730(const char* text, size_t n) {
  if (!text && n) return nullptr;
  return ry::noThrow<ryArray*>(nullptr, [&] { return charRow(utf8ToUtf16(text, n)); });
}

ryArray* ryCreateCharMatrixFromStrings_730(size_t count, const char** texts) {
  if (!texts && count) return nullptr;
  return ry::noThrow<ryArray*>(nullptr, [&] { return charMatrix(count, texts); });
}

char* ryArrayToString(const ryArray* array) {
  return ry::noThrow<char*>(nullptr, [&]() -> char* {
    std::string text;
    if (!textOf(array, &text)) return nullptr;
    char* out = static_cast<char*>(ryCalloc(text.size() + 1, 1));
    if (out) std::memcpy(out, text.data(), text.size());
    return out;
  });
}

int ryGetString_730(const ryArray* array, char* buffer, size_t size) {
  return ry::noThrow<int>(1, [&] {
    std::string text;
    if (!buffer || size == 0 || !textOf(array, &text)) return 1;
    size_t n = boundaryBefore(text, size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n == text.size() ? 0 : 1;
  });
}

}
