#include "win/removal_target.h"

#include <cctype>
#include <string>

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The text without its trailing separators.
std::string withoutTrailingSeparators(const std::string& text) {
  std::string::size_type end = text.size();
  while (end > 0 && isSeparator(text[end - 1])) --end;
  return text.substr(0, end);
}

bool isDriveRoot(const std::string& trimmed) {
  return trimmed.size() == 2 && std::isalpha(static_cast<unsigned char>(trimmed[0])) &&
         trimmed[1] == ':';
}

// "\\server" or "\\server\share": a network name or share, with nothing below.
bool isNetworkRoot(const std::string& trimmed) {
  if (trimmed.size() < 3 || !isSeparator(trimmed[0]) || !isSeparator(trimmed[1])) return false;
  int pieces = 0;
  bool inPiece = false;
  for (std::string::size_type i = 2; i < trimmed.size(); ++i) {
    if (isSeparator(trimmed[i])) {
      inPiece = false;
    } else if (!inPiece) {
      inPiece = true;
      ++pieces;
    }
  }
  return pieces <= 2;
}

std::string lastComponent(const std::string& trimmed) {
  const std::string::size_type cut = trimmed.find_last_of("\\/");
  return cut == std::string::npos ? trimmed : trimmed.substr(cut + 1);
}

}  // namespace

bool winIsRemovableTarget(const char* path) {
  if (!path || !*path) return false;
  const std::string trimmed = withoutTrailingSeparators(path);
  if (trimmed.empty() || isDriveRoot(trimmed) || isNetworkRoot(trimmed)) return false;
  std::string last = lastComponent(trimmed);
  // "C:." and "C:..": the drive-relative forms of the same names.
  if (last.size() == trimmed.size() && last.size() > 2 && last[1] == ':') last = last.substr(2);
  return last != "." && last != "..";
}
