#include "pkart/target_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "pkart/error.h"

namespace {

constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::string joined(const std::vector<std::string>& parts, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    if (i) text += '/';
    text += parts[i];
  }
  return text;
}

// mkdir -p for the target itself, which may be reached through links the
// caller chose.  True when the target itself was made here.
bool makeTargetPath(const std::string& target) {
  for (std::size_t at = target.find('/', 1); at != std::string::npos;
       at = target.find('/', at + 1)) {
    std::string prefix = target.substr(0, at);
    if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) {
      pkartThrowSystemError("cannot create directory '" + prefix + "'");
    }
  }
  if (::mkdir(target.c_str(), 0777) == 0) return true;
  if (errno != EEXIST) pkartThrowSystemError("cannot create directory '" + target + "'");
  return false;
}

// A folder made here is one the extraction must fill, whatever the umask
// took away from its owner.
void giveOwnerAccess(int fd, const std::string& shown) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) pkartThrowSystemError("cannot read the mode of '" + shown + "'");
  if ((st.st_mode & S_IRWXU) == S_IRWXU) return;
  if (::fchmod(fd, (st.st_mode & 07777) | S_IRWXU) != 0) {
    pkartThrowSystemError("cannot open directory '" + shown + "' to its owner");
  }
}

// True when the directory open at `fd` has no entry but "." and "..".
bool holdsNothing(int fd) {
  pkartUniqueFd self(::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  DIR* dir = self.valid() ? ::fdopendir(self.get()) : nullptr;
  if (!dir) return false;
  self.release();
  bool empty = true;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      empty = false;
      break;
    }
  }
  ::closedir(dir);
  return empty;
}

