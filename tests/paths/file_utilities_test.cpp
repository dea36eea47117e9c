// Removal and copy of single files, the scope objects, and separatePathName.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "paths/copy_file.h"
#include "paths/remove_file.h"
#include "paths/scoped_removal.h"
#include "paths/scoped_target_dir.h"
#include "support/error_collector.h"
#include "support/temp_dir.h"
#include "win/fault_injection.h"
#include "win/last_error.h"
#include "zanqob/file_utilities.h"

namespace {

using zantest::ErrorCollector;
using zantest::exists;
using zantest::readFile;
using zantest::TempDir;
using zantest::writeFile;

class FaultsReset : public ::testing::Test {
 protected:
  void SetUp() override { winResetFaults(); }
  void TearDown() override { winResetFaults(); }
};

using RemoveFileOrDirectory = FaultsReset;

TEST_F(RemoveFileOrDirectory, ReadOnlyFileIsRemovedAfterItsAttributesAreReset) {
  TempDir dir;
  writeFile(dir / "ro", "x");
  ASSERT_EQ(::chmod((dir / "ro").c_str(), 0444), 0);
  ErrorCollector errors;
  EXPECT_TRUE(zanRemoveFileOrDirectory(dir.sys("ro"), true));
  EXPECT_FALSE(exists(dir / "ro"));
  EXPECT_EQ(errors.text, "");
}

TEST_F(RemoveFileOrDirectory, FailuresAreReportedOnlyWhenAsked) {
  TempDir dir;
  writeFile(dir / "full/f", "x");
  {
    ErrorCollector errors;
    EXPECT_FALSE(zanRemoveFileOrDirectory(dir.sys("full"), true));
    EXPECT_EQ(winCallCount("RemoveDirectoryA"), 1) << "a full directory is not retried";
    EXPECT_EQ(errors.text, "Failed to remove this file or directory: \n '" + dir.sys("full") +
                               "'. \n Reason: The directory is not empty.\n");
  }
  {
    ErrorCollector errors;
    EXPECT_FALSE(zanRemoveFileOrDirectory(dir.sys("missing"), true));
    EXPECT_TRUE(errors.holds("Reason: The system cannot find the file specified."));
  }
  {
    ErrorCollector errors;
    EXPECT_FALSE(zanRemoveFileOrDirectory(dir.sys("missing"), false));
    EXPECT_EQ(errors.text, "");
  }
  {
    writeFile(dir / "stuck", "x");
    winFailNextCalls("DeleteFileA", ERROR_ACCESS_DENIED, 1);
    winFailNextCalls("SetFileAttributesA", ERROR_ACCESS_DENIED, 1);
    ErrorCollector errors;
    EXPECT_FALSE(zanRemoveFileOrDirectory(dir.sys("stuck"), true));
    EXPECT_TRUE(errors.holds("Could not grant write access to file: \n '" + dir.sys("stuck")));
    EXPECT_TRUE(exists(dir / "stuck"));
  }
}

TEST_F(RemoveFileOrDirectory, ADirectoryHeldElsewhereIsRetriedForAboutASecond) {
  TempDir dir;
  ASSERT_EQ(::mkdir((dir / "d").c_str(), 0700), 0);
  winFailNextCalls("RemoveDirectoryA", ERROR_SHARING_VIOLATION, 3);
  EXPECT_TRUE(zanRemoveFileOrDirectory(dir.sys("d"), false));
  EXPECT_EQ(winCallCount("RemoveDirectoryA"), 4);

  winResetFaults();
  ASSERT_EQ(::mkdir((dir / "d").c_str(), 0700), 0);
  winFailNextCalls("RemoveDirectoryA", ERROR_LOCK_VIOLATION, 1000);
  EXPECT_FALSE(zanRemoveFileOrDirectory(dir.sys("d"), false));
  EXPECT_EQ(winCallCount("RemoveDirectoryA"), 100);
}

TEST_F(RemoveFileOrDirectory, ALinkIsRemovedItselfNeverWhatItNames) {
  TempDir dir, outside;
  writeFile(outside / "keep", "k");
  ASSERT_EQ(::symlink(outside.path().c_str(), (dir / "link").c_str()), 0);
  EXPECT_TRUE(zanRemoveFileOrDirectory(dir.sys("link"), true));
  EXPECT_FALSE(exists(dir / "link"));
  EXPECT_EQ(readFile(outside / "keep"), "k");
}

TEST(ScopedRemoval, TheCurrentDirectoryIsHeldByItsAbsoluteName) {
  TempDir dir;
  ASSERT_EQ(::mkdir((dir / "here").c_str(), 0700), 0);
  char previous[PATH_MAX];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir((dir / "here").c_str()), 0);
  {
    zanScopedRemoval scope(".", false);
    char real[PATH_MAX];
    ASSERT_NE(::realpath(".", real), nullptr);
    EXPECT_EQ(scope.path(), zantest::toSys(real));
    zanScopedRemoval child("sub", scope);
    EXPECT_EQ(child.path(), zantest::toSys(real) + "\\sub");
  }
  EXPECT_EQ(::chdir(previous), 0);
  EXPECT_FALSE(exists(dir / "here"));
}

