// Tests that handle native arrays leave none alive behind them.
#ifndef TESTS_CORE_NATIVE_ARRAY_FIXTURE_H
#define TESTS_CORE_NATIVE_ARRAY_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>

#include "ry/ry.h"
#include "ry/testing.h"

struct NativeArrayDeleter {
  void operator()(ryArray* a) const { ryDestroyArray(a); }
};
using NativeArray = std::unique_ptr<ryArray, NativeArrayDeleter>;

class NativeArrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headers_ = ryLiveHeaderCount();
    bodies_ = ryLiveBodyCount();
  }
  void TearDown() override {
    EXPECT_EQ(ryLiveHeaderCount(), headers_) << "array headers left alive";
    EXPECT_EQ(ryLiveBodyCount(), bodies_) << "data bodies left alive";
  }

 private:
  long headers_ = 0;
  long bodies_ = 0;
};

#endif
