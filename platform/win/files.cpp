#include "win/files.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "win/fault_injection.h"
#include "win/last_error.h"
#include "win/posix_path.h"

DWORD winAttributesOf(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return FILE_ATTRIBUTE_REPARSE_POINT;
  DWORD attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

extern "C" BOOL DeleteFileA(const char* path) {
  if (winInjectedFailure("DeleteFileA")) return FALSE;
  if (!path) return SetLastError(ERROR_INVALID_PARAMETER), FALSE;
  const std::string posix = winToPosixPath(path);
  struct stat st {};
  if (::lstat(posix.c_str(), &st) != 0) return winFailWithErrno(errno, posix.c_str());
  if (S_ISDIR(st.st_mode)) return SetLastError(ERROR_ACCESS_DENIED), FALSE;
  if (winAttributesOf(st) & FILE_ATTRIBUTE_READONLY) {
    return SetLastError(ERROR_ACCESS_DENIED), FALSE;
  }
  if (::unlink(posix.c_str()) != 0) return winFailWithErrno(errno, posix.c_str());
  return TRUE;
}

extern "C" BOOL RemoveDirectoryA(const char* path) {
  if (winInjectedFailure("RemoveDirectoryA")) return FALSE;
  if (!path) return SetLastError(ERROR_INVALID_PARAMETER), FALSE;
  const std::string posix = winToPosixPath(path);
  if (::rmdir(posix.c_str()) == 0) return TRUE;
  switch (errno) {
    case ENOTDIR: return SetLastError(ERROR_DIRECTORY), FALSE;
    case EEXIST:
    case ENOTEMPTY: return SetLastError(ERROR_DIR_NOT_EMPTY), FALSE;
    default: return winFailWithErrno(errno, posix.c_str());
  }
}

extern "C" BOOL SetFileAttributesA(const char* path, DWORD attributes) {
  if (winInjectedFailure("SetFileAttributesA")) return FALSE;
  if (!path) return SetLastError(ERROR_INVALID_PARAMETER), FALSE;
  const std::string posix = winToPosixPath(path);
  struct stat st {};
  if (::lstat(posix.c_str(), &st) != 0) return winFailWithErrno(errno, posix.c_str());
  if (S_ISLNK(st.st_mode)) return TRUE;
  mode_t mode = st.st_mode & 07777;
  mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~mode_t(0222)) : (mode | S_IWUSR);
  if (::chmod(posix.c_str(), mode) != 0) return winFailWithErrno(errno, posix.c_str());
  return TRUE;
}

extern "C" DWORD GetFileAttributesA(const char* path) {
  if (!path) return SetLastError(ERROR_INVALID_PARAMETER), INVALID_FILE_ATTRIBUTES;
  const std::string posix = winToPosixPath(path);
  struct stat st {};
  if (::lstat(posix.c_str(), &st) != 0) {
    winFailWithErrno(errno, posix.c_str());
    return INVALID_FILE_ATTRIBUTES;
  }
  return winAttributesOf(st);
}
