// Several processes sharing one cache at the same time.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cache/cache_process_support.h"
#include "cache/cache_test_support.h"
#include "cache/component_cache.h"
#include "cache/component_cache_index.h"

namespace {

using cachetest::Child;

// Everything the processes share lies in scratch_: the cache folder and the counter file to which
// extractor runs append a line. Tests compare the number of those lines with the number of
// accesses to tell a cache hit from a fresh extraction.
class CacheProcesses : public ::testing::Test {
 protected:
  std::string cacheDir() const { return scratch_ / "qobCache"; }
  std::string counter() const { return scratch_ / "count"; }
  std::vector<std::string> index() const {
    return cachetest::readLines(cacheDir() + "/.qob_cache_index");
  }
  // Entries of the index file, as (key, folder) pairs.
  std::set<std::pair<std::string, std::string>> indexEntries() const {
    // An entry takes four lines: key, folder, size and time. A remainder means a torn or damaged
    // file. The check does not stop the function, so the loop guards its own reads with i + 1.
    const auto lines = index();
    EXPECT_EQ(lines.size() % 4, 0u);
    std::set<std::pair<std::string, std::string>> out;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 4) out.insert({lines[i], lines[i + 1]});
    return out;
  }
  // The helper takes its arguments by position: cache folder, limit, key, counter file and mode.
  // The default limit of 1 GiB is far above what these tests store, so nothing is evicted unless a
  // test passes a smaller one.
  std::unique_ptr<Child> child(const std::string& key, const std::string& mode,
                               std::uint64_t limit = 1 << 30) {
    return std::make_unique<Child>(
        std::vector<std::string>{cacheDir(), std::to_string(limit), key, counter(), mode});
  }
  // Builds a new cache object on each call, so what it finds comes from the folder on disk and not
  // from an earlier call's memory. The component stays in use for as long as the caller keeps the
  // returned pointer; tests call reset() to end that.
  std::shared_ptr<zanExtractedComponent> access(const std::string& key,
                                                std::uint64_t limit = 1 << 30) {
    auto cache = std::make_shared<zanComponentCache>(cacheDir().c_str(), limit);
    return zanComponentCache::getComponent(cache, key,
                                           cachetest::countingExtractor(key, counter()));
  }
  std::size_t extractions() const { return cachetest::readLines(counter()).size(); }
  // The cache as every start must leave it once its maintenance ran: the
  // index names exactly the folders there are, each of them stamped, and no
  // temporary index file is left.
  void expectConsistent() const {
    // Call it only when no process is still filling the cache, since a folder under extraction has
    // no stamp yet and would be reported.
    std::set<std::string> named, folders;
    for (const auto& entry : indexEntries()) named.insert(entry.second);
    for (const std::string& name : zantest::entryNames(cacheDir())) {
      const std::string path = cacheDir() + "/" + name;
      // The trailing dot matters: it matches temporary files named after the index but not the
      // index itself. rfind with position 0 is a prefix test, giving 0 on a match and npos
      // otherwise.
      EXPECT_EQ(name.rfind(".qob_cache_index.", 0), std::string::npos) << name;
      if (!std::filesystem::is_directory(path)) continue;
      folders.insert(name);
      EXPECT_TRUE(zantest::exists(path + "/.created.ts")) << name << " is debris";
    }
    // Equality catches both faults at once: an entry whose folder is gone and a folder that no
    // entry names.
    EXPECT_EQ(named, folders);
  }

  zantest::TempDir scratch_;
};

TEST_F(CacheProcesses, TwoProcessesFillingOneComponentExtractItOnce) {
  const std::string key = cachetest::componentKey("shared");
  auto a = child(key, "slow");
  auto b = child(key, "slow");
  // Both children were started before either is read, so their fills overlap. Each keeps its
  // component until release(), which is why the two answers can be compared while both are in use.
  const std::string readyA = a->readLine(), readyB = b->readLine();
  ASSERT_EQ(readyA.rfind("ready ", 0), 0u) << readyA;
  EXPECT_EQ(readyA, readyB);
  a->release();
  b->release();
  EXPECT_EQ(a->wait(), 0);
  EXPECT_EQ(b->wait(), 0);
  EXPECT_EQ(extractions(), 1u);
  EXPECT_EQ(indexEntries(), (std::set<std::pair<std::string, std::string>>{{key, "shared0"}}));
}

