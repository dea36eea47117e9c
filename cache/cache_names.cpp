#include "cache/cache_names.h"

#include <cctype>

#include "archive/path_piece.h"

bool zanIsSafeCacheName(const std::string& name) {
  // A NUL would end the piece check early and hide what follows.
  if (name.find('\0') != std::string::npos || !zanIsPathPiece(name.c_str())) return false;
  return !std::isspace(static_cast<unsigned char>(name.front())) &&
         !std::isspace(static_cast<unsigned char>(name.back()));
}
