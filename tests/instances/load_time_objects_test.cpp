// The objects built when the library is loaded and destroyed when it is
// unloaded, seen from a host that loads the library itself and records the
// platform calls those objects make, in the order they happen.
#include <gtest/gtest.h>

#include <string>

#include "cache/component_cache.h"
#include "core/instances/instance_setup.h"
#include "core/user_data.h"
#include "instances/instance_fixture.h"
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
  EXPECT_EQ(zanProcessComponentCache, nullptr);
}

}  // namespace
