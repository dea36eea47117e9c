#include "win/crt.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "win/posix_path.h"

int winStat(const char* path, struct stat* st) {
  if (!path) return errno = EINVAL, -1;
  return ::stat(winToPosixPath(path).c_str(), st);
}

int winLstat(const char* path, struct stat* st) {
  if (!path) return errno = EINVAL, -1;
  return ::lstat(winToPosixPath(path).c_str(), st);
}

FILE* winFopen(const char* path, const char* mode) {
  if (!path) return errno = EINVAL, nullptr;
  return std::fopen(winToPosixPath(path).c_str(), mode);
}

int winOpen(const char* path, int flags, mode_t mode) {
  if (!path) return errno = EINVAL, -1;
  return ::open(winToPosixPath(path).c_str(), flags | O_CLOEXEC, mode);
}

char* winGetCwd(char* buffer, std::size_t size) {
  char posix[PATH_MAX];
  if (!::getcwd(posix, sizeof posix)) return nullptr;
  std::string text;
  if (!winFromPosixPath(posix, text)) return errno = EILSEQ, nullptr;
  if (text.size() + 1 > size) return errno = ERANGE, nullptr;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return buffer;
}
