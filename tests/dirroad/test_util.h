// Helpers of the directory-road and reader tests: a fresh temporary folder
// removed at the end, small file builders, captured standard error, child
// processes and environment settings undone at the end.
#ifndef ZAN_TESTS_DIRROAD_TEST_UTIL_H
#define ZAN_TESTS_DIRROAD_TEST_UTIL_H

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

namespace dirroad {

inline std::string toSys(std::string posix) {
  std::replace(posix.begin(), posix.end(), '/', '\\');
  return posix;
}

class TempDir {
 public:
  TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/dirroad-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_directory(ec) && !it->is_symlink(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }
  // In the system's form (backslash separators).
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

// Sets (or with nullopt unsets) a variable until the end of the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// Changes the current directory until the end of the scope.
class ScopedCwd {
 public:
  explicit ScopedCwd(const std::string& dir) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~ScopedCwd() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
  }
  ScopedCwd(const ScopedCwd&) = delete;
  ScopedCwd& operator=(const ScopedCwd&) = delete;

 private:
  std::filesystem::path old_;
};

// Runs body in a forked child whose exit code is body's result (99 for an
// exception).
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

// The child's exit code; -1 when it did not exit normally.
inline int waitChild(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs body without root's right to read everything: in a child that has
// become the unprivileged user when the tests run as root, in this process
// otherwise.  The result is body's.
template <class F>
int runUnprivileged(F body) {
  if (::geteuid() != 0) return body();
  return waitChild(runChild([&] {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) return 98;
    return body();
  }));
}

}  // namespace dirroad

#endif
