// What a load leaves behind: every block of a record is freed by its destroy,
// on every path, and loads on many threads at once do not disturb each other.

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "kit/allocator.h"
#include "manifest_test_support.h"

using namespace manifest_test;

namespace {

// A record is either absent or whole in its arrays; only a text word may be
// missing when its own copy failed.
void expectArraysWhole(const zan_component_data& r) {
  const std::pair<char**, std::size_t> arrays[] = {
      {r.search_path_data, r.search_path_count}, {r.class_path_data, r.class_path_count},
      {r.lib_path_data, r.lib_path_count},       {r.app_options_data, r.app_options_count},
      {r.runtime_options_data, r.runtime_options_count},
      {r.warning_state_data, r.warning_state_count}};
  for (const auto& [data, count] : arrays) {
    if (count == 0) continue;
    ASSERT_NE(data, nullptr);
    for (std::size_t i = 0; i < count; ++i) EXPECT_NE(data[i], nullptr);
  }
}

}  // namespace

TEST(ManifestResources, LoadThenDestroyLeavesNoBlockEvenWhenAllocationsFail) {
  const std::string text = fixture("full.xml");
  const long before = ktLiveBlockCount();
  long blocks;
  {
    Record whole = loadText(text);
    ASSERT_NE(whole, nullptr);
    blocks = ktLiveBlockCount() - before;
  }
  ASSERT_EQ(ktLiveBlockCount(), before);

  int nulls = 0;
  for (long n = 1; n <= blocks; ++n) {
    ktFailNthAllocation(n);
    Record record = loadText(text);
    ktFailNthAllocation(0);
    if (record) {
      expectArraysWhole(*record);
    } else {
      ++nulls;
    }
    record.reset();
    EXPECT_EQ(ktLiveBlockCount(), before) << "failing allocation " << n;
  }
  EXPECT_GT(nulls, 0);
}

TEST(ManifestResources, ConcurrentLoadsFromEightThreads) {
  const std::string full = fixture("full.xml");
  const std::string bomb = fixture("entity_bomb.xml");
  const std::string broken = fixture("truncated.xml");
  std::vector<int> failures(8, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      const std::string uuid = "uuid-" + std::to_string(t);
      for (int i = 0; i < 40; ++i) {
        Record record = loadText(full, uuid);
        bool good = record && std::string(record->component_uuid) == uuid &&
                    std::string(record->component_name) == "curvefit" &&
                    record->search_path_count == 2;
        if (!good || loadText(i % 2 ? bomb : broken)) ++failures[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
}
