// The index file and its reconciliation with the folders on disk.
#include "cache/component_cache_index.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <memory>
#include <optional>
#include <vector>

#include "cache/cache_test_support.h"
#include "cache/cache_log.h"
#include "cache/missing_component_inserter.h"

namespace {

namespace fs = std::filesystem;

// The four lines of `key`'s entry within `text`.
std::string key4Line(const std::string& text, const std::string& key) {
  // The key must be in the text with four complete lines; a failed search is not handled. Starting
  // at the key, each round moves end just past the next newline, so after four rounds it stands at
  // the start of the following entry.
  std::size_t at = text.find(key + "\n"), end = at;
  for (int i = 0; i < 4; ++i) end = text.find('\n', end) + 1;
  return text.substr(at, end - at);
}

// Tests lay out component folders and an index file by hand, open an index over them, and compare
// what it holds with what it leaves on disk. Pending changes are written when the index object is
// destroyed, so the file is read only after its scope has ended.
class CacheIndex : public ::testing::Test {
 protected:
  std::string file() const { return scratch_.path() + "/.qob_cache_index"; }
  // A stamped component folder `dir` holding the folder named `key` and a
  // file of `bytes` bytes.
  void component(const std::string& dir, const std::string& key, std::size_t bytes) {
    // No ".bytes_used" is written, so a size taken in from the folder has to be measured unless
    // the test adds that file itself.
    fs::create_directories(scratch_ / dir + "/" + key);
    zantest::writeFile(scratch_ / dir + "/" + key + "/data", std::string(bytes, 'd'));
    zantest::writeFile(scratch_ / dir + "/.created.ts", "");
  }
  std::unique_ptr<zanComponentCacheIndex> open() {
    return std::make_unique<zanComponentCacheIndex>(file().c_str());
  }
  // A file replaced by renaming another over it gets a different inode, so an unchanged number
  // shows that it was not replaced. A failed stat gives 0.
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
  // Differs from the 10 bytes really there, to show that a recorded size is taken without
  // measuring.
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
    // 77 recorded bytes and 5 measured ones.
    EXPECT_EQ(index->totalBytesUsed(), 82u);
  }
  // The measured size is stored beside the component, where the next rebuild can take it without
  // measuring.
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
  // The size says 12 although the folder holds 1 byte: an entry that has its folder is taken at
  // its word. The carriage returns must not end up in the name or the folder.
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
  // One byte more than the old text, so that the read would also reveal a file that had grown.
  std::string old(text.size() + 1, '\0');
  EXPECT_EQ(::pread(reader, &old[0], old.size(), 0), static_cast<ssize_t>(text.size()));
  ::close(reader);
  for (const auto& entry : fs::directory_iterator(scratch_.path()))
    EXPECT_EQ(entry.path().filename().string().find(".qob_cache_index."), std::string::npos)
        << "left behind: " << entry.path();
}

TEST_F(CacheIndex, FolderNamesAlikeInTheirFirstBytesAreToldApartWhenOneIsGone) {
  // Several names share their first eight bytes and others are shorter than that, so a comparison
  // of leading bytes alone cannot tell them apart. The list is in byte order, digits before 'X',
  // which lets it be compared directly with the view ordered by folder.
  const std::vector<std::string> dirs{"a", "abcdefg", "abcdefgh", "abcdefgh0", "abcdefgh1",
                                      "abcdefgh10", "abcdefghX"};
  for (const std::string& gone : dirs) {
    SCOPED_TRACE(gone);
    fs::remove_all(scratch_.path());
    fs::create_directories(scratch_.path());
    std::string text;
    for (std::size_t i = 0; i < dirs.size(); ++i) {
      // The keys have nothing to do with the folder names, so the entries can come only from the
      // file.
      const std::string key = cachetest::componentKey("k" + std::to_string(i) + "_", 0);
      component(dirs[i], key, 1);
      text += key + "\n" + dirs[i] + "\n1\nnot-a-date-time\n";
    }
    zantest::writeFile(file(), text);
    // Removed after the index text was written, so exactly one entry names a folder that is gone.
    fs::remove_all(scratch_ / gone);
    auto index = open();
    std::vector<std::string> left;
    for (const auto& e : index->entries().get<zanCacheIndexView::byDir>()) left.push_back(e.dir);
    std::vector<std::string> expected;
    for (const std::string& d : dirs)
      if (d != gone) expected.push_back(d);
    EXPECT_EQ(left, expected);
  }
}

TEST_F(CacheIndex, AReloadBeforeAnyWriteBringsEntriesTakenInFromFoldersInLineAgain) {
  component("alphaa0", alpha_, 1);
  component("betaaa0", beta_, 2);
  auto index = open();  // no file yet: both are taken in from their folders
  ASSERT_EQ(index->entries().size(), 2u);
  const std::string gamma = cachetest::componentKey("gammaa");
  fs::remove_all(scratch_ / "alphaa0");
  component("gammaa0", gamma, 3);
  index->reload();  // the file is still missing: the entries held are reconciled
  EXPECT_FALSE(index->find(alpha_));
  ASSERT_TRUE(index->find(beta_));
  ASSERT_TRUE(index->find(gamma));
  EXPECT_EQ(index->find(gamma)->bytes_used, 3u);
  // Beta's 2 bytes and gamma's 3; alpha's byte must leave the total together with its entry.
  EXPECT_EQ(index->totalBytesUsed(), 5u);
}

