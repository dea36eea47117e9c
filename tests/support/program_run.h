// Runs a program (often this test program again, for one test) as a child
// process with a changed environment, and collects what it writes.
#ifndef ZAN_TESTS_SUPPORT_PROGRAM_RUN_H
#define ZAN_TESTS_SUPPORT_PROGRAM_RUN_H

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace zantest {

struct ProgramRun {
  bool started = false;
  int exitCode = -1;  // -1 when it did not start or did not exit normally
  std::string out;    // standard output
  std::string err;    // standard error
};

// Changes to this process's environment for the child: the variables named
// in `remove` go, then the "NAME=value" texts of `add` are added.
struct EnvChanges {
  std::vector<std::string> remove;
  std::vector<std::string> add;
};

// Changes that give each "NAME=value" of `settings` its variable, in place
// of any value it had.
inline EnvChanges settingVariables(const std::vector<std::string>& settings) {
  EnvChanges changes;
  for (const std::string& s : settings) changes.remove.push_back(s.substr(0, s.find('=')));
  changes.add = settings;
  return changes;
}

namespace detail {

inline std::vector<std::string> changedEnvironment(const EnvChanges& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool removed = false;
    for (const std::string& name : changes.remove) removed |= entry.rfind(name + "=", 0) == 0;
    if (!removed) env.push_back(entry);
  }
  env.insert(env.end(), changes.add.begin(), changes.add.end());
  return env;
}

inline std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> list;
  for (std::string& t : texts) list.push_back(t.data());
  list.push_back(nullptr);
  return list;
}

// Reads both pipes to their ends together, so that a child filling one
// cannot stall while the other is read.
inline void drainBoth(int outFd, int errFd, std::string& out, std::string& err) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* into[2] = {&out, &err};
  int open = 2;
  while (open > 0 && ::poll(fds, 2, -1) > 0) {
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        into[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

}  // namespace detail

// `argv[0]` is the program's path.
inline ProgramRun runProgram(std::vector<std::string> argv, const EnvChanges& changes = {}) {
  ProgramRun run;
  std::vector<std::string> env = detail::changedEnvironment(changes);
  std::vector<char*> argp = detail::pointers(argv);
  std::vector<char*> envp = detail::pointers(env);
  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return run;
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  std::fflush(nullptr);
  pid_t pid = 0;
  run.started = ::posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  if (run.started) detail::drainBoth(out[0], err[0], run.out, run.err);
  ::close(out[0]);
  ::close(err[0]);
  int status = 0;
  if (run.started && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    run.exitCode = WEXITSTATUS(status);
  }
  return run;
}

// One test of this test program, in a process of its own.
inline ProgramRun runThisTest(const std::string& test, const EnvChanges& changes = {}) {
  return runProgram({"/proc/self/exe", "--gtest_filter=" + test}, changes);
}

}  // namespace zantest

#endif
