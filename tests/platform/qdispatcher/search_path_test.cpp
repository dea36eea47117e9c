#include "qdispatcher/search_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qdispatcher/dispatcher.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::string> walk(qpPath path) {
  std::vector<std::string> out;
  for (qpDir d = qpGetNextPathDir(path, qpGetCWD(path)); d != qpGetNullDir(); d = qpGetNextPathDir(path, d)) {
    EXPECT_EQ(qpGetDirNameLen(d), std::string(qpGetDirName(d)).size());
    out.emplace_back(qpGetDirName(d));
  }
  return out;
}

using Dirs = std::vector<std::string>;

}  // namespace

TEST(SearchPath, AddFindRemoveAndReplaceKeepSearchOrder) {
  Qdispatcher dispatcher("\\work");
  qpPath path = dispatcher.get_path();
  EXPECT_TRUE(qpAddDir(path, "\\a", qpAddAtEnd));
  EXPECT_TRUE(qpAddDir(path, "\\b", qpAddAtEnd));
  EXPECT_TRUE(qpAddDir(path, "\\c", qpAddAtBeginning));
  EXPECT_EQ(walk(path), (Dirs{"\\c", "\\a", "\\b"}));
  EXPECT_EQ(qpGetNumDirs(path), 3u);

  // Names compare without case, either separator, and without a trailing one.
  qpDir found = qpFindDirFullName(path, "/A/");
  ASSERT_NE(found, qpGetNullDir());
  EXPECT_STREQ(qpGetDirName(found), "\\a");
  EXPECT_EQ(qpGetDirType(found), qpPathDirType);
  EXPECT_EQ(qpGetDirType(qpFindDirFullName(path, "\\WORK")), qpCurrentDirType);
  EXPECT_EQ(qpFindDirFullName(path, "\\missing"), qpGetNullDir());
  EXPECT_EQ(qpGetDirType(qpGetNullDir()), qpUnknownDirType);

  EXPECT_TRUE(qpAddDir(path, "\\B", qpAddAtBeginning)) << "adding again moves the entry";
  EXPECT_EQ(walk(path), (Dirs{"\\B", "\\c", "\\a"}));
  EXPECT_TRUE(qpRemoveDir(path, qpFindDirFullName(path, "\\c")));
  EXPECT_FALSE(qpRemoveDir(path, qpGetCWD(path))) << "the current directory is not a path entry";
  EXPECT_EQ(walk(path), (Dirs{"\\B", "\\a"}));

  EXPECT_TRUE(qpReplacePath(path, "\\x;;\\y;"));
  EXPECT_EQ(walk(path), (Dirs{"\\x", "\\y"}));
  EXPECT_FALSE(qpAddDir(path, "", qpAddAtEnd));
  EXPECT_FALSE(qpAddDir(nullptr, "\\z", qpAddAtEnd));
  EXPECT_FALSE(qpReplacePath(nullptr, "\\z"));
}

TEST(SearchPath, TheCurrentDirectoryChangesOnlyToAnExistingDirectory) {
  zantest::TempDir tmp;
  std::filesystem::create_directories(tmp / "sub");
  const std::string root = tmp.sys();
  qpPath path = qpCreatePath("\\");
  EXPECT_EQ(qpSetCWDName(path, root.c_str()), nullptr);
  EXPECT_EQ(qpSetCWDName(path, "sub"), nullptr) << "relative to the current directory";
  EXPECT_EQ(std::string(qpGetDirName(qpGetCWD(path))), root + "\\sub");
  const char* why = qpSetCWDName(path, "nowhere");
  ASSERT_NE(why, nullptr);
  EXPECT_NE(std::string(why).find("nowhere"), std::string::npos);
  EXPECT_EQ(std::string(qpGetDirName(qpGetCWD(path))), root + "\\sub") << "unchanged after a failure";
  EXPECT_NE(qpSetCWDName(nullptr, root.c_str()), nullptr);
  qpDestroyPath(path);
}
