#include "plbf/app.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(FoundationApp, KeepsTheOptionsAndCountsLiveObjects) {
  int before = bf::app::init::liveCount();
  const char* options[] = {"-nojvm", "-logfile", "x.log"};
  int count = 3;
  const char** list = options;
  {
    bf::app::init app(count, list, nullptr);
    EXPECT_EQ(app.options(), (std::vector<std::string>{"-nojvm", "-logfile", "x.log"}));
    EXPECT_EQ(list, options) << "the host's list is left as it was";
    EXPECT_EQ(bf::app::init::liveCount(), before + 1);
  }
  EXPECT_EQ(bf::app::init::liveCount(), before);
  int none = 0;
  const char** empty = nullptr;
  bf::app::init bare(none, empty, nullptr);
  EXPECT_TRUE(bare.options().empty());
}

TEST(FoundationApp, RefusesAnOptionListWithHoles) {
  int before = bf::app::init::liveCount();
  const char* options[] = {"-a", nullptr};
  const char** list = options;
  int count = 2;
  EXPECT_THROW(bf::app::init(count, list, nullptr), std::invalid_argument);
  const char** missing = nullptr;
  int one = 1;
  EXPECT_THROW(bf::app::init(one, missing, nullptr), std::invalid_argument);
  int negative = -1;
  EXPECT_THROW(bf::app::init(negative, list, nullptr), std::invalid_argument);
  EXPECT_EQ(bf::app::init::liveCount(), before);
}
