// Ending instances: the handle checks, and the reports of the last
// instance on figures and classes still alive.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/instances/instance_creation.h"
#include "instances/component_instance_fixture.h"
#include "objdict/object_dictionary.h"
#include "qob/figures.h"
#include "zanqob/component_instance.h"
#include "zanqob/messages.h"

namespace {

using itest::Instance;

class Termination : public ::testing::Test {
 protected:
  void SetUp() override {
    itest::clearWriters();
    qob_kill_all_figures();
  }
  void TearDown() override {
    qob_kill_all_figures();
    ODApplicationManager::clear();
  }

  void start(Instance& q, const zanPrintFunction& print = itest::capturePrint) {
    zan_component_data record{};
    record.component_uuid = const_cast<char*>("termination");
    ASSERT_TRUE(zanCreateQOBInstance(reinterpret_cast<qobInstance**>(q.out()), &record, false, 0,
                                     0, itest::captureError, print,
                                     fsPathString(zantest::toSys(scratch_.path())),
                                     fsPathString("\\pref")));
  }

  zantest::TempDir scratch_;
};

TEST_F(Termination, HandleChecks) {
  bool ended = true;
  const std::string printed = itest::captureOutput([&] { ended = zanTerminateInstance(nullptr); });
  EXPECT_FALSE(ended);
  EXPECT_NE(printed.find("Terminating QOB: Invalid QOB handle"), std::string::npos);
  void* none = nullptr;
  EXPECT_TRUE(zanTerminateInstance(&none));
  EXPECT_TRUE(zanTerminateInstance(&none));
}

TEST_F(Termination, OnlyTheLastInstanceReportsFigures) {
  Instance first;
  Instance last;
  start(first);
  start(last);
  ASSERT_TRUE(last.get()->EvalString("figure; figure('visible', 'off'); figure('visible', 'off');"));
  itest::clearWriters();
  ASSERT_TRUE(first.terminate());
  EXPECT_EQ(itest::gPrinted, "");
  ASSERT_TRUE(last.terminate());
  EXPECT_NE(itest::gPrinted.find("2 invisible figure(s) exist"), std::string::npos);
  EXPECT_NE(itest::gPrinted.find("1 visible figure(s) exist"), std::string::npos);
  EXPECT_EQ(last.raw(), nullptr);
}

TEST_F(Termination, ASwitchedOffReportIsNotWritten) {
  zanDisableWarning("QOB:VisbleFiguresAtExit");
  Instance q;
  start(q);
  ASSERT_TRUE(q.get()->EvalString("figure; figure('visible', 'off');"));
  itest::clearWriters();
  ASSERT_TRUE(q.terminate());
  zanEnableWarning("QOB:VisbleFiguresAtExit");
  EXPECT_NE(itest::gPrinted.find("1 invisible figure(s) exist"), std::string::npos);
  EXPECT_EQ(itest::gPrinted.find("1 visible figure(s) exist"), std::string::npos);
}

TEST_F(Termination, ClassesWithLiveObjectsAreReported) {
  ODApplication* app = ODApplicationManager::addApplication("shapes");
  app->addLocalClass("Circle")->objectCreated();
  app->addLocalClass("Square");  // no live objects
  ODClass* builtin = app->addLocalClass("Builtin");
  builtin->setBuiltin(true);
  builtin->objectCreated();
  ODApplicationManager::addPlaceholder();
  Instance q;
  start(q);
  itest::clearWriters();
  ASSERT_TRUE(q.terminate());
  EXPECT_NE(itest::gPrinted.find("'Circle'"), std::string::npos);
  EXPECT_EQ(itest::gPrinted.find("Square"), std::string::npos);
  EXPECT_EQ(itest::gPrinted.find("Builtin"), std::string::npos);
}

// A report that cannot be written does not leave the instance half ended.
TEST_F(Termination, AReportWhoseWriterThrowsStillEndsTheInstance) {
  Instance q;
  start(q, [](const char*) -> int { throw std::runtime_error("host writer broke"); });
  ASSERT_TRUE(q.get()->EvalString("figure('visible', 'off');"));
  EXPECT_TRUE(q.terminate());
  EXPECT_EQ(q.raw(), nullptr);
  EXPECT_EQ(qobInstance::GetQOB(), nullptr);
}

}  // namespace
