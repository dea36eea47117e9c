// One process's accesses to the cache: extraction, reuse, repair, refusal.
#include "cache/component_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "cache/cache_process_support.h"
#include "cache/cache_test_support.h"
#include "cache/component_cache_index.h"
#include "cache/component_entry_updater.h"
#include "fsvc/directory_read_write_lock.h"
#include "fsvc/file_system.h"

namespace {

namespace fs = std::filesystem;

class ComponentCache : public ::testing::Test {
 protected:
  std::string cacheDir() const { return scratch_ / "cache"; }
  std::string counter() const { return scratch_ / "count"; }
  std::shared_ptr<zanComponentCache> cache(std::uint64_t limit = 1 << 30) {
    return std::make_shared<zanComponentCache>(cacheDir().c_str(), limit);
  }
  std::shared_ptr<zanExtractedComponent> access(const std::shared_ptr<zanComponentCache>& c,
                                                const std::string& key, std::size_t bytes = 100) {
    return zanComponentCache::getComponent(
        c, key, cachetest::countingExtractor(key, counter(), 0, bytes));
  }
  std::size_t extractions() const { return cachetest::readLines(counter()).size(); }
  std::vector<std::string> index() const {
    return cachetest::readLines(cacheDir() + "/.qob_cache_index");
  }

  zantest::TempDir scratch_;
  const std::string key_ = cachetest::componentKey("widget");
};

TEST_F(ComponentCache, ExtractsOnceAndLaterCachesFindTheExtractionOnDisk) {
  auto component = access(cache(), key_);
  const std::string dir = cacheDir() + "/widget0";
  EXPECT_EQ(cachetest::posix(component->getComponentDir().c_str()), dir);
  EXPECT_TRUE(zantest::exists(dir + "/.created.ts"));
  EXPECT_TRUE(zantest::exists(dir + "/" + key_ + "/payload"));
  component.reset();

  auto again = access(cache(), key_);
  EXPECT_EQ(extractions(), 1u);
  again.reset();
  const auto lines = index();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], key_);
  EXPECT_EQ(lines[1], "widget0");
  EXPECT_EQ(lines[2], "100");
}

TEST_F(ComponentCache, ASecondAccessWhileInUseReturnsTheSameComponent) {
  auto c = cache();
  auto first = access(c, key_);
  fs::remove(cacheDir() + "/.qob_cache_index");  // a live hit never reads it
  auto second = access(c, key_);
  EXPECT_EQ(first.get(), second.get());
  EXPECT_FALSE(zantest::exists(cacheDir() + "/.qob_cache_index"));
}

TEST_F(ComponentCache, AFolderWithoutItsStampIsExtractedAgainAndAnEmptyStampIsEnough) {
  access(cache(), key_).reset();
  const std::string dir = cacheDir() + "/widget0";
  zantest::writeFile(dir + "/stale", "left over");
  fs::remove(dir + "/.created.ts");
  access(cache(), key_).reset();
  EXPECT_EQ(extractions(), 2u);
  EXPECT_FALSE(zantest::exists(dir + "/stale"));
  ASSERT_TRUE(zantest::exists(dir + "/.created.ts"));
  EXPECT_EQ(fs::file_size(dir + "/.created.ts"), 0u);
  access(cache(), key_).reset();
  EXPECT_EQ(extractions(), 2u);
}

// The index's folders as the file names them, by key.
std::map<std::string, std::string> foldersByKey(const std::vector<std::string>& lines) {
  std::map<std::string, std::string> folders;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 4) folders[lines[i]] = lines[i + 1];
  return folders;
}

