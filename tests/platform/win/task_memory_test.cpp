/*
 * Checks the allocator's live-block count: a zero-byte request still gives a counted block, frees
 * restore the count, and freeing null does not change it.
 */
#include "win/task_memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(TaskMemory, BlocksAreCountedUntilFreed) {
  const long before = CoTaskMemLiveBlockCount();
  void* a = CoTaskMemAlloc(16);
  void* b = CoTaskMemAlloc(0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  std::memset(a, 0xAB, 16);
  EXPECT_EQ(CoTaskMemLiveBlockCount(), before + 2);
  CoTaskMemFree(a);
  CoTaskMemFree(b);
  CoTaskMemFree(nullptr);
  EXPECT_EQ(CoTaskMemLiveBlockCount(), before);
}

}  // namespace
