/*
 * Checks that a path is created with its parents, and that a file in the way, an empty path or
 * null gives 0.
 */
#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "pkaarchiver/make_dir.h"

namespace {

using zantest::TempDir;

TEST(PkaMakeDir, MakesMissingParentsAndAcceptsAnExistingDirectory) {
  TempDir dir;
  // Mixes both separators, doubles one and ends with one.
  EXPECT_NE(pkaMakeDir(dir.sys("a\\b//c\\").c_str()), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
  EXPECT_NE(pkaMakeDir(dir.sys("a\\b").c_str()), 0);
  zantest::writeFile(dir / "file", "x");
  EXPECT_EQ(pkaMakeDir(dir.sys("file").c_str()), 0);
  EXPECT_EQ(pkaMakeDir(dir.sys("file\\below").c_str()), 0);
  EXPECT_EQ(pkaMakeDir(""), 0);
  EXPECT_EQ(pkaMakeDir(nullptr), 0);
}

}  // namespace
