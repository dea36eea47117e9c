#include "archive/path_piece.h"

#include <cstring>

namespace {

// Control characters are shown escaped, so the message stays one line.
std::string shown(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) {
      static const char digits[] = "0123456789abcdef";
      out += "\\x";
      out += digits[c >> 4];
      out += digits[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

zanBadPathPiece::zanBadPathPiece(const std::string& what, const std::string& text)
    : std::invalid_argument("The " + what + " '" + shown(text) +
                            "' cannot name a folder: it must be one non-empty path component, "
                            "without separators, '..' or control characters.") {}

bool zanIsPathPiece(const char* text) {
  if (!text || !*text || std::strcmp(text, ".") == 0 || std::strcmp(text, "..") == 0) return false;
  for (const char* p = text; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

void zanRequirePathPiece(const char* what, const char* text) {
  if (!zanIsPathPiece(text)) throw zanBadPathPiece(what, text ? text : "");
}
