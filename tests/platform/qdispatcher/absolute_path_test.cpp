#include <gtest/gtest.h>

#include "qdispatcher/absolute_path.h"

namespace {

TEST(QpIsAbsolutePath, Cases) {
  const struct {
    const char* path;
    bool absolute;
  } cases[] = {
      {"\\x", false}, {"/usr", false}, {"//srv", true}, {"\\\\srv\\share", true}, {"C:\\x", true}, {"z:/", true},
      {"C:x", false}, {"C:", false}, {"x\\y", false},          {"", false},     {"1:\\x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(qpIsAbsolutePath(c.path), c.absolute) << c.path;
  EXPECT_FALSE(qpIsAbsolutePath(nullptr));
}

}  // namespace
