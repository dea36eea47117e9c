#include "zanqob/runtime_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Another thread that wants the lock, and whether it has it yet.
class Contender {
 public:
  Contender()
      : thread_([this] {
          started_ = true;
          zanAcquireMutex();
          got_ = true;
          zanReleaseMutex();
        }) {
    while (!started_) std::this_thread::yield();
  }
  ~Contender() { thread_.join(); }
  // True once the thread has taken the lock; waits a moment for it.
  bool gotIt(std::chrono::milliseconds wait = 50ms) {
    auto end = std::chrono::steady_clock::now() + wait;
    while (!got_ && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
    return got_;
  }

 private:
  std::atomic<bool> started_{false};
  std::atomic<bool> got_{false};
  std::thread thread_;
};

TEST(RuntimeLock, HolderReentersAndOthersWaitForTheLastRelease) {
  zanAcquireMutex();
  zanAcquireMutex();  // would deadlock if not recursive
  Contender other;
  EXPECT_FALSE(other.gotIt());
  zanReleaseMutex();
  EXPECT_FALSE(other.gotIt());  // still held once
  zanReleaseMutex();
  EXPECT_TRUE(other.gotIt(5s));
}

TEST(RuntimeLock, GuardHoldsForItsScopeAndReleasesOnException) {
  std::unique_ptr<Contender> other;
  try {
    plLock outer;
    plLock inner;
    other = std::make_unique<Contender>();
    EXPECT_FALSE(other->gotIt());
    throw std::runtime_error("leave");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(other->gotIt(5s));
}

}  // namespace
