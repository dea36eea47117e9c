#include "plservices/standalone_mode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/program_run.h"

namespace {

// Runs this test program again, only the child test, with QOB_STANDALONE
// set to value (or unset when value is null); gives the child's stdout.
std::string runChild(const char* value) {
  zantest::EnvChanges env{{"QOB_STANDALONE"}, {"ZAN_STANDALONE_CHILD=1"}};
  if (value) env.add.push_back(std::string("QOB_STANDALONE=") + value);
  const zantest::ProgramRun child = zantest::runThisTest("StandaloneModeChild.Report", env);
  EXPECT_TRUE(child.started);
  EXPECT_EQ(child.exitCode, 0) << child.out;
  return child.out;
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