TEST(CopyFileToDirectory, CopiesAndRefusesToClobber) {
  TempDir dir;
  const std::string big(5000, 'b');
  writeFile(dir / "src/big", big);
  writeFile(dir / "src/empty", "");
  writeFile(dir / "dst/big", "old");
  {
    ErrorCollector errors;
    EXPECT_FALSE(zanCopyFileToDirectory(dir.sys("src\\big"), dir.sys("dst"), false));
    EXPECT_EQ(errors.text, "Could not write to file '" + dir.sys("dst\\big") +
                               "'. The file exists, and overwrite permission has been denied\n");
    EXPECT_EQ(readFile(dir / "dst/big"), "old");
  }
  EXPECT_TRUE(zanCopyFileToDirectory(dir.sys("src\\big"), dir.sys("dst"), true));
  EXPECT_EQ(readFile(dir / "dst/big"), big);
  EXPECT_TRUE(zanCopyFileToDirectory(dir.sys("src\\empty"), dir.sys("dst"), false));
  EXPECT_TRUE(exists(dir / "dst/empty"));
  EXPECT_EQ(readFile(dir / "dst/empty"), "");
  {
    ErrorCollector errors;
    EXPECT_FALSE(zanCopyFileToDirectory(dir.sys("src\\none"), dir.sys("dst"), true));
    EXPECT_TRUE(errors.holds("Could not open file '" + dir.sys("src\\none") +
                             "'. Reason: 'No such file or directory'"));
  }
}

TEST(CopyFileToDirectory, NeverDestroysTheSourceOrWritesThroughALink) {
  TempDir dir, outside;
  writeFile(dir / "src/f", "source");
  writeFile(outside / "victim", "victim");
  {
    ErrorCollector errors;
    EXPECT_FALSE(zanCopyFileToDirectory(dir.sys("src\\f"), dir.sys("src\\.\\"), true));
    EXPECT_EQ(readFile(dir / "src/f"), "source");
  }
  ASSERT_EQ(::mkdir((dir / "dst").c_str(), 0700), 0);
  ASSERT_EQ(::symlink((outside / "victim").c_str(), (dir / "dst/f").c_str()), 0);
  {
    ErrorCollector errors;
    EXPECT_FALSE(zanCopyFileToDirectory(dir.sys("src\\f"), dir.sys("dst"), true));
    EXPECT_TRUE(errors.holds("Could not open file '" + dir.sys("dst\\f")));
    EXPECT_EQ(readFile(outside / "victim"), "victim");
  }
}

TEST(CopyFileToDirectory, AReadErrorStopsTheCopy) {
  TempDir dir;
  ASSERT_EQ(::mkdir((dir / "unreadable").c_str(), 0700), 0);  // opens, but reading fails
  ASSERT_EQ(::mkdir((dir / "dst").c_str(), 0700), 0);
  ErrorCollector errors;
  EXPECT_FALSE(zanCopyFileToDirectory(dir.sys("unreadable"), dir.sys("dst"), false));
  EXPECT_TRUE(errors.holds("Failed copying '" + dir.sys("unreadable") + "' to '"));
}

TEST(ScopedTargetDir, MakesTheDirectoryAndFailsForGoodAfterAFailure) {
  TempDir dir;
  writeFile(dir / "src/a", "a");
  zanScopedTargetDir target(dir.sys("new\\deep"), false);
  EXPECT_FALSE(target.failed());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "new/deep"));
  {
    ErrorCollector errors;
    EXPECT_FALSE(target.copyIn(dir.sys("src"), "missing"));
  }
  EXPECT_FALSE(target.copyIn(dir.sys("src"), "a"));
  EXPECT_FALSE(exists(dir / "new/deep/a")) << "nothing is tried after a failure";

  writeFile(dir / "file", "x");
  ErrorCollector errors;
  zanScopedTargetDir onFile(dir.sys("file\\sub"), true);
  EXPECT_FALSE(onFile.failed()) << "only a missing path is made";
  ASSERT_EQ(::symlink((dir / "nowhere").c_str(), (dir / "dangling").c_str()), 0);
  zanScopedTargetDir bad(dir.sys("dangling\\x"), true);
  EXPECT_TRUE(bad.failed());
  EXPECT_EQ(errors.text, "Could not create directory: '" + dir.sys("dangling\\x") + "'\n");
}

TEST(SeparatePathName, DirectoryPartOfTheCanonicalForm) {
  char cwd[PATH_MAX];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  const struct {
    const char* path;
    std::string directory;
  } cases[] = {
      {"C:\\dir\\file", "C:\\dir"},
      {"C:/dir/sub/../file", "C:\\dir"},
      {"C:\\file", "C:"},
      {"\\\\srv", "\\\\srv"},
      {"file.pka", zantest::toSys(cwd)},
      {"C:x", ""},
  };
  for (const auto& c : cases) {
    char out[64];
    separatePathName(c.path, out, sizeof out);
    EXPECT_EQ(std::string(out), c.directory) << c.path;
  }
  char cut[4] = "zzz";
  separatePathName("C:\\dir\\file", cut, sizeof cut);
  EXPECT_STREQ(cut, "C:\\");
  char untouched[2] = "z";
  separatePathName("C:\\dir\\file", untouched, 0);
  EXPECT_STREQ(untouched, "z");
  separatePathName(nullptr, untouched, sizeof untouched);
  EXPECT_STREQ(untouched, "");
}

}  // namespace