TEST_F(CacheProcesses, KeysWithOnePrefixFilledAtOnceGetFoldersOfTheirOwn) {
  // Both keys begin with "abcdef", the part that names the folder, so the two processes compete
  // for "abcdef0" and one has to move on to "abcdef1".
  const std::string first = cachetest::componentKey("abcdefONE"),
                    second = cachetest::componentKey("abcdefTWO");
  auto a = child(first, "slow");
  auto b = child(second, "slow");
  const std::string readyA = a->readLine(), readyB = b->readLine();
  ASSERT_EQ(readyA.rfind("ready ", 0), 0u) << readyA;
  ASSERT_EQ(readyB.rfind("ready ", 0), 0u) << readyB;
  EXPECT_NE(readyA, readyB);
  a->release();
  b->release();
  EXPECT_EQ(a->wait(), 0);
  EXPECT_EQ(b->wait(), 0);
  EXPECT_EQ(extractions(), 2u);
  const auto entries = indexEntries();
  std::set<std::string> folders;
  for (const auto& e : entries) folders.insert(e.second);
  // Which key gets which number depends on who comes first, so only the set of folder names is
  // compared.
  EXPECT_EQ(folders, (std::set<std::string>{"abcdef0", "abcdef1"}));
  EXPECT_TRUE(zantest::exists(cacheDir() + "/abcdef0/.created.ts"));
  EXPECT_TRUE(zantest::exists(cacheDir() + "/abcdef1/.created.ts"));
}

TEST_F(CacheProcesses, EvictionSkipsAComponentInUseElsewhereAndTakesItWhenItsHolderIsGone) {
  const std::string held = cachetest::componentKey("heldby");
  auto holder = child(held, "fill", 0);
  // Waiting for "ready" makes sure that the child holds its lock before the eviction below begins.
  ASSERT_EQ(holder->readLine().rfind("ready ", 0), 0u);
  const std::string heldDir = cacheDir() + "/heldby0";

  // A limit of 0 wants everything out, but the holder's read lock keeps it.
  access(cachetest::componentKey("second"), 0).reset();
  EXPECT_TRUE(zantest::exists(heldDir + "/.created.ts"));
  // The second component was released by reset() under a limit of 0, so it is evicted while the
  // held one stays.
  EXPECT_FALSE(zantest::exists(cacheDir() + "/second0"));

  holder->kill();
  // A death by signal is reported as 128 plus the signal number, here 128 + 9 = 137. The system
  // drops a dead process's file locks, so from here on nothing protects the folder.
  EXPECT_EQ(holder->wait(), 128 + SIGKILL);
  access(cachetest::componentKey("third"), 0).reset();
  EXPECT_FALSE(zantest::exists(heldDir));
  EXPECT_TRUE(indexEntries().empty());
}

TEST_F(CacheProcesses, AChildKilledInsideTheExtractorLeavesACacheTheNextAccessRepairs) {
  const std::string key = cachetest::componentKey("broken");
  auto victim = child(key, "hang");
  // The child prints this from inside its extractor, so the kill lands after extraction began and
  // before the folder was stamped.
  ASSERT_EQ(victim->readLine(), "extracting");
  victim->kill();
  EXPECT_EQ(victim->wait(), 128 + SIGKILL);
  EXPECT_TRUE(zantest::exists(cacheDir() + "/broken0/" + key + "/partial"));
  EXPECT_FALSE(zantest::exists(cacheDir() + "/broken0/.created.ts"));

  auto component = access(key);
  // The hanging run adds no line to the counter, so the one line counted is this access extracting
  // the component anew.
  EXPECT_EQ(extractions(), 1u);
  const std::string dir = cacheDir() + "/broken0";
  EXPECT_TRUE(zantest::exists(dir + "/.created.ts"));
  EXPECT_TRUE(zantest::exists(dir + "/" + key + "/payload"));
  // The leftover must be gone: the unstamped folder is cleared before it is filled again, not
  // filled over.
  EXPECT_FALSE(zantest::exists(dir + "/" + key + "/partial"));
  component.reset();
  EXPECT_EQ(indexEntries(), (std::set<std::pair<std::string, std::string>>{{key, "broken0"}}));
}

struct Damage {
  const char* what;
  // For example, the key line "intact_" with 32 digits and its newline takes 40 bytes, so keeping
  // 45 leaves the folder line as "intac".
  std::size_t keepBytes;  // cut the file to this length (SIZE_MAX: by its last byte); 0: replace it
  const char* replacement;
};

class DamagedIndex : public CacheProcesses, public ::testing::WithParamInterface<Damage> {};

