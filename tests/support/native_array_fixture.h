// Tests that handle native arrays: an owning pointer for one, and a fixture
// that fails a test leaving array headers or data bodies alive, and disarms
// an injected allocation failure at the end.
#ifndef ZAN_TESTS_SUPPORT_NATIVE_ARRAY_FIXTURE_H
#define ZAN_TESTS_SUPPORT_NATIVE_ARRAY_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>

#include "ry/ry.h"
#include "ry/testing.h"

struct NativeArrayDeleter {
  void operator()(ryArray* a) const { ryDestroyArray(a); }
};
using NativeArray = std::unique_ptr<ryArray, NativeArrayDeleter>;

// Counts against what was alive when the test began: the library may hold
// arrays of its own from load.
class NativeArrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headers_ = ryLiveHeaderCount();
    bodies_ = ryLiveBodyCount();
  }
  void TearDown() override {
    ryFailNthAllocation(0);
    EXPECT_EQ(ryLiveHeaderCount(), headers_) << "array headers left alive";
    EXPECT_EQ(ryLiveBodyCount(), bodies_) << "data bodies left alive";
  }

 private:
  long headers_ = 0;
  long bodies_ = 0;
};

#endif
