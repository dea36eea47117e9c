#include "kit/tmpnam.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>

#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

// A fresh $TMPDIR for the test, removed with what is in it.
class TmpnamTest : public ::testing::Test {
 protected:
  zantest::TempDir tmp_;
  const std::string dir_ = tmp_.path();
  zantest::ScopedEnv tmpdir_{"TMPDIR", dir_};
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
