#include "zanqob/main.h"

#include <gtest/gtest.h>

#include <string>

#include "core/instances/application_lifecycle.h"
#include "core/engine_instance_fixture.h"
#include "jqa/thread_attachment.h"
#include "plservices/java_mode.h"
#include "plservices/standalone_mode.h"
#include "ry/ry.h"

namespace {

std::string seenArgs;
int seenCount = -1;
long attachmentsDuringCall = -1;

// A main function that notes its arguments: one text per input.
void recordingMain(int nlhs, ryArray* plhs[], int nrhs, const ryArray* prhs[]) {
  seenCount = nrhs;
  seenArgs.clear();
  for (int i = 0; i < nrhs; ++i) seenArgs += "[" + textOf(prhs[i]) + "]";
  attachmentsDuringCall = qljLiveAttachmentCount();
  for (int k = 0; k < (nlhs > 0 ? nlhs : 1); ++k) plhs[k] = ryCreateString("an output");
}

class MainRunner : public InstanceTest {
 protected:
  void SetUp() override {
    InstanceTest::SetUp();
    seenArgs.clear();
    seenCount = -1;
    write("fails.q", "function main(varargin)\nerror('main:failed', 'the main function failed');\n");
    q = make();
    ASSERT_TRUE(qobRegisterExternalFunction(q, "recording", recordingMain));
  }
  void TearDown() override {
    srSetJavaUseJVM(false);
    InstanceTest::TearDown();
  }
  qobInstance* q = nullptr;
};

TEST_F(MainRunner, ArgumentsAfterTheProgramNameBecomeTexts) {
  const char* argv[] = {"prog", "one", nullptr, "three"};
  EXPECT_EQ(zanMain(q, 4, argv, "recording", 0), 0);
  EXPECT_EQ(seenCount, 3);
  EXPECT_EQ(seenArgs, "[one][][three]");
  EXPECT_EQ(zanGetExitCode(), 0);
}

TEST_F(MainRunner, ScriptMainFunctionRuns) {
  write("greet.q", "function greet(name, punctuation)\nfprintf('hello %s%s\\n', name, punctuation);\n");
  const char* argv[] = {"prog", "world", "!"};
  EXPECT_EQ(zanMain(q, 3, argv, "greet", 0), 0);
  EXPECT_EQ(printed, "hello world!\n");
}

TEST_F(MainRunner, NoArgumentsBeyondTheProgramName) {
  const char* argv[] = {"prog"};
  for (int argc : {1, 0, -2}) {
    seenCount = -1;
    EXPECT_EQ(zanMain(q, argc, argv, "recording", 1), 0) << argc;
    EXPECT_EQ(seenCount, 0) << argc;
  }
}

TEST_F(MainRunner, NullArgumentVectorIsRefused) {
  EXPECT_EQ(zanMain(q, 3, nullptr, "recording", 0), -1);
  EXPECT_EQ(seenCount, -1) << "the main function was not called";
  EXPECT_EQ(zanGetExitCode(), -1);
}

TEST_F(MainRunner, FailureIsPrintedOnTheErrorStreamWhenAnInstanceIsGiven) {
  const char* argv[] = {"prog", "x"};
  EXPECT_EQ(zanMain(q, 2, argv, "fails", 0), -1);
  EXPECT_EQ(zanGetExitCode(), -1);
  EXPECT_EQ(errors, "the main function failed\n");
  EXPECT_TRUE(printed.empty()) << printed;
  errors.clear();
  EXPECT_EQ(zanMain(nullptr, 2, argv, "fails", 0), -1);
  EXPECT_TRUE(errors.empty()) << "the active instance is used silently";
  EXPECT_EQ(zanMain(q, 2, argv, "recording", 0), 0);
  EXPECT_EQ(zanGetExitCode(), 0);
}

TEST_F(MainRunner, NoInstanceAtAllGivesMinusOneSilently) {
  detach(q);
  q = nullptr;
  const char* argv[] = {"prog", "x"};
  EXPECT_EQ(zanMain(nullptr, 2, argv, "recording", 2), -1);
  EXPECT_EQ(zanGetExitCode(), -1);
  EXPECT_TRUE(errors.empty() && printed.empty());
}

TEST_F(MainRunner, JavaThreadIsAttachedOnlyForTheCleanUp) {
  srSetJavaUseJVM(true);
  const long before = qljLiveAttachmentCount();
  const char* argv[] = {"prog", "x"};
  EXPECT_EQ(zanMain(q, 2, argv, "recording", 2), 0);
  EXPECT_EQ(attachmentsDuringCall, before) << "not attached during the call";
  EXPECT_EQ(qljLiveAttachmentCount(), before) << "detached before returning";
}

TEST_F(MainRunner, FailedAttachmentGivesMinusOneAndFreesEverything) {
  srSetJavaUseJVM(true);
  qljFailNextAttachment();
  const char* argv[] = {"prog", "a", "b"};
  EXPECT_EQ(zanMain(q, 3, argv, "recording", 3), -1);
  EXPECT_EQ(zanGetExitCode(), -1);
  EXPECT_EQ(qljLiveAttachmentCount(), 0);
  // Inputs and outputs already made are destroyed: the fixture checks.
}

int hostMain(int argc, const char** argv) { return argc * 10 + (argv ? 1 : 0); }

TEST(HostMain, RunsTheRoutineAndReturnsItsResult) {
  const char* argv[] = {"prog", "x"};
  EXPECT_EQ(zanRunMain(hostMain, 2, argv), 21);
  EXPECT_EQ(zanRunMain(nullptr, 2, argv), -1);
  EXPECT_EQ(zanIsStandaloneMode(), srIsStandaloneMode());
}

}  // namespace
