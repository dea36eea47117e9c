#include "kit/allocator.h"

#include <gtest/gtest.h>

TEST(KitAllocator, CountsLiveBlocksAcrossEveryAllocator) {
  long before = ktLiveBlockCount();
  void* a = ktMalloc(10);
  void* b = ktCalloc(3, 4);
  char* c = ktStrdup("text");
  EXPECT_EQ(ktLiveBlockCount(), before + 3);
  EXPECT_STREQ(c, "text");
  ktFree(a);
  ktFree(b);
  ktFree(c);
  ktFree(nullptr);
  EXPECT_EQ(ktLiveBlockCount(), before);
}

TEST(KitAllocator, FailsExactlyTheChosenAllocation) {
  long before = ktLiveBlockCount();
  ktFailNthAllocation(2);
  void* first = ktMalloc(8);
  void* second = ktMalloc(8);
  void* third = ktStrdup("x");
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_NE(third, nullptr);
  ktFree(first);
  ktFree(third);
  EXPECT_EQ(ktLiveBlockCount(), before);
}
