// Pieces of a test run in forked child processes: for behaviour across
// processes (locks), and for process-wide state that must start fresh.
#ifndef ZAN_TESTS_SUPPORT_CHILD_PROCESS_H
#define ZAN_TESTS_SUPPORT_CHILD_PROCESS_H

#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace zantest {

// The exit code of a forked child whose body threw, whichever way it was
// started.
inline constexpr int kChildThrew = 99;

// Runs `body` in a forked child, which ends with body's result as its exit
// code (kChildThrew for an exception).  Buffered output is flushed first, so
// that the child does not write it again.
template <class F>
pid_t runChild(F body) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    int code = kChildThrew;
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

struct ChildResult {
  bool exitedNormally = false;
  int exitCode = -1;
  std::string report;  // what the body returned; empty when all went well
};

// Forks; the child runs body and hands the text it returns back through a
// pipe, ending with code 0.  A body that throws ends the child with
// kChildThrew and the exception's text as its report.
inline ChildResult runInChild(const std::function<std::string()>& body) {
  ChildResult result;
  int fds[2];
  if (::pipe(fds) != 0) return result;
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return result;
  }
  if (pid == 0) {
    ::close(fds[0]);
    std::string report;
    int code = 0;
    try {
      report = body();
    } catch (const std::exception& e) {
      report = std::string("child threw: ") + e.what();
      code = kChildThrew;
    } catch (...) {
      report = "child threw";
      code = kChildThrew;
    }
    for (std::size_t done = 0; done < report.size();) {
      const ssize_t n = ::write(fds[1], report.data() + done, report.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(code);
  }
  ::close(fds[1]);
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) result.report.append(buffer, n);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.exitedNormally = WIFEXITED(status);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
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

}  // namespace zantest

#endif
