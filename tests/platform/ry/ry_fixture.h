// Shared test fixture: every test must leave no array header or data body
// alive, and no armed failure behind.
#ifndef TESTS_PLATFORM_RY_FIXTURE_H
#define TESTS_PLATFORM_RY_FIXTURE_H

#include "ry/ry.h"
#include "ry/testing.h"

#include <gtest/gtest.h>

#include <memory>

struct ArrayDeleter {
  void operator()(ryArray* a) const { ryDestroyArray(a); }
};
using ArrayPtr = std::unique_ptr<ryArray, ArrayDeleter>;

class RyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ryLiveHeaderCount(), 0);
    ASSERT_EQ(ryLiveBodyCount(), 0);
  }
  void TearDown() override {
    ryFailNthAllocation(0);
    EXPECT_EQ(ryLiveHeaderCount(), 0) << "array headers left alive";
    EXPECT_EQ(ryLiveBodyCount(), 0) << "data bodies left alive";
  }
};

#endif
