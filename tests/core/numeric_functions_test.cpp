#include "zanqob/numeric.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "ry/ry.h"
#include "zanqob/runtime_lock.h"

namespace {

using namespace std::chrono_literals;

TEST(NumericFunctions, SpecialValuesAndTheirTests) {
  const double nan = zanGetNaN(), inf = zanGetInf(), eps = zanGetEps();
  EXPECT_TRUE(zanIsNaN(nan));
  EXPECT_FALSE(zanIsNaN(inf));
  EXPECT_TRUE(zanIsInf(inf));
  EXPECT_TRUE(zanIsInf(-inf));
  EXPECT_FALSE(zanIsFinite(inf));
  EXPECT_FALSE(zanIsFinite(nan));
  EXPECT_TRUE(zanIsFinite(0.0));
  EXPECT_EQ(eps, std::nextafter(1.0, 2.0) - 1.0);
}

TEST(NumericFunctions, IdentityComparesContentNotAddress) {
  ryArray* a = ryCreateDoubleScalar(2.5);
  ryArray* b = ryCreateDoubleScalar(2.5);
  ryArray* c = ryCreateDoubleScalar(3.0);
  EXPECT_TRUE(zanIsIdentical(a, b));
  EXPECT_FALSE(zanIsIdentical(a, c));
  EXPECT_TRUE(zanIsIdentical(nullptr, nullptr));
  EXPECT_FALSE(zanIsIdentical(a, nullptr));
  ryDestroyArray(a);
  ryDestroyArray(b);
  ryDestroyArray(c);
}

TEST(NumericFunctions, WaitForTheGlobalLockHeldByAnotherThread) {
  std::atomic<bool> holding{false}, released{false};
  std::thread holder([&] {
    plLock lock;
    holding = true;
    std::this_thread::sleep_for(100ms);
    released = true;
  });
  while (!holding) std::this_thread::yield();
  zanGetEps();
  EXPECT_TRUE(released) << "ran while another thread held the lock";
  holder.join();
  // The holder of the lock may call them itself.
  plLock lock;
  EXPECT_TRUE(zanIsNaN(zanGetNaN()));
}

TEST(NumericFunctions, HashIsTheUtilityLibrarys) {
  const char text[] = "component";
  EXPECT_EQ(zanHashNBytes(7, sizeof text, text), zanHashNBytes(7, sizeof text, text));
  EXPECT_NE(zanHashNBytes(7, sizeof text, text), zanHashNBytes(8, sizeof text, text));
  EXPECT_NE(zanHashNBytes(7, 4, "abcd"), zanHashNBytes(7, 4, "abce"));
}

TEST(NumericFunctions, Constants) {
  EXPECT_EQ(zanGetMaxPathLen(), 1281);
  EXPECT_EQ(zanGetDotNetComponentType(), 3);
  EXPECT_EQ(zanGetTAVTargetType(true), 1);
  EXPECT_EQ(zanGetTAVTargetType(false), 0);
  EXPECT_TRUE(zanqobInitialize());
}

}  // namespace