// One child fills the cache and ends, the index is damaged while nobody uses it, and a second
// child must find the component again. The folder and its stamp are intact, so they are enough to
// restore the entry.
TEST_P(DamagedIndex, IsRebuiltFromTheFoldersWithoutExtractingAgain) {
  const std::string key = cachetest::componentKey("intact");
  auto first = child(key, "fill");
  ASSERT_EQ(first->readLine().rfind("ready ", 0), 0u);
  first->release();
  ASSERT_EQ(first->wait(), 0);
  const std::string file = cacheDir() + "/.qob_cache_index";
  const std::string good = zantest::readFile(file);
  ASSERT_EQ(cachetest::readLines(file).size(), 4u);

  const Damage& d = GetParam();
  const std::size_t keep = d.keepBytes == SIZE_MAX ? good.size() - 1 : d.keepBytes;
  // The replacement is turned into a string only when keep is 0, so the cases that cut the file
  // may leave it null.
  zantest::writeFile(file, keep ? good.substr(0, keep) : d.replacement);
  auto second = child(key, "fill");
  ASSERT_EQ(second->readLine().rfind("ready ", 0), 0u) << d.what;
  second->release();
  ASSERT_EQ(second->wait(), 0);
  EXPECT_EQ(extractions(), 1u);
  const auto lines = cachetest::readLines(file);
  ASSERT_EQ(lines.size(), 4u) << d.what;
  EXPECT_EQ(lines[0], key);
  EXPECT_EQ(lines[1], "intact0");
  // The size of the payload on disk, not the number the damaged text gave.
  EXPECT_EQ(lines[2], "100");
  EXPECT_NE(lines[3], "not-a-date-time");
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedIndex,
    ::testing::Values(Damage{"cut inside the folder line", 45, nullptr},
                      Damage{"last line without its end", SIZE_MAX, nullptr},
                      Damage{"a size that is not a number", 0,
                             "x_00000000000000000000000000000000\nintact0\nlots\nnot-a-date-time\n"},
                      Damage{"a negative size", 0,
                             "x_00000000000000000000000000000000\nintact0\n-4\nnot-a-date-time\n"},
                      Damage{"an empty line at the end", 0,
                             "x_00000000000000000000000000000000\nintact0\n4\nnot-a-date-time\n\n"},
                      Damage{"binary rubbish", 0, "\x01\x02\xff\n\n\n"}));

// Without its stamp a folder counts as invalid and would be cleared and filled again. The holder's
// lock forbids that, so the access must fail and leave the payload alone.
TEST_F(CacheProcesses, AnInvalidFolderStillInUseElsewhereIsNotRemoved) {
  const std::string key = cachetest::componentKey("inuse!");
  auto holder = child(key, "fill");
  ASSERT_EQ(holder->readLine().rfind("ready ", 0), 0u);
  const std::string dir = cacheDir() + "/inuse!0";
  std::filesystem::remove(dir + "/.created.ts");

  EXPECT_THROW(access(key), zanCacheExtractionError);
  EXPECT_TRUE(zantest::exists(dir + "/" + key + "/payload"));
  holder->release();
  EXPECT_EQ(holder->wait(), 0);

  access(key).reset();  // nobody holds it now: extracted again
  EXPECT_EQ(extractions(), 2u);
  EXPECT_TRUE(zantest::exists(dir + "/.created.ts"));
}

// A child killed at a named point of its start leaves the cache in a state
// the next start repairs.  A component is already cached, so that the
// index written is never trivial.
class KilledStart : public CacheProcesses, public ::testing::WithParamInterface<const char*> {};

TEST_P(KilledStart, TheNextStartSucceedsAndItsMaintenanceLeavesNoDebris) {
  const std::string other = cachetest::componentKey("othera");
  access(other).reset();
  const std::string key = cachetest::componentKey("victim");
  const std::string point = GetParam();
  // In "hang" mode the child waits inside the extractor for the test to kill it; in a "die:" mode
  // it ends by itself at the named point. Both ways must end in SIGKILL, so no clean-up code of
  // the child has run.
  auto victim = child(key, point == "inside the extractor" ? "hang" : "die:" + point);
  if (point == "inside the extractor") {
    ASSERT_EQ(victim->readLine(), "extracting");
    victim->kill();
  }
  // The streamed readLine is evaluated only if the assertion fails, to show what the child said.
  ASSERT_EQ(victim->wait(), 128 + SIGKILL) << victim->readLine(100);

  auto component = access(key);
  ASSERT_TRUE(component);
  EXPECT_EQ(zantest::readFile(cachetest::posix(component->getComponentDir().c_str()) + "/" + key +
                              "/payload"),
            std::string(100, 'x'));
  component.reset();
  expectConsistent();
  // The component cached beforehand and the victim: the repair must not cost the first one its
  // entry.
  EXPECT_EQ(indexEntries().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Points, KilledStart,
                         ::testing::Values("component folder made", "inside the extractor",
                                           "component extracted", "component stamped",
                                           "index temporary written"));

TEST_F(CacheProcesses, SixteenProcessesChurningTenComponentsUnderASmallLimitAllSucceed) {
  std::vector<std::unique_ptr<Child>> children;
  for (int i = 0; i < 16; ++i) {
    children.push_back(std::make_unique<Child>(
        std::vector<std::string>{cacheDir(), "350", std::to_string(1000 + i), counter(), "churn"}));
  }
  // All sixteen are running before the first answer is awaited. Reading and waiting in separate
  // loops lets them contend to the end.
  for (auto& c : children) EXPECT_EQ(c->readLine(120000), "done");
  for (auto& c : children) EXPECT_EQ(c->wait(), 0);
  // Ten components extracted once each would give 10 lines, so a greater count means that some
  // were evicted and extracted again.
  EXPECT_GT(extractions(), 10u) << "the limit must have forced evictions";
  // No child is left to hold a lock, so this last access can do its maintenance over every folder
  // before the state is checked.
  access(cachetest::componentKey("churn0", 0), 350).reset();
  expectConsistent();
}

}  // namespace
