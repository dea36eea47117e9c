#include "win/registry_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "win/last_error.h"
#include "win/registry_hooks.h"
#include "win/registry_lock.h"
#include "win/registry_text.h"

namespace {

const char* nonEmpty(const char* value) { return value && *value ? value : nullptr; }

LONG codeOf(int err, const std::string& path) {
  return static_cast<LONG>(winErrorFromErrno(err, path.c_str()));
}

std::string parentOf(const std::string& file) {
  const auto slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : file.substr(0, slash);
}

std::string baseOf(const std::string& file) {
  const auto slash = file.rfind('/');
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

// Makes a missing folder and its missing parents, each 0700.
bool makeFolders(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const std::string parent = parentOf(path);
  if (parent != path && !makeFolders(parent)) return false;
  return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

LONG checkPrivateFolder(const std::string& folder) {
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) return codeOf(errno, folder);
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

bool readAll(int fd, std::string& text) {
  text.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

bool writeAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string uniqueSuffix() {
  unsigned char bytes[8] = {};
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != sizeof bytes) {
    const auto now = static_cast<unsigned long long>(::time(nullptr));
    std::memcpy(bytes, &now, sizeof bytes);
  }
  static const char digits[] = "0123456789abcdef";
  std::string out = std::to_string(::getpid()) + "-";
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 0xF];
  }
  return out;
}

// Temporary files of writers that died: only a writer, under the exclusive
// lock, makes them, so none is still being written.
void clearTemporaries(const std::string& folder, const std::string& prefix) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (dirent* entry = ::readdir(dir)) {
    if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) {
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
  }
  ::closedir(dir);
}

void syncFolder(const std::string& folder) {
  const winUniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

}  // namespace

LONG winRegistryFile(bool make, std::string& file) {
  if (const char* named = nonEmpty(std::getenv("QOB_REGISTRY_FILE"))) {
    file = named;
    return ERROR_SUCCESS;
  }
  std::string base;
  if (const char* data = nonEmpty(std::getenv("XDG_DATA_HOME")); data && data[0] == '/') {
    base = data;
  } else if (const char* home = nonEmpty(std::getenv("HOME"))) {
    base = std::string(home) + "/.local/share";
  } else {
    return ERROR_PATH_NOT_FOUND;
  }
  const std::string folder = base + "/zanqob";
  if (make && !makeFolders(folder)) return codeOf(errno, folder);
  if (make || ::access(folder.c_str(), F_OK) == 0) {
    const LONG checked = checkPrivateFolder(folder);
    if (checked != ERROR_SUCCESS) return checked;
  }
  file = folder + "/registry";
  return ERROR_SUCCESS;
}

winRegistryStore::~winRegistryStore() { forget(); }

void winRegistryStore::forget() {
  fd_.reset();
  file_.clear();
  missing_ = bad_ = false;
  tree_.reset();
}

LONG winRegistryStore::refresh(const std::string& file) {
  winUniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) {
    const int err = errno;
    if (err != ENOENT) return codeOf(err, file);
    if (file_ != file || !missing_) {
      forget();
      file_ = file;
      missing_ = true;
      tree_ = std::make_unique<winRegistryTree>();
    }
    return ERROR_SUCCESS;
  }
  struct stat now {}, known {};
  if (::fstat(fd.get(), &now) != 0) return codeOf(errno, file);
  if (file_ == file && fd_.valid() && ::fstat(fd_.get(), &known) == 0 &&
      known.st_dev == now.st_dev && known.st_ino == now.st_ino) {
    return bad_ ? static_cast<LONG>(ERROR_BADDB) : ERROR_SUCCESS;
  }
  std::string text;
  const bool read = readAll(fd.get(), text);
  const int err = errno;
  forget();
  if (!read) return codeOf(err, file);
  file_ = file;
  fd_ = std::move(fd);
  tree_ = winParseRegistry(text);
  bad_ = !tree_;
  return bad_ ? static_cast<LONG>(ERROR_BADDB) : ERROR_SUCCESS;
}

LONG winRegistryStore::commit(const std::string& file) {
  const std::string folder = parentOf(file);
  const std::string prefix = baseOf(file) + ".tmp-";
  clearTemporaries(folder, prefix);
  const std::string temp = folder + "/" + prefix + uniqueSuffix();
  winUniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!fd.valid()) return codeOf(errno, temp);
  const bool written = writeAll(fd.get(), winFormatRegistry(*tree_)) && ::fsync(fd.get()) == 0;
  int err = errno;
  fd.reset();
  if (written) {
    winRegistryPauseWriter();
    if (::rename(temp.c_str(), file.c_str()) == 0) {
      syncFolder(folder);
      // Our own write need not be read back: keep the new file's identity.
      winUniqueFd now(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
      if (now.valid()) {
        fd_ = std::move(now);
        missing_ = false;
        return ERROR_SUCCESS;
      }
      forget();
      return ERROR_SUCCESS;
    }
    err = errno;
  }
  ::unlink(temp.c_str());
  return codeOf(err, file);
}

LONG winRegistryStore::run(bool write, const Work& work) {
  std::string file;
  LONG result = winRegistryFile(write, file);
  if (result != ERROR_SUCCESS) return result;
  winRegistryLock lock(file + ".lock",
                       write ? winRegistryLock::Mode::exclusive : winRegistryLock::Mode::shared);
  if (!lock.held()) {
    // Nothing to read in a folder that does not exist; the file's rename
    // keeps every read whole even without the lock.
    const int err = errno;
    if (write || (err != ENOENT && err != EACCES && err != EROFS)) return codeOf(err, file);
  }
  result = refresh(file);
  if (result != ERROR_SUCCESS) return result;
  bool changed = false;
  result = work(*tree_, changed);
  if (!changed) return result;
  const LONG committed = result == ERROR_SUCCESS ? commit(file) : result;
  if (committed != ERROR_SUCCESS) forget();
  return committed;
}
