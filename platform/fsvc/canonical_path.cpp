#include "fsvc/canonical_path.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "fsvc/path_tests.h"
#include "win/crt.h"

namespace {

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::vector<std::string> namesOf(const std::string& text, std::size_t from) {
  std::vector<std::string> names;
  std::size_t i = from;
  while (i < text.size()) {
    while (i < text.size() && fsIsPathSep(text[i])) ++i;
    std::size_t j = i;
    while (j < text.size() && !fsIsPathSep(text[j])) ++j;
    if (j > i) names.push_back(text.substr(i, j - i));
    i = j;
  }
  return names;
}

// Splits an absolute text into its root (in canonical form) and the offset
// at which the names after it begin; false when the text is not absolute.
bool splitRoot(const std::string& text, std::string& root, std::size_t& rest) {
  if (text.size() >= 2 && isAsciiLetter(text[0]) && text[1] == ':') {
    if (text.size() == 2 || !fsIsPathSep(text[2])) return false;
    root = text.substr(0, 2) + "\\";
    rest = 3;
    return true;
  }
  if (text.empty() || !fsIsPathSep(text[0])) return false;
  if (text.size() >= 2 && fsIsPathSep(text[1])) {
    std::vector<std::string> names = namesOf(text, 2);
    if (names.empty()) return false;
    root = "\\\\" + names[0];
    rest = text.find(names[0], 2) + names[0].size();
    if (names.size() > 1) {
      root += "\\" + names[1];
      rest = text.find(names[1], rest) + names[1].size();
    }
    return true;
  }
  root = "\\";
  rest = 1;
  return true;
}

}  // namespace

char* fsCanonicalizePath(char* out, std::size_t size, const char* path, std::size_t length) {
  if (!out || !path) return nullptr;
  std::string text(path, ::strnlen(path, length));
  std::string root;
  std::size_t rest = 0;
  if (!splitRoot(text, root, rest)) {
    if (text.size() >= 2 && isAsciiLetter(text[0]) && text[1] == ':') return nullptr;
    char cwd[PATH_MAX];
    if (!winGetCwd(cwd, sizeof cwd)) return nullptr;
    std::string base = cwd;
    if (base.back() != '\\') base += '\\';
    text = base + text;
    if (!splitRoot(text, root, rest)) return nullptr;
  }
  std::vector<std::string> kept;
  for (std::string& name : namesOf(text, rest)) {
    if (name == ".") continue;
    if (name == "..") {
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(std::move(name));
  }
  std::string result = root;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i > 0 || result.back() != '\\') result += '\\';
    result += kept[i];
  }
  const bool endsWithSeparator = !text.empty() && fsIsPathSep(text.back());
  if (endsWithSeparator && result.back() != '\\') result += '\\';
  if (result.size() + 1 > size) return nullptr;
  std::memcpy(out, result.c_str(), result.size() + 1);
  return out;
}