TEST_F(ComponentCache, FoldersRemovedAddedOrReplacedByHandAreMendedByTheNextAccess) {
  const std::string gone = cachetest::componentKey("goneaa");
  const std::string file = cachetest::componentKey("fileaa");
  const std::string linked = cachetest::componentKey("linkaa");
  const std::string added = cachetest::componentKey("handaa");
  for (const std::string& key : {key_, gone, file, linked}) access(cache(), key).reset();
  // By hand: one folder removed, one replaced by a plain file, one moved
  // away and reached through a link, and one finished (stamped) folder added.
  fs::remove_all(cacheDir() + "/goneaa0");
  fs::remove_all(cacheDir() + "/fileaa0");
  zantest::writeFile(cacheDir() + "/fileaa0", "not a folder");
  fs::rename(cacheDir() + "/linkaa0", scratch_ / "moved");
  fs::create_directory_symlink(scratch_ / "moved", cacheDir() + "/linkaa0");
  fs::create_directories(cacheDir() + "/handaa7/" + added);
  zantest::writeFile(cacheDir() + "/handaa7/.bytes_used", "7");
  zantest::writeFile(cacheDir() + "/handaa7/.created.ts", "");

  auto component = access(cache(), key_);  // a hit: nothing extracted
  EXPECT_EQ(extractions(), 4u);
  const std::map<std::string, std::string> expected{
      {key_, "widget0"}, {linked, "linkaa0"}, {added, "handaa7"}};
  EXPECT_EQ(foldersByKey(index()), expected);
  component.reset();  // the release rewrites the index and keeps what it mended
  EXPECT_EQ(foldersByKey(index()), expected);
  const auto lines = index();
  const auto at = std::find(lines.begin(), lines.end(), added);
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at + 2), "7");

  // The release mends too: a folder removed while a component is in use.
  auto held = access(cache(), key_);
  fs::remove_all(cacheDir() + "/handaa7");
  held.reset();
  const std::map<std::string, std::string> left{{key_, "widget0"}, {linked, "linkaa0"}};
  EXPECT_EQ(foldersByKey(index()), left);
}

TEST_F(ComponentCache, AFailingExtractorLeavesNeitherFolderNorEntry) {
  const zanExtractor failing = [](const char* target) -> std::uint64_t {
    std::ofstream(cachetest::posix(target) + "/junk");
    throw zanExtractorError();
  };
  EXPECT_THROW(zanComponentCache::getComponent(cache(), key_, failing), zanCacheExtractionError);
  EXPECT_FALSE(zantest::exists(cacheDir() + "/widget0"));
  EXPECT_TRUE(index().empty());
}

TEST_F(ComponentCache, KeysThatAreNotOnePlainNameAreRefused) {
  const std::string keys[] = {"",         ".",   "..",   "../x", "a/b", "..\\x",
                              "a\\b",     "ab\ncd", " abc", "abc ", std::string("a\0b", 3)};
  for (const std::string& key : keys) {
    EXPECT_THROW(access(cache(), key), zanCacheExtractionError) << key;
  }
  EXPECT_EQ(extractions(), 0u);
  std::size_t folders = 0;
  for (const auto& e : fs::directory_iterator(cacheDir())) folders += e.is_directory();
  EXPECT_EQ(folders, 0u);
}

TEST_F(ComponentCache, EvictsTheLeastRecentlyUsedComponentsOnceOverTheLimit) {
  const std::string a = cachetest::componentKey("aaaaaa"), b = cachetest::componentKey("bbbbbb"),
                    c = cachetest::componentKey("cccccc");
  auto limited = cache(150);
  access(limited, a).reset();
  access(limited, b).reset();
  EXPECT_FALSE(zantest::exists(cacheDir() + "/aaaaaa0"));
  EXPECT_TRUE(zantest::exists(cacheDir() + "/bbbbbb0/.created.ts"));
  auto held = access(limited, b);  // b in use and newest: c's arrival pushes nothing else out
  access(limited, c).reset();
  EXPECT_TRUE(zantest::exists(cacheDir() + "/bbbbbb0/.created.ts"));
  EXPECT_FALSE(zantest::exists(cacheDir() + "/cccccc0"));
}

