#include "fsvc/find_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "fsvc/dir_stream.h"
#include "fsvc/path_tests.h"
#include "win/crt.h"
#include "win/posix_path.h"

fsStringProcedure::~fsStringProcedure() = default;

void fsDirectorySizeAdder::operator()(const std::string& path) {
  struct stat st {};
  if (winLstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    total_ += static_cast<std::uint64_t>(st.st_size);
  }
}

namespace {

struct Walk {
  const std::string& namePattern;
  fsStringProcedure& files;
  fsStringProcedure& dirs;
  bool recurse;
  bool stopOnError;
  bool complete = true;

  // Lists the directory open at `fd` (taken over); `prefix` is its path
  // with the separator that comes before an entry's name.  False when the
  // walk is to stop.
  bool list(int fd, const std::string& prefix) {
    fsDirStream stream(fd);
    if (!stream.get()) return fail();
    std::string full = prefix;  // prefix + each name in turn, one buffer for all
    for (;;) {
      errno = 0;
      const dirent* entry = ::readdir(stream.get());
      if (!entry) return errno == 0 || fail();
      const std::string name = entry->d_name;
      if (name == "." || name == ".." || !winIsRepresentableName(name.c_str())) continue;
      if (::fnmatch(namePattern.c_str(), name.c_str(), 0) != 0) continue;
      // The listing's own type where the file system gives one; a stat
      // only where it does not.
      bool isDir = entry->d_type == DT_DIR;
      if (entry->d_type == DT_UNKNOWN) {
        struct stat st {};
        if (::fstatat(stream.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
          if (errno == ENOENT) continue;
          if (!fail()) return false;
          continue;
        }
        isDir = S_ISDIR(st.st_mode);
      }
      full.resize(prefix.size());
      full += name;
      if (!isDir) {
        files(full);
        continue;
      }
      dirs(full);
      if (!recurse) continue;
      const int sub = ::openat(stream.fd(), name.c_str(),
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sub < 0) {
        if (errno == ENOENT) continue;  // gone since it was listed
        if (!fail()) return false;
        continue;
      }
      if (!list(sub, full + "\\")) return false;
    }
  }

  bool fail() {
    complete = false;
    return !stopOnError;
  }
};

}  // namespace

bool fsFindMatchingFilesAndDirs(const char* pattern, fsStringProcedure& files,
                                fsStringProcedure& dirs, int flags, bool stopOnError) {
  if (!pattern) return false;
  std::string text = pattern;
  std::size_t sep = text.size();
  while (sep > 0 && !fsIsPathSep(text[sep - 1])) --sep;
  std::string directory = text.substr(0, sep);
  const std::string namePattern = text.substr(sep);
  while (directory.size() > 1 && fsIsPathSep(directory.back())) directory.pop_back();
  for (char& c : directory) {
    if (c == '/') c = '\\';
  }
  const std::string opened = directory.empty() ? "." : directory;
  Walk walk{namePattern, files, dirs, (flags & fsFindRecurse) != 0, stopOnError};
  const int fd = winOpen(opened.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  std::string prefix = directory;
  if (!prefix.empty() && prefix.back() != '\\') prefix += '\\';
  walk.list(fd, prefix);
  return walk.complete;
}
