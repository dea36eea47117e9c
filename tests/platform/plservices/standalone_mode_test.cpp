#include "plservices/standalone_mode.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs this test program again, only the child test, with QOB_STANDALONE
// set to value (or unset when value is null); gives the child's stdout.
std::string runChild(const char* value) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "QOB_STANDALONE=", 15) != 0) env.emplace_back(*e);
  env.emplace_back("ZAN_STANDALONE_CHILD=1");
  if (value) env.emplace_back(std::string("QOB_STANDALONE=") + value);
  std::vector<char*> envp;
  for (std::string& s : env) envp.push_back(&s[0]);
  envp.push_back(nullptr);
  std::string filter = "--gtest_filter=StandaloneModeChild.Report";
  char exe[] = "/proc/self/exe";
  char* argv[] = {exe, &filter[0], nullptr};

  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, exe, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  EXPECT_EQ(rc, 0);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  return out;
}

TEST(StandaloneModeChild, Report) {
  if (!std::getenv("ZAN_STANDALONE_CHILD")) GTEST_SKIP() << "runs only as a child";
  bool first = srIsStandaloneMode();
  // The answer was fixed by the first question.
  setenv("QOB_STANDALONE", first ? "0" : "1", 1);
  std::printf("mode=%d after=%d\n", first ? 1 : 0, srIsStandaloneMode() ? 1 : 0);
  std::fflush(stdout);
}

TEST(StandaloneMode, OnOnlyWhenTheVariableIsOne) {
  struct Case {
    const char* value;
    const char* expected;
  } cases[] = {
      {nullptr, "mode=0 after=0"}, {"1", "mode=1 after=1"}, {"0", "mode=0 after=0"},
      {"", "mode=0 after=0"},      {"11", "mode=0 after=0"}, {"yes", "mode=0 after=0"},
  };
  for (const Case& c : cases)
    EXPECT_NE(runChild(c.value).find(c.expected), std::string::npos)
        << (c.value ? c.value : "(unset)");
}

}  // namespace