TEST_F(ComponentCache, NothingOutsideTheCacheIsRemovedWhateverTheIndexSays) {
  const std::string outside = scratch_ / "outside";
  fs::create_directories(outside);
  zantest::writeFile(outside + "/precious", "keep");
  fs::create_directories(cacheDir());
  zantest::writeFile(cacheDir() + "/.qob_cache_index",
                       "victim\n..\\outside\n999\n2000-Jan-01 00:00:00\n"
                       "victim2\n../outside\n999\n2000-Jan-01 00:00:00\n");
  access(cache(0), key_).reset();
  EXPECT_TRUE(zantest::exists(outside + "/precious"));
}

TEST_F(ComponentCache, AFolderTheIndexCouldNotTakeInIsNeverTakenForANewKey) {
  // Two folders whose key cannot be told: only one of them can be indexed.
  for (const char* dir : {"widget0", "widget1"}) {
    fs::create_directories(cacheDir() + "/" + dir + "/not-a-key");
    zantest::writeFile(cacheDir() + "/" + dir + "/.created.ts", "");
  }
  auto component = access(cache(), key_);
  EXPECT_EQ(extractions(), 1u);
  EXPECT_EQ(cachetest::posix(component->getComponentDir().c_str()), cacheDir() + "/widget2");
}

struct MaxSizeCase {
  const char* file;  // nullptr: no .max_size
  std::uint64_t given;
  std::uint64_t limit;
  const char* fileAfter;
};

class MaxSize : public ComponentCache, public ::testing::WithParamInterface<MaxSizeCase> {};

TEST_P(MaxSize, TheFileWinsOverTheGivenLimitWhenItHoldsOne) {
  const MaxSizeCase& m = GetParam();
  fs::create_directories(cacheDir());
  if (m.file) zantest::writeFile(cacheDir() + "/.max_size", m.file);
  EXPECT_EQ(cache(m.given)->sizeLimit(), m.limit);
  EXPECT_EQ(zantest::readFile(cacheDir() + "/.max_size"), m.fileAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MaxSize,
    ::testing::Values(MaxSizeCase{nullptr, 1000, 1000, "1000"},
                      MaxSizeCase{"1000", 5, 1000, "1000"},
                      MaxSizeCase{"  500\r\n", 5, 500, "  500\r\n"},
                      MaxSizeCase{"x", 5, 5, "x"}, MaxSizeCase{"-5", 7, 7, "-5"},
                      MaxSizeCase{"99999999999999999999999", 7, 7, "99999999999999999999999"}));

TEST(ComponentDirName, TakesTheSmallestCounterNoFolderHasWhateverItsCase) {
  zanCacheIndexEntries entries;
  for (const char* dir : {"1A2B3C0", "1a2b3c1"}) {
    zanCacheIndexEntry e(dir);
    e.dir = dir;
    entries.insert(e);
  }
  EXPECT_EQ(zanNewComponentDirName(entries, "1A2B3CDEF"), "1A2B3C2");
  EXPECT_EQ(zanNewComponentDirName(entries, "1a2b3cdef"), "1a2b3c2");
  EXPECT_EQ(zanNewComponentDirName(entries, "abcd"), "abcd0");
}

}  // namespace

TEST_F(ComponentCache, TheCacheFolderIsPrivateAndTheRootItLiesInStaysAsGiven) {
  const std::string root = scratch_ / "root";
  fs::create_directories(root);
  ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
  const std::string made = root + "/qobCache7.13";
  std::make_shared<zanComponentCache>(made.c_str(), 1 << 20);
  EXPECT_EQ(zantest::permissionsOf(made), 0700u);
  EXPECT_EQ(zantest::permissionsOf(root), 0755u);

  // One an earlier version left open to others is closed again.
  ASSERT_EQ(::chmod(made.c_str(), 0755), 0);
  std::make_shared<zanComponentCache>(made.c_str(), 1 << 20);
  EXPECT_EQ(zantest::permissionsOf(made), 0700u);
}

