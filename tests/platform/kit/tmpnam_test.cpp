#include "kit/tmpnam.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

// A fresh $TMPDIR for the test, removed with what is in it.
class TmpnamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/tmpnam_test_XXXXXX";
    ASSERT_NE(mkdtemp(&tmpl[0]), nullptr);
    dir_ = tmpl;
    if (base) saved_ = base, hadTmpdir_ = true;
    setenv("TMPDIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    for (const auto& name : made_) unlink(name.c_str());
    rmdir(dir_.c_str());
    if (hadTmpdir_) setenv("TMPDIR", saved_.c_str(), 1);
    else unsetenv("TMPDIR");
  }
  std::string dir_, saved_;
  bool hadTmpdir_ = false;
  std::set<std::string> made_;
};

TEST_F(TmpnamTest, NamesAreFreshPrivateFilesInTheTemporaryFolder) {
  char buffer[KT_L_TMPNAM];
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(ktTmpnam(buffer), buffer);
    const std::string name = buffer;
    EXPECT_EQ(name.rfind(dir_ + "/", 0), 0u) << name;
    EXPECT_TRUE(made_.insert(name).second) << "name handed out twice: " << name;
    struct stat st;
    ASSERT_EQ(lstat(buffer, &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 0);
  }
}

TEST_F(TmpnamTest, NullBufferUsesTheThreadsOwn) {
  char* name = ktTmpnam(nullptr);
  ASSERT_NE(name, nullptr);
  made_.insert(name);
  EXPECT_EQ(access(name, F_OK), 0);
}

TEST_F(TmpnamTest, NoFileCanBeMadeGivesNull) {
  setenv("TMPDIR", (dir_ + "/missing").c_str(), 1);
  char buffer[KT_L_TMPNAM];
  EXPECT_EQ(ktTmpnam(buffer), nullptr);
}

}  // namespace
