#include "win/find_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "win/fault_injection.h"
#include "win/files.h"
#include "win/last_error.h"
#include "win/posix_path.h"

namespace {

// What a search handle points to; closing the handle deletes it.
struct Search {
  DIR* dir = nullptr;
  std::string namePattern;

  Search() = default;
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;
  ~Search() {
    if (dir) ::closedir(dir);
  }
};

FILETIME fileTimeOf(const struct timespec& t) {
  constexpr std::uint64_t unixEpoch = 116444736000000000ULL;
  const std::uint64_t ticks = unixEpoch + static_cast<std::uint64_t>(t.tv_sec) * 10000000ULL +
                              static_cast<std::uint64_t>(t.tv_nsec) / 100ULL;
  return FILETIME{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
}

void fill(WIN32_FIND_DATAA* data, const char* name, const struct stat& st) {
  std::memset(data, 0, sizeof *data);
  data->dwFileAttributes = winAttributesOf(st);
  data->ftCreationTime = fileTimeOf(st.st_ctim);
  data->ftLastAccessTime = fileTimeOf(st.st_atim);
  data->ftLastWriteTime = fileTimeOf(st.st_mtim);
  const auto size = static_cast<std::uint64_t>(st.st_size);
  data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(size);
  std::strncpy(data->cFileName, name, MAX_PATH - 1);
}

// Moves to the next matching entry; FALSE with the last error set at the end
// or on a failure.
BOOL next(Search& s, WIN32_FIND_DATAA* data, DWORD endCode) {
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(s.dir);
    if (!entry) {
      return errno ? winFailWithErrno(errno) : (SetLastError(endCode), FALSE);
    }
    if (!winIsRepresentableName(entry->d_name)) continue;
    if (::fnmatch(s.namePattern.c_str(), entry->d_name, 0) != 0) continue;
    struct stat st {};
    if (::fstatat(::dirfd(s.dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) continue;  // gone since it was listed
      return winFailWithErrno(errno);
    }
    fill(data, entry->d_name, st);
    return TRUE;
  }
}

}  // namespace

extern "C" HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data) {
  if (winInjectedFailure("FindFirstFileA")) return INVALID_HANDLE_VALUE;
  if (!pattern || !data) return SetLastError(ERROR_INVALID_PARAMETER), INVALID_HANDLE_VALUE;
  const std::string posix = winToPosixPath(pattern);
  const auto slash = posix.rfind('/');
  std::string directory = slash == std::string::npos ? "." : posix.substr(0, slash);
  if (directory.empty()) directory = "/";
  auto search = std::make_unique<Search>();
  search->namePattern = slash == std::string::npos ? posix : posix.substr(slash + 1);
  search->dir = ::opendir(directory.c_str());
  if (!search->dir) {
    const int err = errno;
    SetLastError(err == ENOENT || err == ENOTDIR ? ERROR_PATH_NOT_FOUND : winErrorFromErrno(err));
    return INVALID_HANDLE_VALUE;
  }
  if (!next(*search, data, ERROR_FILE_NOT_FOUND)) return INVALID_HANDLE_VALUE;
  return search.release();
}

extern "C" BOOL FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* data) {
  if (winInjectedFailure("FindNextFileA")) return FALSE;
  if (!handle || handle == INVALID_HANDLE_VALUE || !data) {
    return SetLastError(ERROR_INVALID_HANDLE), FALSE;
  }
  return next(*static_cast<Search*>(handle), data, ERROR_NO_MORE_FILES);
}

extern "C" BOOL FindClose(HANDLE handle) {
  if (!handle || handle == INVALID_HANDLE_VALUE) return SetLastError(ERROR_INVALID_HANDLE), FALSE;
  delete static_cast<Search*>(handle);
  return TRUE;
}
