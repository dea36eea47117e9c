// Test helpers shared by the path and file-service tests: a fresh temporary
// folder removed at the end, small file builders, and child processes with
// pipes for cross-process tests.
#ifndef ZAN_TESTS_PATHS_TEMP_DIR_H
#define ZAN_TESTS_PATHS_TEMP_DIR_H

#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace zantest {

inline std::string toSys(std::string posix) {
  std::replace(posix.begin(), posix.end(), '/', '\\');
  return posix;
}

// A mkdtemp folder, removed with everything below it (write permissions
// given back first) when the object ends.
class TempDir {
 public:
  TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zanpaths-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_directory(ec) && !it->is_symlink(ec)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
      }
    }
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // POSIX form.
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }
  // The same in the system's form (backslash separators).
  std::string sys(const std::string& relative = "") const {
    return toSys(relative.empty() ? path_ : path_ + "/" + relative);
  }

 private:
  std::string path_;
};

inline void writeFile(const std::string& posixPath, const std::string& content) {
  std::filesystem::create_directories(std::filesystem::path(posixPath).parent_path());
  std::ofstream out(posixPath, std::ios::binary);
  out << content;
}

inline std::string readFile(const std::string& posixPath) {
  std::ifstream in(posixPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool exists(const std::string& posixPath) {
  struct stat st {};
  return ::lstat(posixPath.c_str(), &st) == 0;
}

// One-way byte channel between a parent and a forked child.
class Pipe {
 public:
  Pipe() {
    if (::pipe(fds_) != 0) throw std::runtime_error("pipe failed");
  }
  ~Pipe() {
    for (int fd : fds_) {
      if (fd >= 0) ::close(fd);
    }
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  void send(char c) { (void)!::write(fds_[1], &c, 1); }
  // The next byte, or 0 when none comes within `ms` milliseconds.
  char receive(int ms) {
    pollfd p{fds_[0], POLLIN, 0};
    if (::poll(&p, 1, ms) != 1) return 0;
    char c = 0;
    return ::read(fds_[0], &c, 1) == 1 ? c : 0;
  }

 private:
  int fds_[2];
};

// Runs `body` in a forked child, which ends with body's result as its exit
// code (99 for an exception).  Only async-safe work belongs in the body.
template <class F>
pid_t runChild(F body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int code = 99;
    try {
      code = body();
    } catch (...) {
    }
    ::_exit(code);
  }
  return pid;
}

// The child's exit code, or -1 when it did not exit normally.
inline int waitChild(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zantest

#endif
