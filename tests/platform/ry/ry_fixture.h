// The array library's own tests start with no array alive at all and leave
// none behind.
#ifndef TESTS_PLATFORM_RY_FIXTURE_H
#define TESTS_PLATFORM_RY_FIXTURE_H

#include "support/native_array_fixture.h"

class RyTest : public NativeArrayTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(ryLiveHeaderCount(), 0);
    ASSERT_EQ(ryLiveBodyCount(), 0);
    NativeArrayTest::SetUp();
  }
};

#endif
