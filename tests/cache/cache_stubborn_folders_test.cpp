// Eviction over folders that resist: one that cannot be removed and one
// whose lock may not be opened.  Immutable files stand in for both, so the
// tests need a file system that has them and the right to set them.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cache/cache_process_support.h"
#include "cache/cache_test_support.h"
#include "cache/component_cache.h"

namespace {

bool setImmutable(const std::string& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return ok;
}

class StubbornFolders : public ::testing::Test {
 protected:
  ~StubbornFolders() override {
    for (const std::string& path : immutable_) setImmutable(path, false);
  }
  void makeImmutable(const std::string& path) {
    if (!setImmutable(path, true)) GTEST_SKIP() << "no immutable files here";
    immutable_.push_back(path);
  }
  std::string cacheDir() const { return scratch_ / "cache"; }
  // The cache folder's ".max_size" wins over a limit given later: set it.
  std::shared_ptr<zanExtractedComponent> access(const std::string& key, std::uint64_t limit) {
    zantest::writeFile(cacheDir() + "/.max_size", std::to_string(limit));
    auto cache = std::make_shared<zanComponentCache>(cacheDir().c_str(), limit);
    return zanComponentCache::getComponent(
        cache, key, cachetest::countingExtractor(key, scratch_ / "count"));
  }

  zantest::TempDir scratch_;
  std::vector<std::string> immutable_;
  const std::string old_ = cachetest::componentKey("oldest");
  const std::string next_ = cachetest::componentKey("newest");
};

TEST_F(StubbornFolders, AFolderIsNeverLeftHalfRemovedWithItsStamp) {
  access(old_, 1 << 30).reset();
  const std::string dir = cacheDir() + "/oldest0";
  makeImmutable(dir + "/.created.ts");  // the stamp cannot go
  if (HasFatalFailure() || IsSkipped()) return;
  access(next_, 0).reset();
  // Either the folder lost its stamp or it lost nothing.
  EXPECT_TRUE(zantest::exists(dir + "/" + old_ + "/payload"));
  auto again = access(old_, 1 << 30);
  EXPECT_EQ(cachetest::readLines(scratch_ / "count").size(), 2u);  // no second extraction
}

TEST_F(StubbornFolders, AFolderWhoseLockMayNotBeOpenedIsSkippedByEviction) {
  access(old_, 1 << 30).reset();
  const std::string dir = cacheDir() + "/oldest0";
  makeImmutable(dir + "/.fsvc_rwlock");
  if (HasFatalFailure() || IsSkipped()) return;
  EXPECT_NO_THROW(access(next_, 0).reset());
  EXPECT_TRUE(zantest::exists(dir + "/.created.ts"));
  EXPECT_FALSE(zantest::exists(cacheDir() + "/newest0"));
}

}  // namespace
