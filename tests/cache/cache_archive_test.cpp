// The cache over real component archives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "cache/cache_test_support.h"
#include "cache/component_cache.h"
#include "zanqob/extractor.h"

namespace {

namespace fs = std::filesystem;

class CacheWithArchive : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string src = scratch_ / "src";
    fs::create_directories(src + "/.meta");
    zantest::writeFile(src + "/.meta/manifest.xml", "<manifest uuid=\"" + key_ + "\"/>\n");
    zantest::writeFile(src + "/main.q", "disp hello\n");  // packed below the key's folder
    const std::string pack = std::string(ZAN_PACKER) + " pack '" + src + "' '" + archive() +
                             "' > /dev/null";
    ASSERT_EQ(std::system(pack.c_str()), 0);
  }
  std::string archive() const { return scratch_ / "widget.pka"; }
  std::string cacheDir() const { return scratch_ / "cache"; }
  std::shared_ptr<zanExtractedComponent> access(const zanExtractor& extractor) {
    auto cache = std::make_shared<zanComponentCache>(cacheDir().c_str(), 1 << 30);
    return zanComponentCache::getComponent(cache, key_, extractor);
  }

  zantest::TempDir scratch_;
  const std::string key_ = cachetest::componentKey("widget", 7);
};

TEST_F(CacheWithArchive, AnArchiveIsExtractedOnceAndThenServedWithoutIt) {
  auto first = access(zanMakePkaFileExtractor(archive().c_str()));
  const std::string dir = cacheDir() + "/widget0";
  EXPECT_EQ(zantest::readFile(dir + "/" + key_ + "/main.q"), "disp hello\n");
  EXPECT_EQ(first->size(), fs::file_size(dir + "/" + key_ + "/main.q") +
                               fs::file_size(dir + "/.meta/manifest.xml"));
  first.reset();
  // A pre-extracted component needs no archive at all.
  fs::remove(archive());
  auto again = access(zanMakeAlwaysFailExtractor());
  EXPECT_EQ(cachetest::posix(again->getComponentDir().c_str()), dir);
  EXPECT_EQ(cachetest::posix(again->getPrefDir().c_str()), dir + "/.zelcor");
}

TEST_F(CacheWithArchive, AMissWithoutAnArchiveFailsAndLeavesNothing) {
  EXPECT_THROW(access(zanMakeAlwaysFailExtractor()), zanCacheExtractionError);
  EXPECT_FALSE(zantest::exists(cacheDir() + "/widget0"));
}

}  // namespace
