// The objects built when the library is loaded and destroyed when it is
// unloaded, seen from a host that loads the library itself and records the
// platform calls those objects make, in the order they happen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cache/component_cache.h"
#include "core/instances/instance_setup.h"
#include "core/user_data.h"
#include "instances/component_instance_fixture.h"
#include "zanqob/instance.h"

namespace {

TEST(LoadTimeObjects, AreBuiltInOrderAtLoadAndDestroyedInReverseAtUnload) {
  const zantest::ProgramRun r = zantest::runProgram({LOAD_ORDER_HOST, LIBZANQOB});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "last-error slot made\n"
            "warning manager made\n"
            "warning manager made current\n"
            "cache log switch read\n"
            "loaded\n"
            "version 7.13\n"
            "unloading\n"
            "warning manager deleted\n"
            "warning manager context cleared\n"
            "last-error slot destroyed\n");
}

TEST(LoadTimeObjects, AHostsOwnWarningManagerIsNeitherReplacedNorDeleted) {
  const zantest::ProgramRun r = zantest::runProgram({LOAD_ORDER_HOST, LIBZANQOB, "--own-manager"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "last-error slot made\n"
            "cache log switch read\n"
            "loaded\n"
            "version 7.13\n"
            "unloading\n"
            "last-error slot destroyed\n"
            "host's warning manager still current\n");
}

TEST(LoadTimeObjects, TheInstanceDataKeysAndTheVersionExistBeforeAnyInitialisation) {
  EXPECT_EQ(zanUserDataKey.name(), "UserData");
  EXPECT_EQ(zanComponentCacheReferenceKey.name(), "QOBComponentCacheReference");
  const char* version = nullptr;
  ASSERT_TRUE(zanGetQOBVersion(&version));
  EXPECT_STREQ(version, "7.13");
}

// The process's cache is made on first use, so only a process that has run
// nothing else can show that it does not exist yet: the check runs in a
// fresh copy of this program that runs it alone.
bool isFreshChild() { return std::getenv("ZAN_FRESH_PROCESS_CHILD") != nullptr; }

TEST(LoadTimeObjectsFreshChild, NoProcessCacheBeforeFirstUse) {
  if (!isFreshChild()) GTEST_SKIP() << "runs only as a child";
  EXPECT_EQ(zanProcessComponentCache, nullptr);
}

TEST(LoadTimeObjects, AFreshProcessHasNoComponentCacheYet) {
  const zantest::ProgramRun child =
      zantest::runThisTest("LoadTimeObjectsFreshChild.NoProcessCacheBeforeFirstUse",
                           zantest::settingVariables({"ZAN_FRESH_PROCESS_CHILD=1"}));
  EXPECT_EQ(child.exitCode, 0) << child.out << child.err;
  EXPECT_NE(child.out.find("[  PASSED  ] 1 test"), std::string::npos) << child.out;
}

}  // namespace
