#include "archive/path_piece.h"

#include <cctype>
#include <cstring>

#include "core/message_error_writer.h"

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

std::string zanComponentKeyProblem(const char* text) {
  if (!text || !*text) return "it is empty";
  if (std::strcmp(text, ".") == 0 || std::strcmp(text, "..") == 0) return "it is a dot name";
  for (const char* p = text; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == '/' || c == '\\') return "it holds a path separator";
    if (c < 0x20 || c == 0x7f) return "it holds a control character";
    if (c == ':') return "it holds a colon";
  }
  const std::size_t n = std::strlen(text);
  if (std::isspace(static_cast<unsigned char>(text[0])) ||
      std::isspace(static_cast<unsigned char>(text[n - 1]))) {
    return "it begins or ends with a blank";
  }
  return std::string();
}

bool zanCheckComponentKey(const char* what, const char* text) {
  const std::string problem = zanComponentKeyProblem(text);
  if (problem.empty()) return true;
  const std::string line = std::string("The ") + what + " '" + shown(text ? text : "") +
                           "' cannot name a folder: " + problem + ".\n";
  zanWriteErrorText(line.c_str());
  return false;
}
