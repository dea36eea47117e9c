// A program run as a child process with pipes to its standard input and
// output, for tests that talk to it line by line while it runs.
#ifndef ZAN_TESTS_SUPPORT_PIPED_PROGRAM_H
#define ZAN_TESTS_SUPPORT_PIPED_PROGRAM_H

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace zantest {

class PipedProgram {
 public:
  // `argv[0]` is the program's path; its standard error goes to `errFile`
  // when one is given, else stays this process's.
  explicit PipedProgram(std::vector<std::string> argv, const EnvChanges& changes = {},
                        const std::string& errFile = "") {
    int toChild[2], fromChild[2];
    if (::pipe2(toChild, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
      ::close(toChild[0]);
      ::close(toChild[1]);
      throw std::runtime_error("pipe failed");
    }
    std::vector<std::string> env = detail::changedEnvironment(changes);
    std::vector<char*> argp = detail::pointers(argv);
    std::vector<char*> envp = detail::pointers(env);
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(toChild[0], STDIN_FILENO);
      ::dup2(fromChild[1], STDOUT_FILENO);
      if (!errFile.empty()) {
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (err >= 0) ::dup2(err, STDERR_FILENO);
      }
      ::execve(argp[0], argp.data(), envp.data());
      ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
    if (pid_ < 0) throw std::runtime_error("fork failed");
  }
  // Kills a child still running.
  ~PipedProgram() {
    if (pid_ > 0) {
      kill();
      wait();
    }
    closeInput();
    if (out_ >= 0) ::close(out_);
  }
  PipedProgram(const PipedProgram&) = delete;
  PipedProgram& operator=(const PipedProgram&) = delete;

  // The next line, without its end; empty on end of file or when nothing
  // came within the time.
  std::string readLine(int timeoutMs = 30000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      const std::size_t end = pending_.find('\n');
      if (end != std::string::npos) {
        std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return line;
      }
      if (!readMore(deadline)) return "";
    }
  }
  // Everything up to end of file (or the time-out).
  std::string readRest(int timeoutMs = 60000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (readMore(deadline)) {
    }
    std::string rest;
    rest.swap(pending_);
    return rest;
  }
  // False when the child's input is closed or the write fell short.
  bool writeLine(const std::string& line) {
    const std::string text = line + "\n";
    return in_ >= 0 && ::write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }
  void closeInput() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
  }
  void kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
  }
  // The exit status, or 128 + the signal; -1 when there is no child.
  int wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    pid_t got;
    while ((got = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    if (got < 0) return -1;
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
  }

 private:
  // False on end of file, an error or the deadline.
  bool readMore(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{out_, POLLIN, 0};
      const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return false;
      char buffer[4096];
      const ssize_t n = ::read(out_, buffer, sizeof buffer);
      if (n <= 0) return false;
      pending_.append(buffer, static_cast<std::size_t>(n));
      return true;
    }
  }

  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string pending_;
};

}  // namespace zantest

#endif
