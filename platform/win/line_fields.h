// Pieces shared by the stand-ins' line formats.
#ifndef ZAN_PLATFORM_WIN_LINE_FIELDS_H
#define ZAN_PLATFORM_WIN_LINE_FIELDS_H

#include <cstdint>
#include <string>
#include <vector>

// The fields of a line, split at every single blank (empty fields kept).
std::vector<std::string> winLineFields(const std::string& line);
// Decimal without sign or leading zeros, at most `limit`.
bool winParseDecimal(const std::string& text, std::uint64_t limit, std::uint64_t& value);
// Calls `line` for each LF-ended line of `text`, with its 0-based number;
// false when the text does not end with LF or `line` answers false.
template <class F>
bool winEachLine(const std::string& text, F&& line) {
  if (text.empty() || text.back() != '\n') return false;
  std::size_t number = 0;
  for (std::size_t start = 0; start < text.size(); ++number) {
    const std::size_t end = text.find('\n', start);
    if (!line(number, text.substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

#endif
