// Archives are outside input: whatever modes their members carry and
// however much they expand, the cached component stays the user's alone,
// removable by the user, and a full file system fails the start cleanly.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "cache/cache_test_support.h"
#include "cache/component_cache.h"
#include "pkart/handlers.h"
#include "platform/pkart/pka_builder.h"
#include "support/child_process.h"
#include "zanqob/extractor.h"

namespace {

namespace fs = std::filesystem;

class HostileArchive : public ::testing::Test {
 protected:
  std::string cacheDir() const { return scratch_ / "cache"; }
  std::string componentDir() const { return cacheDir() + "/widget0/" + key_; }
  std::string write(const std::string& name, pkatest::PkaBuilder& builder) const {
    return scratch_.write(name, builder.pka());
  }
  std::shared_ptr<zanExtractedComponent> access(const std::string& key,
                                                const std::string& archive) {
    auto cache = std::make_shared<zanComponentCache>(cacheDir().c_str(), 1 << 30);
    return zanComponentCache::getComponent(cache, key, zanMakePkaFileExtractor(archive.c_str()));
  }
  // Another component, which with a limit of 0 pushes every other one out.
  void evictAll() {
    const std::string other = cachetest::componentKey("zother", 1);
    pkatest::PkaBuilder builder;
    builder.file(other + "/main.q", "x");
    zantest::writeFile(cacheDir() + "/.max_size", "0");
    access(other, write("other.pka", builder)).reset();
    zantest::writeFile(cacheDir() + "/.max_size", "1000000");
  }

  zantest::TempDir scratch_;
  const std::string key_ = cachetest::componentKey("widget", 7);
};

}  // namespace

TEST_F(HostileArchive, MembersModesNeverCloseAFolderToItsOwnerOrOpenItToOthers) {
  pkatest::PkaBuilder builder;
  builder.dir(key_, 0555)
      .file(key_ + "/main.q", "disp hello\n", 0444)
      .dir(key_ + "/locked", 0000)
      .file(key_ + "/locked/inside.q", "in", 0000)
      .dir(key_ + "/open", 0777)
      .file(key_ + "/open/plant.q", "w", 0666);
  const std::string archive = write("widget.pka", builder);
  access(key_, archive).reset();
  EXPECT_EQ(zantest::permissionsOf(componentDir()), 0755u);
  EXPECT_EQ(zantest::permissionsOf(componentDir() + "/main.q"), 0644u);
  EXPECT_EQ(zantest::permissionsOf(componentDir() + "/locked"), 0700u);
  EXPECT_EQ(zantest::permissionsOf(componentDir() + "/locked/inside.q"), 0600u);
  EXPECT_EQ(zantest::permissionsOf(componentDir() + "/open"), 0755u);
  EXPECT_EQ(zantest::permissionsOf(componentDir() + "/open/plant.q"), 0644u);

  evictAll();
  EXPECT_FALSE(zantest::exists(cacheDir() + "/widget0"));
  auto again = access(key_, archive);
  EXPECT_EQ(zantest::readFile(componentDir() + "/main.q"), "disp hello\n");
}

TEST_F(HostileArchive, FoldersAnEarlierVersionLeftClosedAreStillEvicted) {
  pkatest::PkaBuilder builder;
  builder.file(key_ + "/main.q", "x").file(key_ + "/sub/deeper/f.q", "y");
  const std::string archive = write("widget.pka", builder);
  access(key_, archive).reset();
  ASSERT_EQ(::chmod((componentDir() + "/sub/deeper").c_str(), 0000), 0);
  ASSERT_EQ(::chmod((componentDir() + "/sub").c_str(), 0555), 0);
  ASSERT_EQ(::chmod(componentDir().c_str(), 0000), 0);

  evictAll();
  EXPECT_FALSE(zantest::exists(cacheDir() + "/widget0"));
  access(key_, archive).reset();  // and the component starts again
  EXPECT_EQ(zantest::readFile(componentDir() + "/main.q"), "x");
}

// A cache on a file system of 1 MiB of the test's own, in a child with a
// mount namespace of its own; the archive expands to 4 MiB.
TEST_F(HostileArchive, AFullFileSystemFailsTheStartAndLeavesTheCacheAsItWas) {
  const std::string small = scratch_ / "small";
  fs::create_directories(small);
  pkatest::PkaBuilder little;
  little.file(cachetest::componentKey("keeper", 2) + "/main.q", "k");
  const std::string littleArchive = write("little.pka", little);
  pkatest::PkaBuilder bomb(/*gzip=*/true);
  bomb.file(key_ + "/zeros.bin", std::string(4 << 20, '\0'));
  const std::string bombArchive = write("bomb.pka", bomb);

  const zantest::ChildResult result = zantest::runInChild([&]() -> std::string {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=1m") != 0) {
      return std::string("skip: cannot mount a small file system here: ") + std::strerror(errno);
    }
    std::string errors;
    set_pkart_error_handler([&](const char* text) {
      errors += text;
      return 0;
    });
    const std::string cacheDir = small + "/cache";
    auto cache = std::make_shared<zanComponentCache>(cacheDir.c_str(), 1 << 30);
    const std::string keeper = cachetest::componentKey("keeper", 2);
    zanComponentCache::getComponent(cache, keeper, zanMakePkaFileExtractor(littleArchive.c_str()))
        .reset();
    const std::string index = zantest::readFile(cacheDir + "/.qob_cache_index");
    try {
      zanComponentCache::getComponent(cache, key_, zanMakePkaFileExtractor(bombArchive.c_str()));
      return "the start succeeded on a full file system";
    } catch (const zanCacheExtractionError&) {
    }
    std::string report;
    if (errors.find("the file system is full: No space left on device") == std::string::npos)
      report += "no message says the disk is full: " + errors + "\n";
    if (zantest::listDir(cacheDir) != ".fsvc_lock .max_size .qob_cache_index keeper0")
      report += "left in the cache: " + zantest::listDir(cacheDir) + "\n";
    if (zantest::readFile(cacheDir + "/.qob_cache_index") != index) report += "the index changed\n";
    return report;
  });
  if (result.report.rfind("skip: ", 0) == 0) GTEST_SKIP() << result.report.substr(6);
  EXPECT_TRUE(result.exitedNormally);
  EXPECT_EQ(result.report, "");
}