// With the log on, every entry is reported as read and as written, whether
// it was copied as it stood or formatted again.
TEST_F(CacheIndex, TheLogReportsEveryEntryReadAndWritten) {
  component("alphaa0", alpha_, 1);
  component("betaaa0", beta_, 1);
  const std::string alphaText = alpha_ + "\nalphaa0\n1\n2024-Mar-05 04:03:09\n";
  zantest::writeFile(file(), alphaText + beta_ + "\nbetaaa0\n2\nnot-a-date-time\n");
  std::ostringstream log;
  // Log text is caught by giving std::cerr another buffer. The old one has to be put back before
  // log is destroyed.
  std::streambuf* const err = std::cerr.rdbuf(log.rdbuf());
  const bool was = zanCacheLog.enabled();
  zanCacheLog.setEnabled(true);
  // The temporary index is destroyed at the end of this statement, so its file is written while
  // the log is still on.
  open()->updateLastUsed(beta_);
  zanCacheLog.setEnabled(was);
  std::cerr.rdbuf(err);
  const std::string text = log.str();
  for (const char* heading : {"Read cache index entry: \n", "Writing cache index entry: \n"}) {
    SCOPED_TRACE(heading);
    const std::size_t first = text.find(heading);
    ASSERT_NE(first, std::string::npos);
    // Alpha's entry is compared whole, since it is unchanged. For beta only the key is compared
    // below, because its time is new on writing.
    EXPECT_EQ(text.compare(first + std::strlen(heading), alphaText.size(), alphaText), 0);
    const std::size_t second = text.find(heading, first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(text.compare(second + std::strlen(heading), beta_.size(), beta_), 0);
    EXPECT_EQ(text.find(heading, second + 1), std::string::npos);
  }
}

TEST_F(CacheIndex, EntriesNamingAnythingButOneFolderInsideTheCacheAreIgnored) {
  component("alphaa0", alpha_, 1);
  zantest::writeFile(file(), alpha_ + "\nalphaa0\n1\nnot-a-date-time\n" +
                                   "victim\n..\\outside\n1\nnot-a-date-time\n" +
                                   "victim2\n../outside\n1\nnot-a-date-time\n" +
                                   "victim3\n..\n1\nnot-a-date-time\n");
  // The refused names hold a separator of either kind or are the parent folder itself. Following
  // one would let the cache reach folders outside its own.
  auto index = open();
  ASSERT_EQ(index->entries().size(), 1u);
  EXPECT_EQ(index->entries().begin()->name, alpha_);
}

TEST_F(CacheIndex, OnlyTheFirstOfTwoEntriesWithOneNameIsKept) {
  component("alphaa0", alpha_, 1);
  component("alphaa1", alpha_, 1);
  // Both folders exist and hold the key, so only the rule of one entry per name can decide between
  // them.
  zantest::writeFile(file(), alpha_ + "\nalphaa0\n1\nnot-a-date-time\n" + alpha_ +
                                   "\nalphaa1\n2\nnot-a-date-time\n");
  auto index = open();
  const auto& byName = index->entries().get<zanCacheIndexView::byName>();
  EXPECT_EQ(byName.find(alpha_)->dir, "alphaa0");
}

// A rewrite gives the file the writer's form whatever form each entry had:
// entries copied as they stand must be exactly those already in that form.
TEST_F(CacheIndex, ARewriteGivesEveryEntryTheWritersFormAndChangesOnlyTheUsedOne) {
  struct Entry {
    // Both texts begin right after the key, with the end of its line. An empty asWritten means
    // that the entry is already in the writer's form and comes out as it was read.
    std::string dir, asRead, asWritten;
  };
  // Between them the rows have carriage returns, stray blanks, a size "+012 bytes" that reads as
  // 12, a zero fraction that is dropped, a 30th of February that becomes unset, and a zone word
  // that disappears.
  const std::vector<Entry> entries{
      {"aaaaaa0", "\naaaaaa0\n12\n2024-Mar-05 04:03:09.000042\n", ""},
      {"bbbbbb0", "\r\nbbbbbb0\r\n12\r\n2024-Mar-05 04:03:09\r\n",
       "\nbbbbbb0\n12\n2024-Mar-05 04:03:09\n"},
      {"cccccc0", "  \n cccccc0\n+012 bytes\n2024-Mar-05 04:03:09.000000\n",
       "\ncccccc0\n12\n2024-Mar-05 04:03:09\n"},
      {"dddddd0", "\ndddddd0\n0\n2024-Feb-30 04:03:09\n", "\ndddddd0\n0\nnot-a-date-time\n"},
      {"eeeeee0", "\neeeeee0\n5\n2024-Mar-05 04:03:09 UTC\n", "\neeeeee0\n5\n2024-Mar-05 04:03:09\n"},
      {"ffffff0", "\nffffff0\n7\nnot-a-date-time\n", ""}};
  std::string file_text, expected;
  std::vector<std::string> keys;
  for (const Entry& e : entries) {
    const std::string key = cachetest::componentKey(e.dir.substr(0, 6));
    component(e.dir, key, 1);
    keys.push_back(key);
    file_text += key + e.asRead;
    expected += key + (e.asWritten.empty() ? e.asRead : e.asWritten);
  }
  zantest::writeFile(file(), file_text);
  {
    auto index = open();
    EXPECT_FALSE(index->needsWrite()) << "reading alone changes nothing";
    // Differences of form alone do not cause a write, so one entry is marked as used to force the
    // whole file to be written.
    index->updateLastUsed(keys[4]);
    const std::optional<zanCacheIndexEntry> used = index->find(keys[4]);
    ASSERT_TRUE(used);
    // The new time cannot be known beforehand. The entry's text is therefore made from what the
    // index now holds and put in place of the old one; the other five must match the table.
    const std::string old = key4Line(expected, keys[4]);
    std::string now;
    zanAppendCacheIndexEntry(now, *used);
    expected.replace(expected.find(old), old.size(), now);
  }
  EXPECT_EQ(zantest::readFile(file()), expected);
}

TEST_F(CacheIndex, EntriesOutOfNameOrderKeepTheFirstOfEachNameAndFolderAndAreWrittenInOrder) {
  component("alphaa0", alpha_, 1);
  component("betaaa0", beta_, 1);
  const std::string gamma = cachetest::componentKey("gammaa");
  // Beta's first entry loses to alpha for its folder, so beta's second
  // entry, with a folder of its own, is the one kept.
  zantest::writeFile(file(), gamma + "\nalphaa0\n1\nnot-a-date-time\n" + alpha_ +
                                   "\nalphaa0\n2\nnot-a-date-time\n" + beta_ +
                                   "\nalphaa0\n3\nnot-a-date-time\n" + beta_ +
                                   "\nbetaaa0\n4\nnot-a-date-time\n");
  std::string gammaAfter;
  {
    auto index = open();
    EXPECT_FALSE(index->find(alpha_));
    ASSERT_TRUE(index->find(beta_));
    EXPECT_EQ(index->find(beta_)->bytes_used, 4u);
    ASSERT_TRUE(index->find(gamma));
    EXPECT_EQ(index->find(gamma)->dir, "alphaa0");
    // Entries dropped as duplicates do not ask for a write by themselves; the update below does.
    EXPECT_FALSE(index->needsWrite()) << "what was read is what the index holds";
    index->updateLastUsed(gamma);
    zanAppendCacheIndexEntry(gammaAfter, *index->find(gamma));
  }
  // Beta now stands before gamma although gamma came first in the file: writing follows the order
  // of names.
  EXPECT_EQ(zantest::readFile(file()), beta_ + "\nbetaaa0\n4\nnot-a-date-time\n" + gammaAfter);
}

TEST_F(CacheIndex, UpdatingTheLastUsedTimeNeedsTheExactKey) {
  component("alphaa0", alpha_, 1);
  auto index = open();
  std::string upper = alpha_;
  upper[0] = 'A';
  // Differs from the stored key only in the case of one letter, and must neither match nor be
  // added.
  EXPECT_THROW(index->updateLastUsed(upper), zanComponentCacheIndex::component_not_found);
  const auto before = index->entries().begin()->last_used;
  index->updateLastUsed(alpha_);
  // Equality is allowed, as both times may fall within the same microsecond.
  EXPECT_GE(index->entries().begin()->last_used, before);
}

TEST(ComponentKeyForFolder, NeedsThePrefixAnUnderscoreAndThirtyTwoHexDigits) {
  const std::string hex = "0123456789abcdef0123456789ABCDEF";
  EXPECT_TRUE(zanIsComponentKeyFor("alphaa_" + hex, "alphaa0"));
  EXPECT_TRUE(zanIsComponentKeyFor("alphaa_00000000000000000000000000000000", "alphaa0"));
  // The first six characters of key and folder are compared, and they may reach past the
  // underscore: "x_0123" is both the folder and the start of the key.
  EXPECT_TRUE(zanIsComponentKeyFor("x_" + hex, "x_0123"));
  EXPECT_FALSE(zanIsComponentKeyFor("alphab_" + hex, "alphaa0"));
  EXPECT_FALSE(zanIsComponentKeyFor("Alphaa_" + hex, "alphaa0"));
  EXPECT_FALSE(zanIsComponentKeyFor("alphaa_" + hex.substr(1), "alphaa0"));
  EXPECT_FALSE(zanIsComponentKeyFor("alphaa-" + hex, "alphaa0"));
  // 31 digits and a "g" have the right length, so this fails on the character alone, unlike the
  // shortened key above.
  EXPECT_FALSE(zanIsComponentKeyFor("alphaa_" + hex.substr(1) + "g", "alphaa0"));
  EXPECT_FALSE(zanIsComponentKeyFor("abc_" + hex, "abc0"));  // a folder under six characters
}

}  // namespace