TEST_F(ComponentCache, AnUnstampedFolderIsRemovedAndNeverCountedUnlessSomeoneHoldsIt) {
  const std::string orphan = cachetest::componentKey("orphan"),
                    held = cachetest::componentKey("heldup");
  for (const auto& [dir, key] :
       {std::pair<std::string, std::string>{"orphan0", orphan}, {"heldup0", held}}) {
    zantest::writeFile(cacheDir() + "/" + dir + "/" + key + "/payload", std::string(500, 'o'));
  }
  fsDirectoryReadWriteLock heldLock((cacheDir() + "/heldup0").c_str(), fsGetDefaultFSImp());
  auto reader = heldLock.getReadLock();
  ASSERT_TRUE(reader.tryAcquire(false));

  access(cache(1000), key_).reset();
  EXPECT_FALSE(zantest::exists(cacheDir() + "/orphan0"));
  EXPECT_TRUE(zantest::exists(cacheDir() + "/heldup0/" + held + "/payload"));
  const auto lines = index();
  ASSERT_EQ(lines.size(), 4u) << "only the stamped component is indexed";
  EXPECT_EQ(lines[0], key_);

  reader.release();
  access(cache(1000), key_).reset();
  EXPECT_FALSE(zantest::exists(cacheDir() + "/heldup0"));
}

TEST_F(ComponentCache, TemporaryIndexFilesOfCutShortWritesAreRemovedOthersKept) {
  const char* const leftovers[] = {".qob_cache_index.AbC123", ".qob_cache_index.zzzzzz"};
  const char* const kept[] = {".qob_cache_index.AbC12", ".qob_cache_index.AbC1234",
                              ".qob_cache_index.AbC-12", "qob_cache_index.AbC123"};
  for (const char* name : leftovers) zantest::writeFile(cacheDir() + "/" + name, "x\n");
  for (const char* name : kept) zantest::writeFile(cacheDir() + "/" + name, "x\n");
  access(cache(), key_).reset();
  for (const char* name : leftovers) EXPECT_FALSE(zantest::exists(cacheDir() + "/" + name)) << name;
  for (const char* name : kept) EXPECT_TRUE(zantest::exists(cacheDir() + "/" + name)) << name;
  EXPECT_EQ(index().size(), 4u);
}

// An indexed folder that lost its stamp is no component, but nothing looks
// for that on every open: each operation checks the folder it uses.
TEST_F(ComponentCache, AnIndexedFolderThatLostItsStampIsMendedByTheOperationThatUsesIt) {
  const std::string lost = cachetest::componentKey("lostaa"), other = cachetest::componentKey("otheraa");
  const std::string lostDir = cacheDir() + "/lostaa0";
  struct Case {
    const char* what;
    std::function<void()> step;
    bool indexedAfter, folderAfter;
    std::size_t extractionsAfter;
  };
  const Case cases[] = {
      {"another key's access under the limit leaves it",
       [&] { access(cache(), other).reset(); }, true, true, 2},
      {"its own release drops it",
       [&] {
         auto held = access(cache(), lost);  // extracted again, then unstamped while held
         fs::remove(lostDir + "/.created.ts");
         held.reset();
       },
       false, false, 2},
      {"eviction that reaches it removes it",
       [&] {
         zantest::writeFile(cacheDir() + "/.max_size", "150");  // the file's limit wins
         access(cache(150), other).reset();
       },
       false, false, 2},
      {"its own access extracts it again",
       [&] { access(cache(), lost).reset(); }, true, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(cacheDir());
    fs::remove(counter());
    access(cache(), lost).reset();
    fs::remove(lostDir + "/.created.ts");
    c.step();
    const auto folders = foldersByKey(index());
    EXPECT_EQ(folders.count(lost) != 0, c.indexedAfter);
    EXPECT_EQ(zantest::exists(lostDir), c.folderAfter);
    EXPECT_EQ(extractions(), c.extractionsAfter);
  }
}
