#include "core/boundary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/error_info.h"
#include "core/small_object_pool.h"
#include "kit/allocator.h"
#include "support/last_error_text.h"
#include "zanqob/last_error.h"
#include "zanqob/pl_exception.h"
#include "zanqob/runtime_lock.h"

namespace {

using zantest::takeLastError;

using namespace std::chrono_literals;

// Another thread that asks for the global runtime lock.  Should the lock
// never come free (a frame kept it), the probe gives back the one hold that
// leaked, so that the test fails instead of hanging.
class LockProbe {
 public:
  LockProbe()
      : thread_([this] {
          zanAcquireMutex();
          got_ = true;
          zanReleaseMutex();
        }) {}
  ~LockProbe() {
    if (!gotWithin(5s)) zanReleaseMutex();
    thread_.join();
  }
  bool gotWithin(std::chrono::milliseconds wait) {
    auto end = std::chrono::steady_clock::now() + wait;
    while (!got_ && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
    return got_;
  }

 private:
  std::atomic<bool> got_{false};
  std::thread thread_;
};

// Thrown by the entry frame for a null output.
struct NullOutput : plException {
  explicit NullOutput(const char* text) : plException(text) {}
};

// A plException whose record could not be made: the pool's error-record
// blocks are all taken and the next chunk cannot be had while it is built.
plException recordless() {
  std::vector<void*> taken;
  {
    plLock lock;
    SmallObjectPool* pool = SmallObjectPool::instance();
    for (;;) {
      bool anyFree = false;
      for (const FixedBlockAllocator& a : pool->allocators())
        if (a.blockSize() == sizeof(ErrorInfo))
          for (const BlockChunk& c : a.chunks()) anyFree |= c.freeBlocks != 0;
      if (!anyFree && !taken.empty()) break;
      taken.push_back(pool->Allocate(sizeof(ErrorInfo)));
    }
  }
  ktFailNthAllocation(1);
  plException e("lost");
  ktFailNthAllocation(0);
  plLock lock;
  for (void* p : taken) SmallObjectPool::instance()->Deallocate(p, sizeof(ErrorInfo));
  return e;
}

struct Thrower {
  const char* name;
  void (*raise)();
  const char* lastError;
};

const Thrower kThrowers[] = {
    {"plException without a record", [] { throw recordless(); }, "Unspecified error"},
    {"plException", [] { throw plException("plain failure"); }, "plain failure"},
    {"standard exception", [] { throw std::runtime_error("runtime failure"); }, "runtime failure"},
    {"int", [] { throw 7; }, "Unexpected error thrown"},
};

TEST(Frames, GuardedFrameStoresTheTextUnderTheLockAndReleasesIt) {
  ASSERT_STREQ(recordless().what(), "");
  for (const Thrower& t : kThrowers) {
    std::unique_ptr<LockProbe> probe;
    bool heldInside = false;
    int r = zan::lockedWithLastError(-1, [&]() -> int {
      probe = std::make_unique<LockProbe>();
      heldInside = !probe->gotWithin(20ms);
      t.raise();
      return 0;
    });
    EXPECT_EQ(r, -1) << t.name;
    EXPECT_TRUE(heldInside) << t.name;
    EXPECT_TRUE(probe->gotWithin(5s)) << t.name;
    probe.reset();
    EXPECT_EQ(takeLastError(), t.lastError) << t.name;
  }
  EXPECT_EQ(zan::lockedWithLastError(-1, [] { return 5; }), 5);
  EXPECT_TRUE(LockProbe().gotWithin(5s));
  EXPECT_EQ(takeLastError(), "<none>");
}

TEST(Frames, GuardedFrameWithoutAResult) {
  bool ran = false;
  zan::guardedWithLastError(zan::NoResult{}, [&] { ran = true; });
  EXPECT_TRUE(ran);
  zan::guardedWithLastError(zan::NoResult{}, [] { throw 1; });
  EXPECT_EQ(takeLastError(), "Unexpected error thrown");
}

TEST(Frames, EntryFrameWritesTheOutputOnlyOnSuccess) {
  int value = 0;
  int* out = &value;
  int made = 42;
  for (const Thrower& t : kThrowers) {
    EXPECT_EQ(zan::enteredWithLastError<NullOutput>(&out,
                                                    [&]() -> int* {
                                                      t.raise();
                                                      return &made;
                                                    }),
              -1)
        << t.name;
    EXPECT_EQ(out, &value) << t.name;
    EXPECT_TRUE(LockProbe().gotWithin(5s)) << t.name;
    EXPECT_EQ(takeLastError(), t.lastError) << t.name;
  }
  EXPECT_EQ(zan::enteredWithLastError<NullOutput>(&out, [&] { return &made; }), 0);
  EXPECT_EQ(out, &made);

  bool ran = false;
  EXPECT_EQ(zan::enteredWithLastError<NullOutput>(static_cast<int**>(nullptr),
                                                  [&] {
                                                    ran = true;
                                                    return &made;
                                                  }),
            -1);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(LockProbe().gotWithin(5s));
  EXPECT_EQ(takeLastError(), "Invalid input");
}

}  // namespace
