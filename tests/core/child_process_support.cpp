#include "child_process.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>

ChildResult runInChild(const std::function<std::string()>& body) {
  ChildResult result;
  int fds[2];
  if (pipe(fds) != 0) return result;
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return result;
  }
  if (pid == 0) {
    close(fds[0]);
    int code = 0;
    std::string report;
    try {
      report = body();
    } catch (const std::exception& e) {
      report = std::string("child threw: ") + e.what();
      code = 2;
    }
    for (size_t done = 0; done < report.size();) {
      ssize_t n = write(fds[1], report.data() + done, report.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    _exit(code);
  }
  close(fds[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) result.report.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitedNormally = WIFEXITED(status);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

OutputCapture::OutputCapture() {
  std::fflush(nullptr);
  fd_ = memfd_create("captured_output", 0);
  dup2(fd_, STDOUT_FILENO);
  dup2(fd_, STDERR_FILENO);
}

OutputCapture::~OutputCapture() { close(fd_); }

std::string OutputCapture::take() {
  std::fflush(nullptr);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = pread(fd_, buffer, sizeof buffer, offset_)) > 0; offset_ += n) {
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}
