// The least-recently-used policy, over entries alone.
#include "cache/cache_eviction.h"
#include "cache/cache_numbers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

namespace pt = boost::posix_time;

constexpr std::uint64_t MB = 1000 * 1000;

struct Component {
  std::string name;
  int minute;  // last used this many minutes after a fixed start; -1: never
  std::uint64_t bytes;
  char state;  // '.' idle, 'u' in use elsewhere, 'g' folder gone, 'f' removal fails
  std::string dir = "";  // defaults to the name
};

struct EvictionCase {
  const char* what;
  std::uint64_t limit;
  std::vector<Component> components;
  std::vector<std::string> removed;  // in the order they go
  std::uint64_t totalLeft;
  std::vector<std::string> indexLeft;
  std::uint64_t total = 0;  // when not 0, the walk starts from this total
};

void PrintTo(const EvictionCase& c, std::ostream* out) { *out << c.what; }

class Eviction : public ::testing::TestWithParam<EvictionCase> {};

TEST_P(Eviction, RemovesTheLeastRecentlyUsedIdleComponentsUntilUnderTheLimit) {
  const EvictionCase& c = GetParam();
  const pt::ptime start(boost::gregorian::date(2024, 3, 5));
  zanCacheIndexEntries entries;
  std::uint64_t total = 0;
  for (const Component& comp : c.components) {
    zanCacheIndexEntry e(comp.name);
    e.dir = comp.dir.empty() && comp.state != 'e' ? comp.name : comp.dir;
    e.bytes_used = comp.bytes;
    if (comp.minute >= 0) e.last_used = start + pt::minutes(comp.minute);
    ASSERT_TRUE(entries.insert(e).second);
    total = zanSaturatingAdd(total, comp.bytes);
  }
  if (c.total != 0) total = c.total;
  std::vector<std::string> removed;
  const auto attempt = [&](const zanCacheIndexEntry& e) {
    for (const Component& comp : c.components) {
      if (comp.name != e.name) continue;
      switch (comp.state) {
        case 'u': return zanEvictionOutcome::refused;
        case 'g': return zanEvictionOutcome::missing;
        case 'f': return zanEvictionOutcome::kept;
        default: removed.push_back(e.name); return zanEvictionOutcome::removed;
      }
    }
    ADD_FAILURE() << "attempt on an unknown entry " << e.name;
    return zanEvictionOutcome::kept;
  };
  EXPECT_EQ(zanEvictLeastRecentlyUsed(entries, total, c.limit, attempt), c.totalLeft);
  EXPECT_EQ(removed, c.removed);
  std::set<std::string> left;
  for (const auto& e : entries) left.insert(e.name);
  EXPECT_EQ(left, std::set<std::string>(c.indexLeft.begin(), c.indexLeft.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Eviction,
    ::testing::Values(
        EvictionCase{"three idle of 10 MB, limit 15 MB: A then B go",
                     15 * MB,
                     {{"A", 1, 10 * MB, '.'}, {"B", 2, 10 * MB, '.'}, {"C", 3, 10 * MB, '.'}},
                     {"A", "B"}, 10 * MB, {"C"}},
        EvictionCase{"order is by time, not by name",
                     15 * MB,
                     {{"A", 3, 10 * MB, '.'}, {"B", 1, 10 * MB, '.'}, {"C", 2, 10 * MB, '.'}},
                     {"B", "C"}, 10 * MB, {"A"}},
        EvictionCase{"a total equal to the limit evicts nothing",
                     30 * MB,
                     {{"A", 1, 10 * MB, '.'}, {"B", 2, 10 * MB, '.'}, {"C", 3, 10 * MB, '.'}},
                     {}, 30 * MB, {"A", "B", "C"}},
        EvictionCase{"limit 0 evicts every idle component and keeps the used one",
                     0,
                     {{"A", 1, 10, '.'}, {"B", 2, 20, 'u'}, {"C", 3, 30, '.'}},
                     {"A", "C"}, 20, {"B"}},
        EvictionCase{"a component in use is skipped for the next one",
                     15 * MB,
                     {{"A", 1, 10 * MB, 'u'}, {"B", 2, 10 * MB, '.'}, {"C", 3, 10 * MB, '.'}},
                     {"B", "C"}, 10 * MB, {"A"}},
        EvictionCase{"a gone folder leaves the index without lowering the total",
                     15 * MB,
                     {{"A", 1, 10 * MB, 'g'}, {"B", 2, 10 * MB, '.'}, {"C", 3, 10 * MB, '.'}},
                     {"B", "C"}, 10 * MB, {}},
        EvictionCase{"a failed removal keeps its entry and the walk goes on",
                     15 * MB,
                     {{"A", 1, 10 * MB, 'f'}, {"B", 2, 10 * MB, '.'}, {"C", 3, 10 * MB, '.'}},
                     {"B", "C"}, 10 * MB, {"A"}},
        EvictionCase{"a never-used entry comes after every used one",
                     10,
                     {{"A", -1, 10, '.'}, {"B", 9, 10, '.'}},
                     {"B"}, 10, {"A"}},
        EvictionCase{"entries without a safe folder name are never candidates",
                     0,
                     {{"A", 1, 10, 'e'},
                      {"B", 2, 10, '.', "..\\B"},
                      {"C", 3, 10, '.', "../C"},
                      {"D", 4, 10, '.', ".."},
                      {"E", 5, 10, '.'}},
                     {"E"}, 40, {"A", "B", "C", "D"}},
        EvictionCase{"an entry larger than the total leaves zero, not a wrapped total",
                     0,
                     {{"A", 1, UINT64_MAX, '.'}, {"B", 2, 1, '.'}},
                     {"A"}, 0, {"B"}, 5}),
    [](const ::testing::TestParamInfo<EvictionCase>& info) {
      return "case" + std::to_string(info.index);
    });

}  // namespace
