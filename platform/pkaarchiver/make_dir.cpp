#include "pkaarchiver/make_dir.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "win/posix_path.h"

namespace {

bool isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes one level; a directory that appeared meanwhile counts as made.
bool makeOne(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) == 0) return true;
  return errno == EEXIST && isDirectory(path);
}

}  // namespace

extern "C" int pkaMakeDir(const char* path) {
  if (!path || !*path) return errno = EINVAL, 0;
  std::string posix = winToPosixPath(path);
  while (posix.size() > 1 && posix.back() == '/') posix.pop_back();
  if (isDirectory(posix)) return 1;
  // Each prefix that ends before a separator is a parent to make first.
  for (std::size_t slash = posix.find('/', 1); slash != std::string::npos;
       slash = posix.find('/', slash + 1)) {
    if (posix[slash - 1] == '/') continue;
    const std::string parent = posix.substr(0, slash);
    if (!isDirectory(parent) && !makeOne(parent)) return 0;
  }
  return makeOne(posix) ? 1 : 0;
}
