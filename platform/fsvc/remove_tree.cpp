/*
 * Removes a tree depth first. The top is opened by its path, and everything below is reached by
 * name relative to its parent's open descriptor, so renaming a folder above does not redirect the
 * work. Each level keeps its directory open while its subfolders are emptied.
 */
#include "fsvc/remove_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "fsvc/dir_stream.h"
#include "win/fault_injection.h"
#include "win/owner_access.h"
#include "win/posix_path.h"
#include "win/removal_target.h"

namespace {

// Empties the directory open at `fd` (taken over); true when it is empty.
bool removeContents(int fd) {
  fsDirStream dir(fd);
  if (!dir.get()) return false;
  bool ok = true;
  // Names are gathered before anything is deleted, so that removals cannot disturb the listing
  // being read.
  std::vector<std::string> names;
  for (;;) {
    // readdir returns null both at the end and on an error; only errno, cleared beforehand, tells
    // them apart.
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (!entry) {
      if (errno) ok = false;
      break;
    }
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  const int at = dir.fd();
  for (const std::string& name : names) {
    struct stat st {};
    if (::fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) ok = false;
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      winGiveOwnerFolderAccess(at, name.c_str(), st);
      // O_NOFOLLOW makes the open fail if a link has taken the folder's place since fstatat.
      const int sub = ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sub < 0 || !removeContents(sub)) ok = false;
      if (::unlinkat(at, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) ok = false;
    } else if (::unlinkat(at, name.c_str(), 0) != 0 && errno != ENOENT) {
      ok = false;
    }
  }
  return ok;
}

}  // namespace

bool fsRemoveRF(const char* path) {
  if (!winIsRemovableTarget(path)) return false;
  if (winInjectedFailure("fsRemoveRF")) return false;
  const std::string posix = winToPosixPath(path);
  struct stat st {};
  if (::lstat(posix.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISDIR(st.st_mode)) return ::unlink(posix.c_str()) == 0 || errno == ENOENT;
  winGiveOwnerFolderAccess(AT_FDCWD, posix.c_str(), st);
  const int fd = ::open(posix.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  // The result can be ignored, since rmdir fails on a folder that still holds something.
  if (fd >= 0) removeContents(fd);
  return ::rmdir(posix.c_str()) == 0 || errno == ENOENT;
}
