// Where the cache lies and what the environment sets.
#include "cache/cache_location.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "cache/cache_test_support.h"
#include "support/scoped_env.h"

namespace {

namespace fs = std::filesystem;

using zantest::ScopedEnv;

std::string userName() {
  const passwd* pw = ::getpwuid(::geteuid());
  return pw ? pw->pw_name : "";
}

TEST(CacheLocation, TheDefaultRootIsTheUsersFolderInTheTemporaryFolder) {
  zantest::TempDir tmp;
  ScopedEnv temp("TMPDIR", tmp.path().c_str());
  for (const char* root : {static_cast<const char*>(nullptr), ""}) {
    ScopedEnv unset("QOB_CACHE_ROOT", root);
    EXPECT_EQ(cachetest::posix(getComponentCacheRoot().c_str()), tmp / userName());
    EXPECT_EQ(cachetest::posix(zanGetComponentCacheDir().c_str()),
              tmp / userName() + "/qobCache7.13");
  }
}

TEST(CacheLocation, FolderWordsAreReplacedAndOthersKept) {
  zantest::TempDir tmp;
  ScopedEnv temp("TMPDIR", tmp.path().c_str());
  ScopedEnv config("XDG_CONFIG_HOME", (tmp / "config").c_str());
  {
    ScopedEnv root("QOB_CACHE_ROOT", "$APPDATA");
    EXPECT_EQ(cachetest::posix(getComponentCacheRoot().c_str()), tmp / "config");
  }
  {
    ScopedEnv root("QOB_CACHE_ROOT", "$TEMP/$NOSUCHWORD/x");
    EXPECT_EQ(cachetest::posix(getComponentCacheRoot().c_str()), tmp / "$NOSUCHWORD/x");
  }
}

TEST(CacheLocation, SizeFromTheEnvironmentFallsBackWhenUnreadable) {
  struct {
    const char* value;
    std::uint64_t limit;
  } cases[] = {{nullptr, 33554432}, {"", 33554432},       {"1000", 1000},
               {"abc", 33554432},   {"-1", 33554432},     {"99999999999999999999", 33554432},
               {" 42", 42}};
  for (const auto& c : cases) {
    ScopedEnv size("QOB_CACHE_SIZE", c.value);
    EXPECT_EQ(zanCacheSizeFromEnvironment(), c.limit) << (c.value ? c.value : "(unset)");
  }
}

TEST(CacheLocation, TheLogIsOnForAnyValueButOffAndEmpty) {
  EXPECT_FALSE(zanCacheLogSwitchedOn(nullptr));
  EXPECT_FALSE(zanCacheLogSwitchedOn(""));
  EXPECT_FALSE(zanCacheLogSwitchedOn("off"));
  EXPECT_TRUE(zanCacheLogSwitchedOn("OFF"));
  EXPECT_TRUE(zanCacheLogSwitchedOn("0"));
  EXPECT_TRUE(zanCacheLogSwitchedOn("on"));
}

class DefaultRoot : public ::testing::Test {
 protected:
  std::string userFolder() const { return tmp_ / userName(); }
  zantest::TempDir tmp_;
  ScopedEnv temp_{"TMPDIR", tmp_.path().c_str()};
  ScopedEnv root_{"QOB_CACHE_ROOT", nullptr};
};

TEST_F(DefaultRoot, IsMadePrivateToTheUser) {
  ASSERT_TRUE(zanCacheRootUsable());
  struct stat st {};
  ASSERT_EQ(::lstat(userFolder().c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(DefaultRoot, IsRefusedWhenItIsALink) {
  fs::create_directories(tmp_ / "elsewhere");
  fs::create_directory_symlink(tmp_ / "elsewhere", userFolder());
  EXPECT_FALSE(zanCacheRootUsable());
}

TEST_F(DefaultRoot, IsRefusedWhenSomeoneElseOwnsIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a folder away needs root";
  fs::create_directories(userFolder());
  ASSERT_EQ(::chown(userFolder().c_str(), 65534, 65534), 0);
  EXPECT_FALSE(zanCacheRootUsable());
}

TEST_F(DefaultRoot, ARootNamedInTheEnvironmentIsUsedAsGiven) {
  fs::create_directories(tmp_ / "elsewhere");
  fs::create_directory_symlink(tmp_ / "elsewhere", tmp_ / "mine");
  ScopedEnv root("QOB_CACHE_ROOT", (tmp_ / "mine").c_str());
  EXPECT_TRUE(zanCacheRootUsable());
}

}  // namespace
