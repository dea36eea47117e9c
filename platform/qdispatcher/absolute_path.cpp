#include "qdispatcher/absolute_path.h"

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }
bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

extern "C" bool qpIsAbsolutePath(const char* path) {
  if (!path) return false;
  if (isSeparator(path[0])) return isSeparator(path[1]);
  return isAsciiLetter(path[0]) && path[1] == ':' && isSeparator(path[2]);
}
