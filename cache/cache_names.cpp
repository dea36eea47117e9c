#include "cache/cache_names.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "archive/path_piece.h"

namespace {

bool isWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool zanIsSafeCacheName(std::string_view view) {
  // The usual folder name, letters and digits only, passes every test
  // below: answered without copying it.
  if (!view.empty() && std::all_of(view.begin(), view.end(), isWordCharacter)) return true;
  const std::string name(view);
  // A NUL would end the piece check early and hide what follows.
  if (name.find('\0') != std::string::npos || !zanIsPathPiece(name.c_str())) return false;
  return !std::isspace(static_cast<unsigned char>(name.front())) &&
         !std::isspace(static_cast<unsigned char>(name.back()));
}
