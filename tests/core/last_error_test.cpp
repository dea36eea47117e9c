#include "zanqob/last_error.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/last_error_slot.h"
#include "kit/allocator.h"
#include "pool_probe.h"

namespace {

std::string takeMessage() {
  error_info* r = nullptr;
  EXPECT_EQ(zancppGetLastError(&r), 0);
  if (!r) return "<none>";
  const char* m = error_info_get_message(r);
  std::string text = m ? m : "<null>";
  EXPECT_EQ(ref_count_obj_release(r), 0);
  return text;
}

TEST(LastError, CheckSetAndTake) {
  EXPECT_EQ(zancppErrorCheck(), 1);
  zancppSetLastError("first");
  EXPECT_EQ(zancppErrorCheck(), 0);
  EXPECT_EQ(zancppErrorCheck(), 0);  // checking changes nothing
  EXPECT_EQ(takeMessage(), "first");
  EXPECT_EQ(zancppErrorCheck(), 1);
  EXPECT_EQ(takeMessage(), "<none>");  // nothing pending gives null
}

TEST(LastError, NullOutPointersAreRefused) {
  zancppSetLastError("kept");
  EXPECT_EQ(zancppGetLastError(nullptr), -1);
  EXPECT_EQ(zancppErrorCheck(), 0);
  EXPECT_EQ(zancppCreateError(nullptr, "x"), -1);
  EXPECT_EQ(takeMessage(), "kept");
}

TEST(LastError, NullMessageIsUnspecified) {
  zancppSetLastError(nullptr);
  EXPECT_EQ(takeMessage(), "Unspecified error");
}

TEST(LastError, ANewErrorDestroysThePendingOne) {
  long before = liveRecords();
  zancppSetLastError("one");
  zancppSetLastError("two");
  EXPECT_EQ(liveRecords(), before + 1);
  EXPECT_EQ(takeMessage(), "two");
  EXPECT_EQ(liveRecords(), before);
}

// The slot owns its record outright: replacing it destroys it even while
// another reference is counted on it.
TEST(LastError, ReplacingDestroysTheRecordWhateverItsCount) {
  long before = liveRecords();
  zancppSetLastError("held");
  error_info* held = zancppLastErrorSlot.peek();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(ref_count_obj_addref(held), 2);
  zancppSetLastError("next");
  EXPECT_EQ(liveRecords(), before + 1);
  EXPECT_EQ(takeMessage(), "next");
}

TEST(LastError, EachThreadHasItsOwnAndEndingAThreadDestroysIt) {
  long before = liveRecords();
  zancppSetLastError("main");
  std::vector<std::string> seen(3);
  std::vector<std::thread> threads;
  for (int i = 0; i < 3; ++i) {
    threads.emplace_back([i, &seen] {
      int fresh = zancppErrorCheck();
      zancppSetLastError(("thread " + std::to_string(i)).c_str());
      zancppSetLastError(("thread " + std::to_string(i) + " again").c_str());
      error_info* r = nullptr;
      zancppGetLastError(&r);
      seen[i] = std::to_string(fresh) + ":" + error_info_get_message(r);
      ref_count_obj_release(r);
      zancppSetLastError("left behind");  // destroyed when the thread ends
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(seen[0], "1:thread 0 again");
  EXPECT_EQ(seen[1], "1:thread 1 again");
  EXPECT_EQ(seen[2], "1:thread 2 again");
  EXPECT_EQ(liveRecords(), before + 1);  // only this thread's record
  EXPECT_EQ(takeMessage(), "main");
}

TEST(LastError, StackTraceIsCopiedFromTheAddressedArray) {
  char f0[] = "in f at line 3";
  char f1[] = "in g at line 9";
  char* list[] = {f0, f1};
  char** frames = list;
  zancppSetLastErrorWithStackTrace("failed", &frames, 2);
  f0[0] = 'X';
  error_info* r = nullptr;
  zancppGetLastError(&r);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(error_info_get_message(r), "failed");
  char** got = nullptr;
  ASSERT_EQ(error_info_get_stack_trace(r, &got), 2);
  EXPECT_STREQ(got[0], "in f at line 3");
  EXPECT_STREQ(got[1], "in g at line 9");
  ref_count_obj_release(r);
}

TEST(LastError, NoFramesCountGivesNoStackTraceAndReadsNothing) {
  for (int count : {0, -1}) {
    zancppSetLastErrorWithStackTrace("m", nullptr, count);
    error_info* r = nullptr;
    zancppGetLastError(&r);
    ASSERT_NE(r, nullptr);
    char** got = nullptr;
    EXPECT_EQ(error_info_get_stack_trace(r, &got), -1);
    ref_count_obj_release(r);
  }
}

TEST(LastError, CreateErrorHandsOverOneReference) {
  error_info* r = nullptr;
  ASSERT_EQ(zancppCreateError(&r, ""), 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(error_info_get_message(r), nullptr);
  EXPECT_EQ(zancppErrorCheck(), 1);  // not the last error
  EXPECT_EQ(ref_count_obj_release(r), 0);
}

// Takes every free block of the record size, so that the next record needs a
// fresh chunk, and makes that chunk's allocation fail.
class PoolExhausted : public ::testing::Test {
 protected:
  void exhaust() {
    plLock lock;
    SmallObjectPool* pool = SmallObjectPool::instance();
    for (;;) {
      const FixedBlockAllocator* a = nullptr;
      for (const FixedBlockAllocator& x : pool->allocators())
        if (x.blockSize() == sizeof(ErrorInfo)) a = &x;
      bool anyFree = false;
      if (a)
        for (const BlockChunk& c : a->chunks()) anyFree |= c.freeBlocks != 0;
      if (a && !anyFree) break;
      taken_.push_back(pool->Allocate(sizeof(ErrorInfo)));
    }
    ktFailNthAllocation(1);
  }
  void TearDown() override {
    ktFailNthAllocation(0);
    plLock lock;
    for (void* p : taken_) SmallObjectPool::instance()->Deallocate(p, sizeof(ErrorInfo));
  }
  std::vector<void*> taken_;
};

TEST_F(PoolExhausted, SetLastErrorSwallowsTheFailureAndDropsTheStaleError) {
  zancppSetLastError("stale");
  exhaust();
  zancppSetLastError("new");
  EXPECT_EQ(zancppErrorCheck(), 1);
}

TEST_F(PoolExhausted, SetLastErrorWithStackTraceSwallowsTheFailure) {
  char frame[] = "f";
  char* list[] = {frame};
  char** frames = list;
  zancppSetLastError("stale");
  exhaust();
  zancppSetLastErrorWithStackTrace("new", &frames, 1);
  EXPECT_EQ(zancppErrorCheck(), 1);
}

TEST_F(PoolExhausted, CreateErrorReportsFailure) {
  exhaust();
  error_info* r = reinterpret_cast<error_info*>(this);
  EXPECT_EQ(zancppCreateError(&r, "x"), -1);
  EXPECT_EQ(r, nullptr);
}

}  // namespace
