// The index file and its reconciliation with the folders on disk.
#include "cache/component_cache_index.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "cache/cache_test_support.h"
#include "cache/missing_component_inserter.h"

namespace {

namespace fs = std::filesystem;

class CacheIndex : public ::testing::Test {
 protected:
  std::string file() const { return scratch_.path() + "/.qob_cache_index"; }
  // A stamped component folder `dir` holding the folder named `key` and a
  // file of `bytes` bytes.
  void component(const std::string& dir, const std::string& key, std::size_t bytes) {
    fs::create_directories(scratch_ / dir + "/" + key);
    zantest::writeFile(scratch_ / dir + "/" + key + "/data", std::string(bytes, 'd'));
    zantest::writeFile(scratch_ / dir + "/.created.ts", "");
  }
  std::unique_ptr<zanComponentCacheIndex> open() {
    return std::make_unique<zanComponentCacheIndex>(file().c_str());
  }
  static ino_t inode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
  }

  zantest::TempDir scratch_;
  const std::string alpha_ = cachetest::componentKey("alphaa", 1);
  const std::string beta_ = cachetest::componentKey("betaaa", 2);
};

TEST_F(CacheIndex, WithoutAFileRebuildsEveryEntryFromTheFolders) {
  component("alphaa0", alpha_, 10);
  zantest::writeFile(scratch_ / "alphaa0/.bytes_used", "77");
  component("betaaa0", beta_, 5);
  {
    auto index = open();
    const auto& byName = index->entries().get<zanCacheIndexView::byName>();
    ASSERT_EQ(index->entries().size(), 2u);
    EXPECT_EQ(byName.find(alpha_)->dir, "alphaa0");
    EXPECT_EQ(byName.find(alpha_)->bytes_used, 77u);
    EXPECT_EQ(byName.find(beta_)->bytes_used, 5u);
    EXPECT_FALSE(byName.find(beta_)->last_used.is_not_a_date_time());
    EXPECT_EQ(index->totalBytesUsed(), 82u);
  }
  EXPECT_EQ(zantest::readFile(scratch_ / "betaaa0/.bytes_used"), "5");
  const auto lines = cachetest::readLines(file());
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], alpha_);
  EXPECT_EQ(lines[1], "alphaa0");
  EXPECT_EQ(lines[2], "77");
  EXPECT_EQ(lines[4], beta_);
}

TEST_F(CacheIndex, AConsistentFileWithCarriageReturnsIsReadAndLeftAlone) {
  component("alphaa0", alpha_, 1);
  const std::string text = alpha_ + "\r\nalphaa0\r\n12\r\n2024-Mar-05 04:03:09.000042\r\n";
  zantest::writeFile(file(), text);
  const ino_t before = inode(file());
  {
    auto index = open();
    ASSERT_EQ(index->entries().size(), 1u);
    const zanCacheIndexEntry& e = *index->entries().begin();
    EXPECT_EQ(e.name, alpha_);
    EXPECT_EQ(e.dir, "alphaa0");
    EXPECT_EQ(e.bytes_used, 12u);
    EXPECT_EQ(zanFormatCacheTime(e.last_used), "2024-Mar-05 04:03:09.000042");
    EXPECT_FALSE(index->needsWrite());
  }
  EXPECT_EQ(inode(file()), before);
  EXPECT_EQ(zantest::readFile(file()), text);
}

TEST_F(CacheIndex, AnEntryWhoseFolderIsGoneIsDroppedAndTheFileReplacedWhole) {
  component("alphaa0", alpha_, 1);
  const std::string kept = alpha_ + "\nalphaa0\n1\nnot-a-date-time\n";
  const std::string text = kept + beta_ + "\nbetaaa0\n5\nnot-a-date-time\n";
  zantest::writeFile(file(), text);
  // A reader that opened the old file keeps reading the old file.
  const int reader = ::open(file().c_str(), O_RDONLY);
  ASSERT_GE(reader, 0);
  open().reset();
  EXPECT_EQ(zantest::readFile(file()), kept);
  std::string old(text.size() + 1, '\0');
  EXPECT_EQ(::pread(reader, &old[0], old.size(), 0), static_cast<ssize_t>(text.size()));
  ::close(reader);
  for (const auto& entry : fs::directory_iterator(scratch_.path()))
    EXPECT_EQ(entry.path().filename().string().find(".qob_cache_index."), std::string::npos)
        << "left behind: " << entry.path();
}

TEST_F(CacheIndex, EntriesNamingAnythingButOneFolderInsideTheCacheAreIgnored) {
  component("alphaa0", alpha_, 1);
  zantest::writeFile(file(), alpha_ + "\nalphaa0\n1\nnot-a-date-time\n" +
                                   "victim\n..\\outside\n1\nnot-a-date-time\n" +
                                   "victim2\n../outside\n1\nnot-a-date-time\n" +
                                   "victim3\n..\n1\nnot-a-date-time\n");
  auto index = open();
  ASSERT_EQ(index->entries().size(), 1u);
  EXPECT_EQ(index->entries().begin()->name, alpha_);
}

TEST_F(CacheIndex, OnlyTheFirstOfTwoEntriesWithOneNameIsKept) {
  component("alphaa0", alpha_, 1);
  component("alphaa1", alpha_, 1);
  zantest::writeFile(file(), alpha_ + "\nalphaa0\n1\nnot-a-date-time\n" + alpha_ +
                                   "\nalphaa1\n2\nnot-a-date-time\n");
  auto index = open();
  const auto& byName = index->entries().get<zanCacheIndexView::byName>();
  EXPECT_EQ(byName.find(alpha_)->dir, "alphaa0");
}

TEST_F(CacheIndex, UpdatingTheLastUsedTimeNeedsTheExactKey) {
  component("alphaa0", alpha_, 1);
  auto index = open();
  std::string upper = alpha_;
  upper[0] = 'A';
  EXPECT_THROW(index->updateLastUsed(upper), zanComponentCacheIndex::component_not_found);
  const auto before = index->entries().begin()->last_used;
  index->updateLastUsed(alpha_);
  EXPECT_GE(index->entries().begin()->last_used, before);
}

TEST(ComponentKeyForFolder, NeedsThePrefixAnUnderscoreAndThirtyTwoHexDigits) {
  const std::string hex = "0123456789abcdef0123456789ABCDEF";
  EXPECT_TRUE(zanIsComponentKeyFor("alphaa_" + hex, "alphaa0"));
  EXPECT_TRUE(zanIsComponentKeyFor("alphaa_00000000000000000000000000000000", "alphaa0"));
  EXPECT_TRUE(zanIsComponentKeyFor("x_" + hex, "x_0123"));
  EXPECT_FALSE(zanIsComponentKeyFor("alphab_" + hex, "alphaa0"));
  EXPECT_FALSE(zanIsComponentKeyFor("Alphaa_" + hex, "alphaa0"));
  EXPECT_FALSE(zanIsComponentKeyFor("alphaa_" + hex.substr(1), "alphaa0"));
  EXPECT_FALSE(zanIsComponentKeyFor("alphaa-" + hex, "alphaa0"));
  EXPECT_FALSE(zanIsComponentKeyFor("alphaa_" + hex.substr(1) + "g", "alphaa0"));
  EXPECT_FALSE(zanIsComponentKeyFor("abc_" + hex, "abc0"));  // a folder under six characters
}

}  // namespace