// The process's umask, read without changing it (which umask() cannot do
// safely while other threads create files); all bits when it cannot be read.
mode_t currentUmask() {
  pkartUniqueFd fd(::open("/proc/self/status", O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return 0777;
  char text[4096];
  const ssize_t n = ::read(fd.get(), text, sizeof text - 1);
  if (n <= 0) return 0777;
  text[n] = '\0';
  const char* line = std::strstr(text, "\nUmask:");
  if (!line) return 0777;
  char* end = nullptr;
  const unsigned long mask = std::strtoul(line + 7, &end, 8);
  return end == line + 7 || mask > 0777 ? 0777 : static_cast<mode_t>(mask);
}

// True when new entries of the directory open at `fd` get no access list of
// its default one, which would stand in for the umask.
bool lacksDefaultAccessList(int fd) {
  return ::fgetxattr(fd, "system.posix_acl_default", nullptr, 0) < 0 &&
         (errno == ENODATA || errno == ENOTSUP);
}

// Opens the directory `name` inside `parent`, refusing anything that is not
// a real directory.
int openChild(int parent, const std::string& name, const std::string& shown) {
  int fd = ::openat(parent, name.c_str(), kDirectoryFlags);
  if (fd < 0) {
    if (errno == ELOOP || errno == ENOTDIR) {
      throw pkartError("'" + shown + "' is not a directory");
    }
    pkartThrowSystemError("cannot open directory '" + shown + "'");
  }
  return fd;
}

}  // namespace

mode_t pkartKeptDirectoryMode(mode_t mode) { return (mode | S_IRWXU) & 01755; }

mode_t pkartKeptFileMode(mode_t mode) { return (mode | S_IRUSR | S_IWUSR) & 01755; }

pkartTargetTree::pkartTargetTree(const std::string& target) {
  if (target.empty()) throw pkartError("no target directory");
  const bool made = makeTargetPath(target);
  root_.reset(::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!root_.valid()) pkartThrowSystemError("cannot open target directory '" + target + "'");
  if (made) giveOwnerAccess(root_.get(), target);
  startedEmpty_ = made || holdsNothing(root_.get());
  // Every folder below an empty target is made here and inherits from it.
  if (startedEmpty_ && lacksDefaultAccessList(root_.get())) {
    umask_ = currentUmask();
    modeAtCreation_ = true;
  }
}

bool pkartTargetTree::exactAtCreation(mode_t mode) const {
  return modeAtCreation_ && (mode & umask_) == 0;
}

// Never open to others' writes, whatever the umask: a folder that no member
// describes gets what a member folder at most could.
int pkartTargetTree::openOrMakeChild(int parent, const std::string& name,
                                     const std::string& shown) {
  const bool made = ::mkdirat(parent, name.c_str(), 0755) == 0;
  if (!made && errno != EEXIST) pkartThrowSystemError("cannot create directory '" + shown + "'");
  pkartUniqueFd fd(openChild(parent, name, shown));
  if (made) giveOwnerAccess(fd.get(), shown);
  return fd.release();
}

int pkartTargetTree::openDirectory(const std::vector<std::string>& parts, std::size_t count,
                                   bool create) {
  if (count == 0) return root_.get();
  if (cachedDir_.valid() && cachedParts_.size() == count &&
      std::equal(cachedParts_.begin(), cachedParts_.end(), parts.begin())) {
    return cachedDir_.get();
  }
  cachedDir_.reset();
  cachedParts_.clear();
  pkartUniqueFd current;
  for (std::size_t i = 0; i < count; ++i) {
    int parent = i == 0 ? root_.get() : current.get();
    const std::string shown = joined(parts, i + 1);
    current = pkartUniqueFd(create ? openOrMakeChild(parent, parts[i], shown)
                                   : openChild(parent, parts[i], shown));
  }
  cachedParts_.assign(parts.begin(), parts.begin() + count);
  cachedDir_ = std::move(current);
  return cachedDir_.get();
}

void pkartTargetTree::makeDirectory(const std::vector<std::string>& parts, mode_t mode,
                                    const timespec* mtime) {
  if (parts.empty()) return;
  openDirectory(parts, parts.size(), true);
  DirectoryFixup fixup{parts, pkartKeptDirectoryMode(mode), mtime != nullptr, {}};
  if (mtime) fixup.mtime = *mtime;
  fixups_.push_back(std::move(fixup));
}

pkartUniqueFd pkartTargetTree::createFile(const std::vector<std::string>& parts, mode_t mode) {
  if (parts.empty()) throw pkartError("refused a file member that names the target itself");
  int parent = openDirectory(parts, parts.size() - 1, true);
  const std::string& name = parts.back();
  constexpr int kNewFile = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  const bool exact = exactAtCreation(mode);
  const mode_t creation = exact ? mode : 0600;
  pkartUniqueFd fd(::openat(parent, name.c_str(), kNewFile, creation));
  if (!fd.valid() && errno == EEXIST) {
    // Replacing instead of truncating keeps a stale hard link or symbolic
    // link in the target from carrying the write elsewhere.
    struct stat old {};
    const bool counted = ::fstatat(parent, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 &&
                         S_ISREG(old.st_mode);
    if (::unlinkat(parent, name.c_str(), 0) != 0 && errno != ENOENT) {
      pkartThrowSystemError("cannot replace '" + joined(parts, parts.size()) + "'");
    }
    if (counted) replacedBytes_ += static_cast<std::uint64_t>(old.st_size);
    fd.reset(::openat(parent, name.c_str(), kNewFile, creation));
  }
  if (!fd.valid()) pkartThrowSystemError("cannot create '" + joined(parts, parts.size()) + "'");
  if (!exact && ::fchmod(fd.get(), mode) != 0) {
    pkartThrowSystemError("cannot set the mode of '" + joined(parts, parts.size()) + "'");
  }
  return fd;
}

void pkartTargetTree::finish() {
  cachedDir_.reset();
  cachedParts_.clear();
  std::stable_sort(fixups_.begin(), fixups_.end(),
                   [](const DirectoryFixup& a, const DirectoryFixup& b) {
                     return a.parts.size() > b.parts.size();
                   });
  for (const DirectoryFixup& fixup : fixups_) {
    int fd = openDirectory(fixup.parts, fixup.parts.size(), false);
    if (::fchmod(fd, fixup.mode) != 0) {
      pkartThrowSystemError("cannot set the mode of '" + joined(fixup.parts, fixup.parts.size()) +
                            "'");
    }
    if (fixup.hasTime) {
      timespec times[2] = {fixup.mtime, fixup.mtime};
      if (::futimens(fd, times) != 0) {
        pkartThrowSystemError("cannot set the time of '" +
                              joined(fixup.parts, fixup.parts.size()) + "'");
      }
    }
    cachedDir_.reset();
  }
  fixups_.clear();
}
