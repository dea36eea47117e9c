/*
 * Recognises roots from the text alone, while the directory and existence tests ask the file
 * system through winStat, so a path can count as a root without existing.
 */
#include "fsvc/path_tests.h"

#include <sys/stat.h>

#include <cctype>
#include <cstring>

#include "win/crt.h"

namespace {

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Length of the name that starts at p, up to a separator or the end.
std::size_t nameLength(const char* p) {
  std::size_t n = 0;
  while (p[n] && !fsIsPathSep(p[n])) ++n;
  return n;
}

// The caller has already matched two leading separators, so path + 2 is within the text.
// \\server\share\x leaves x after the last separator and is no root.
bool isNetworkRoot(const char* path) {
  const char* p = path + 2;
  std::size_t n = nameLength(p);
  if (n == 0) return false;
  p += n;
  if (!*p) return true;        // \\server
  ++p;
  if (!*p) return true;        // \\server\ .
  n = nameLength(p);
  if (n == 0) return false;
  p += n;
  return !*p || (fsIsPathSep(*p) && !p[1]);  // \\server\share, \\server\share\ .
}

}  // namespace

bool fsIsRootDir(const char* path) {
  if (!path || !*path) return false;
  if (fsIsPathSep(path[0])) {
    if (!path[1]) return true;
    return fsIsPathSep(path[1]) && isNetworkRoot(path);
  }
  // Each test shields the next: "C:" stops at its terminator and path[3] is never read.
  return isAsciiLetter(path[0]) && path[1] == ':' && fsIsPathSep(path[2]) && !path[3];
}

bool fsIsDirectory(const char* path) {
  struct stat st {};
  return winStat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool fsFileOrDirExists(const char* path) {
  struct stat st {};
  return winStat(path, &st) == 0;
}
