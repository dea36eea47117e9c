#include "zanqob/application.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/instances/application_lifecycle.h"
#include "core/lifecycle_state.h"
#include "support/output_capture.h"
#include "plbf/app.h"
#include "plservices/install_roots.h"
#include "qob/settings.h"
#include "qob/shutdown.h"
#include "support/child_process.h"
#include "win/module_handle.h"
#include "zanqob/path_macros.h"

namespace {

using zantest::ChildResult;
using zantest::runInChild;

enum class Op { Init, InitBadCount, InitNullOption, Ensure, Term, Inhibit, Uninhibit };

const char* opName(Op op) {
  switch (op) {
    case Op::Init: return "init";
    case Op::InitBadCount: return "init(count 2^31)";
    case Op::InitNullOption: return "init({\"-x\", null})";
    case Op::Ensure: return "ensure";
    case Op::Term: return "terminate";
    case Op::Inhibit: return "inhibit";
    case Op::Uninhibit: return "uninhibit";
  }
  return "?";
}

// One step and what must hold right after it.  `result` is checked for the
// steps that have one; `message` must occur in what the step printed, and
// an empty one means the step printed nothing.
struct Step {
  Op op;
  bool result;
  int initCount;
  unsigned inhibitCount;
  int runtimeInhibits;  // the engine's own count of inhibitions held
  int applicationObjects;
  bool terminated;
  const char* message;
};

struct Sequence {
  const char* name;
  std::vector<Step> steps;
};

const char* kOnlyOnce = "Redundant call to QOB's global initialization";
const char* kTerminated = "zanInitializeApplication may not be called once";
const char* kTerminateInhibited = "Attempt to terminate while inhibit-shutdown is active\n";
const char* kNotInhibited = "Attempt to uninhibit shutdown when shutdown is not inhibited\n";

const std::vector<Sequence> kSequences = {
    {"InitThenTerminate",
     {{Op::Init, true, 1, 1, 1, 1, false, ""},
      {Op::Term, true, 0, 0, 0, 0, true, ""},
      {Op::Init, false, 0, 0, 0, 0, true, kTerminated},
      {Op::Ensure, false, 0, 0, 0, 0, true, kTerminated}}},
    {"TwoInitsTwoTerminations",
     {{Op::Init, true, 1, 1, 1, 1, false, ""},
      {Op::Init, false, 2, 2, 1, 1, false, kOnlyOnce},
      {Op::Term, true, 1, 1, 1, 1, false, ""},
      {Op::Term, true, 0, 0, 0, 0, true, ""}}},
    {"TerminateWithoutInit",
     {{Op::Term, true, 0, 0, 0, 0, false, ""}}},
    {"StrayTerminateKeepsTheHostsInhibition",
     {{Op::Inhibit, true, 0, 1, 1, 0, false, ""},
      {Op::Term, true, 0, 1, 1, 0, false, ""},
      {Op::Uninhibit, true, 0, 0, 0, 0, false, ""}}},
    {"HostInhibitionRefusesFinalTermination",
     {{Op::Init, true, 1, 1, 1, 1, false, ""},
      {Op::Inhibit, true, 1, 2, 1, 1, false, ""},
      {Op::Term, false, 0, 1, 1, 1, false, kTerminateInhibited},
      {Op::Uninhibit, true, 0, 0, 0, 1, false, ""},
      {Op::Term, true, 0, 0, 0, 1, false, ""},
      // A new first initialisation replaces the object left behind.
      {Op::Init, true, 1, 1, 1, 1, false, ""},
      {Op::Term, true, 0, 0, 0, 0, true, ""}}},
    {"InhibitBeforeInitIsTheHostsOwn",
     {{Op::Inhibit, true, 0, 1, 1, 0, false, ""},
      {Op::Init, true, 1, 2, 1, 1, false, ""},
      {Op::Uninhibit, true, 1, 1, 1, 1, false, ""},
      {Op::Term, true, 0, 0, 0, 0, true, ""}}},
    {"UninhibitWithoutInhibition",
     {{Op::Uninhibit, true, 0, 0, 0, 0, false, kNotInhibited},
      {Op::Init, true, 1, 1, 1, 1, false, ""},
      {Op::Uninhibit, true, 1, 0, 0, 1, false, ""},
      {Op::Uninhibit, true, 1, 0, 0, 1, false, kNotInhibited},
      {Op::Term, true, 0, 0, 0, 0, true, ""}}},
    {"OptionCountOverflowCountsNothing",
     {{Op::InitBadCount, false, 0, 0, 0, 0, false, "bad numeric conversion: positive overflow"},
      {Op::Init, true, 1, 1, 1, 1, false, ""}}},
    {"RefusedOptionsLeaveNoApplicationObject",
     {{Op::InitNullOption, false, 0, 0, 0, 0, false, "option 1 is null"},
      {Op::Init, true, 1, 1, 1, 1, false, ""}}},
    {"EnsureInitialisesOnceOnly",
     {{Op::Ensure, true, 1, 1, 1, 1, false, ""},
      {Op::Ensure, true, 1, 1, 1, 1, false, ""},
      {Op::Term, true, 0, 0, 0, 0, true, ""}}},
};

bool perform(Op op) {
  switch (op) {
    case Op::Init: return zanInitializeApplication(nullptr, 0);
    case Op::InitBadCount: {
      const char* options[] = {"-nojvm"};
      return zanInitializeApplication(options, std::size_t{1} << 31);
    }
    case Op::InitNullOption: {
      const char* options[] = {"-x", nullptr};
      return zanInitializeApplication(options, 2);
    }
    case Op::Ensure: return zanEnsureApplicationInitialized();
    case Op::Term: return zanTerminateApplication();
    case Op::Inhibit: zanInhibitShutdown(); return true;
    case Op::Uninhibit: zanUninhibitShutdown(); return true;
  }
  return false;
}

// Runs the sequence in the child and describes each step's outcome in the
// form the parent builds from the table.
std::string describe(bool result, const zanLifeCycleState& s, int runtime, int apps) {
  std::ostringstream out;
  out << "result=" << result << " init=" << s.initCount << " inhibit=" << s.inhibitCount
      << " runtime=" << runtime << " apps=" << apps << " terminated=" << s.terminated;
  return out.str();
}

std::string runSequence(const Sequence& sequence) {
  zantest::OutputCapture capture;
  std::string report;
  for (const Step& step : sequence.steps) {
    bool result = perform(step.op);
    std::string printed = capture.take();
    report += describe(result, zanGetLifeCycleState(), qob_shutdown_inhibit_count(),
                       bf::app::init::liveCount());
    report += " initialized=" + std::to_string(zanIsQOBInitialized());
    bool messageOk = *step.message ? printed.find(step.message) != std::string::npos
                                   : printed.empty();
    report += messageOk ? " message=ok\n" : " message=[" + printed + "]\n";
  }
  return report;
}

std::string expected(const Sequence& sequence) {
  std::string report;
  for (const Step& s : sequence.steps) {
    zanLifeCycleState state{s.initCount, s.inhibitCount, s.terminated, false};
    report += describe(s.result, state, s.runtimeInhibits, s.applicationObjects);
    report += " initialized=" + std::to_string(s.initCount > 0) + " message=ok\n";
  }
  return report;
}

void PrintTo(const Sequence& sequence, std::ostream* out) { *out << sequence.name; }

class LifeCycleSequence : public ::testing::TestWithParam<Sequence> {};

TEST_P(LifeCycleSequence, InAFreshProcess) {
  const Sequence& sequence = GetParam();
  ChildResult child = runInChild([&] { return runSequence(sequence); });
  ASSERT_TRUE(child.exitedNormally);
  EXPECT_EQ(child.exitCode, 0) << child.report;
  std::istringstream got(child.report), want(expected(sequence));
  std::string gotLine, wantLine;
  for (const Step& step : sequence.steps) {
    std::getline(got, gotLine);
    std::getline(want, wantLine);
    EXPECT_EQ(gotLine, wantLine) << "after " << opName(step.op);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LifeCycleSequence, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ApplicationLifeCycle, FirstInitialisationSetsUpTheRuntime) {
  ChildResult child = runInChild([] {
    std::ostringstream out;
    const char* options[] = {"-nodisplay", "-logfile", "session.log"};
    out << zanInitializeApplication(options, 3) << "\n";
    qob::startup_settings s = qob::get_startup_settings();
    out << s.runtime_variant << " " << (s.module == GetModuleHandleA(nullptr)) << " "
        << s.jqa_support_level << " " << s.toolboxcache_disabled << " " << s.use_jit << " "
        << s.use_accel << " " << s.commandline_calls << "\n";
    out << zanIsNoDisplaySet() << " " << zanGetLogFileName() << "\n";
    const char* dir = zanRuntimePathMacros::getInstance()->get("$RUNTIMELIBDIR");
    out << (dir && std::string(dir) == srGetBinArchDir()) << "\n";
    return out.str();
  });
  EXPECT_EQ(child.report, "1\n3 1 5 1 1 1 1\n1 session.log\n1\n");
}

TEST(ApplicationLifeCycle, NoOptionsAreAppliedWithoutACount) {
  for (bool withArray : {false, true}) {
    ChildResult child = runInChild([&] {
      const char* options[] = {"-nodisplay"};
      bool ok = zanInitializeApplication(withArray ? options : nullptr, 0);
      return std::to_string(ok) + " " + std::to_string(qob::get_startup_settings().commandline_calls) +
             " " + std::to_string(zanIsNoDisplaySet());
    });
    EXPECT_EQ(child.report, "1 0 0") << "array given: " << withArray;
  }
}

TEST(ApplicationLifeCycle, RuntimeLibDirMacroThatNamesADirectoryIsKept) {
  ChildResult child = runInChild([] {
    zanAddPathMacro("$RUNTIMELIBDIR", "/");
    bool ok = zanInitializeApplication(nullptr, 0);
    return std::to_string(ok) + " " + zanGetPathMacro("$RUNTIMELIBDIR");
  });
  EXPECT_EQ(child.report, "1 /");
}

TEST(ApplicationLifeCycle, InstanceCountIsAtomicAcrossThreads) {
  ChildResult child = runInChild([] {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
      threads.emplace_back([] {
        for (int i = 0; i < 10000; ++i) {
          zanIncrementInstanceCount();
          zanDecrementInstanceCount();
        }
      });
    }
    for (auto& t : threads) t.join();
    return std::to_string(zanIncrementInstanceCount());
  });
  EXPECT_EQ(child.report, "1");
}

TEST(ApplicationLifeCycle, ExitCodeIsRecorded) {
  zanSetExitCode(-1);
  EXPECT_EQ(zanGetExitCode(), -1);
  zanSetExitCode(0);
  EXPECT_EQ(zanGetExitCode(), 0);
}

}  // namespace
