// The set-up core: the locator run once under the lock, the host's writers
// lent to the archive runtime only for the call, the extracted component
// kept as the instance's data, and no instance left behind on failure.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "archive/extracted_component.h"
#include "core/instances/instance_setup.h"
#include "instances/component_instance_fixture.h"
#include "pkart/handlers.h"
#include "qob/instance_data.h"
#include "zanqob/extraction_errors.h"

namespace {

using itest::Instance;

class InstanceSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    itest::clearWriters();
    spec_.uuid = itest::freshUuid("setup");
    spec_.files["answer.q"] = "function y = answer\ny = 42;\n";
    // The component's folder as an extraction would leave it.
    zantest::writeFile(componentDir() + "/" + spec_.uuid + "/answer.q", spec_.files["answer.q"]);
    record_ = makeRecord({spec_.uuid}, nullptr);
  }

  std::string componentDir() const { return scratch_ / "component"; }

  itest::RecordPtr makeRecord(const std::vector<std::string>& search, const char* libPath) {
    std::vector<const char*> paths;
    for (const std::string& p : search) paths.push_back(p.c_str());
    const char* libs[] = {libPath};
    return itest::RecordPtr(zanCreateComponentData(
        "p", "setup", nullptr, "s", paths.data(), paths.size(), nullptr, 0,
        libPath ? libs : nullptr, libPath ? 1 : 0, nullptr, 0, nullptr, 0, spec_.uuid.c_str(),
        nullptr, nullptr, 0));
  }

  // A locator over the folder that notes when its component is released and
  // writes to both of the archive runtime's handlers while it runs.
  zanComponentLocator locator() {
    return [this] {
      pkartWriteError("archive runtime error");
      pkartWriteOutput("archive runtime output");
      return std::make_shared<zanExtractedComponent>(
          fsPathString(zantest::toSys(componentDir())), fsPathString(zantest::toSys(componentDir())),
          spec_.uuid.c_str(), 0, [this] { ++released_; }, false);
    };
  }

  bool setUp(void** handle, const zan_component_data* record, zanComponentLocator where,
             zanOutputWriter error = itest::captureError,
             zanOutputWriter print = itest::capturePrint) {
    const zanOutputHandler_struct e = zanMakeOutputHandler(error);
    const zanOutputHandler_struct p = zanMakeOutputHandler(print);
    return zanInitializeComponentInstanceCore(reinterpret_cast<qobInstance**>(handle), record,
                                              std::move(where), false, 0, 0, &e, &p);
  }

  // After the call, the archive runtime's handlers write nowhere.
  void expectArchiveRuntimeSilenced() {
    itest::clearWriters();
    const std::string printed = itest::captureOutput([] {
      pkartWriteError("late error");
      pkartWriteOutput("late output");
    });
    EXPECT_EQ(printed, "");
    EXPECT_EQ(itest::gErrors + itest::gPrinted, "");
  }

  zantest::TempDir scratch_;
  itest::ComponentSpec spec_;
  itest::RecordPtr record_;
  int released_ = 0;
};

TEST_F(InstanceSetup, TheComponentLivesAsTheInstancesDataUntilTermination) {
  Instance q;
  ASSERT_TRUE(setUp(q.out(), record_.get(), locator()));
  std::any kept;
  ASSERT_TRUE(qob_get_instance_data(q.get(), qobInstanceDataKey("QOBComponentCacheReference"), kept));
  EXPECT_EQ(std::any_cast<std::shared_ptr<zanExtractedComponent>>(kept)->key(), spec_.uuid);
  kept.reset();
  EXPECT_EQ(released_, 0);
  ASSERT_TRUE(q.terminate());
  EXPECT_EQ(released_, 1);
}

TEST_F(InstanceSetup, TheArchiveRuntimeUsesTheHostsWritersOnlyDuringTheCall) {
  Instance q;
  ASSERT_TRUE(setUp(q.out(), record_.get(), locator()));
  EXPECT_EQ(itest::gErrors, "archive runtime error");
  EXPECT_EQ(itest::gPrinted, "archive runtime output");
  expectArchiveRuntimeSilenced();
}

TEST_F(InstanceSetup, LocatorFailuresLeaveTheHandleAsTheHostGaveIt) {
  const std::function<std::shared_ptr<zanExtractedComponent>()> failures[] = {
      [] () -> std::shared_ptr<zanExtractedComponent> { throw zanCacheExtractionError(); },
      [] () -> std::shared_ptr<zanExtractedComponent> { throw zanDirectoryExtractionError(); },
  };
  for (const auto& failing : failures) {
    int sentinel = 0;
    void* handle = &sentinel;
    EXPECT_FALSE(setUp(&handle, record_.get(), failing));
    EXPECT_EQ(handle, &sentinel);
    expectArchiveRuntimeSilenced();
  }
}

TEST_F(InstanceSetup, OtherExceptionsPassToTheInitialiserWithTheRuntimeSilenced) {
  void* handle = nullptr;
  EXPECT_THROW(setUp(&handle, record_.get(),
                     [] () -> std::shared_ptr<zanExtractedComponent> {
                       throw std::runtime_error("host's own");
                     }),
               std::runtime_error);
  expectArchiveRuntimeSilenced();
  EXPECT_THROW(setUp(&handle, record_.get(), zanComponentLocator()), std::bad_function_call);
  EXPECT_EQ(handle, nullptr);
}

TEST_F(InstanceSetup, ACreationFailureReleasesTheComponentAndLeavesANullHandle) {
  // A library directory holding the list separator would add two to PATH.
  itest::RecordPtr record = makeRecord({spec_.uuid}, "bin:/usr/evil");
  const std::string pathBefore = std::getenv("PATH");
  int sentinel = 0;
  void* handle = &sentinel;
  bool started = true;
  const std::string printed =
      itest::captureOutput([&] { started = setUp(&handle, record.get(), locator()); });
  EXPECT_FALSE(started);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(released_, 1);
  EXPECT_EQ(std::getenv("PATH"), pathBefore);
  EXPECT_NE(printed.find("Error constructing QOB Path"), std::string::npos);
}

// A component whose startup code stores something under the library's own
// key: the component could not be tied to the instance, so the instance is
// ended again rather than left running on an unlocked component.
TEST_F(InstanceSetup, AnInstanceThatCannotKeepItsComponentIsEndedAgain) {
  const std::string code = componentDir() + "/" + spec_.uuid;
  std::filesystem::copy_file(KEY_SQUATTER_PLUGIN, code + "/squat.vek");
  zantest::writeFile(code + "/startup.q", "squat\n");
  int sentinel = 0;
  void* handle = &sentinel;
  bool started = true;
  itest::captureOutput([&] { started = setUp(&handle, record_.get(), locator()); });
  EXPECT_FALSE(started);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(released_, 1);
  EXPECT_EQ(qobInstance::GetQOB(), nullptr);
}

TEST_F(InstanceSetup, NullWritersMeanTheDefaultWriters) {
  Instance q;
  ASSERT_TRUE(zanInitializeComponentInstanceCore(reinterpret_cast<qobInstance**>(q.out()),
                                                 record_.get(), locator(), false, 0, 0, nullptr,
                                                 nullptr));
  bool ran = false;
  const std::string printed =
      itest::captureOutput([&] { ran = q.get()->EvalString("disp(answer())"); });
  EXPECT_TRUE(ran);
  EXPECT_EQ(printed, "42\n");
  EXPECT_EQ(itest::gPrinted, "");
}

}  // namespace
