// Directory iteration, and removal and copy of trees in a temporary folder.
#include "paths/tree_walks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "paths/directory_iterator.h"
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

// Builds real trees in a temporary folder, runs listing, removal and copying on them, and then
// checks both the disk and the collected error messages. Setup and checks use POSIX paths from dir
// / "x", while the code under test gets the backslash form from dir.sys(). Failures that are hard
// to provoke on a real disk are armed with winFailNextCalls, and the TreeWalk fixture clears them
// around each test. Names are gathered in a set because the order of a listing is not fixed.
std::set<std::string> namesIn(const std::string& sysDir) {
  std::set<std::string> names;
  for (DirectoryIterator it(sysDir); it != DirectoryIterator(); ++it) names.insert(*it);
  return names;
}

TEST(DirectoryIterator, ListsEntriesAndSharesTheSearchBetweenCopies) {
  TempDir dir;
  ASSERT_EQ(::mkdir((dir / "empty").c_str(), 0700), 0);
  EXPECT_TRUE(DirectoryIterator(dir.sys("empty")) == DirectoryIterator());
  // Reaching the end of an empty folder is told apart from a failed start by this error value.
  EXPECT_EQ(DirectoryIterator(dir.sys("empty")).error(), DirectoryIterator::noMoreFiles);

  writeFile(dir / "a", "");
  writeFile(dir / "b", "");
  writeFile(dir / "c", "");
  // The dot entries must not appear, or a recursive walk would go round in the same folder or
  // climb out of it.
  EXPECT_EQ(namesIn(dir.sys()), (std::set<std::string>{"a", "b", "c", "empty"}));

  DirectoryIterator first(dir.sys());
  DirectoryIterator copy = first;
  EXPECT_EQ(*copy, *first);
  // Each object keeps its own current entry but draws the next from one shared search. First gets
  // the second entry and copy the third, so they differ after one step each.
  ++first;
  ++copy;  // moves the shared search on once more
  EXPECT_NE(*copy, *first);
}

TEST(DirectoryIterator, AListingThatCannotStartIsAtTheEnd) {
  TempDir dir;
  DirectoryIterator missing(dir.sys("missing"));
  EXPECT_TRUE(missing == DirectoryIterator());
  EXPECT_EQ(missing.error(), ERROR_PATH_NOT_FOUND);
  // A missing folder sets an error but does not count as a failed listing, unlike a pattern that
  // is too long.
  EXPECT_FALSE(missing.listingFailed());
  EXPECT_EQ(missing.errorMessage(), "The system cannot find the path specified.");
  EXPECT_EQ(missing.currentName(), "");

  // The pattern is the directory, "\\*" and a NUL in 261 bytes.
  std::string deep = "x";
  while (deep.size() < 258) deep += "\\y";
  // With the two pattern characters and the NUL this needs 262 bytes, one too many. Cut to 257 it
  // needs 260, so the search does run and reports a missing path instead.
  ASSERT_EQ(deep.size(), 259u);
  DirectoryIterator tooLong(deep);
  EXPECT_EQ(tooLong.error(), DirectoryIterator::patternTooLong);
  EXPECT_TRUE(tooLong.listingFailed());
  deep.resize(257);
  EXPECT_EQ(DirectoryIterator(deep).error(), ERROR_PATH_NOT_FOUND);
}

class TreeWalk : public ::testing::Test {
 protected:
  // Armed faults and call counts are global to the process, so one test's leftovers would
  // otherwise change the next.
  void SetUp() override { winResetFaults(); }
  void TearDown() override { winResetFaults(); }
};

TEST_F(TreeWalk, RemovalTakesReadOnlyFilesAndLeavesWhatLinksNameAlone) {
  TempDir dir, outside;
  writeFile(dir / "t/ro", "r");
  // Windows refuses to delete a read-only file as it stands, so this one checks that removal copes
  // with it.
  ASSERT_EQ(::chmod((dir / "t/ro").c_str(), 0444), 0);
  writeFile(dir / "t/s/deep/f", "f");
  writeFile(outside / "keep", "k");
  // If the walk went through this link, it would delete the file kept in the other folder. Only
  // the link itself may go.
  ASSERT_EQ(::symlink(outside.path().c_str(), (dir / "t/s/out").c_str()), 0);
  ASSERT_EQ(::symlink((outside / "keep").c_str(), (dir / "t/filelink").c_str()), 0);
  ErrorCollector errors;
  EXPECT_TRUE(zanRemoveDirectoryTree(dir.sys("t"), true));
  EXPECT_FALSE(exists(dir / "t"));
  EXPECT_EQ(readFile(outside / "keep"), "k");
  EXPECT_EQ(errors.text, "");

  ASSERT_EQ(::symlink(outside.path().c_str(), (dir / "top").c_str()), 0);
  EXPECT_TRUE(zanRemoveDirectory(dir.sys("top").c_str()));
  EXPECT_FALSE(exists(dir / "top"));
  EXPECT_EQ(readFile(outside / "keep"), "k") << "a link at the top is removed itself";
}

TEST_F(TreeWalk, AFileThatCannotBeRemovedFailsTheWalkAndStopsItsDirectory) {
  TempDir dir;
  for (const char* f : {"t/a", "t/b", "t/c"}) writeFile(dir / f, "x");
  // Only one call is armed to fail, so a second deletion would succeed. That all three files
  // survive shows that the walk stopped there.
  winFailNextCalls("DeleteFileA", ERROR_SHARING_VIOLATION, 1);
  ErrorCollector errors;
  EXPECT_FALSE(zanRemoveDirectoryTree(dir.sys("t"), true));
  EXPECT_EQ(namesIn(dir.sys("t")), (std::set<std::string>{"a", "b", "c"}));
  EXPECT_EQ(winCallCount("DeleteFileA"), 1) << "entries after the failure are not visited";
  EXPECT_TRUE(errors.holds("Reason: The process cannot access the file because it is being used"));
}

TEST_F(TreeWalk, ATreeLeftBehindIsAFailureAMissingOneIsNot) {
  TempDir dir;
  writeFile(dir / "t/sub/f", "x");
  // Children go before their parents, so the first folder removal is the one for t/sub. It fails,
  // and both folders stay behind.
  winFailNextCalls("RemoveDirectoryA", ERROR_ACCESS_DENIED, 1);
  EXPECT_FALSE(zanRemoveDirectory(dir.sys("t").c_str()));
  EXPECT_TRUE(exists(dir / "t/sub"));

  // Access denied at the start of a listing is a real failure and is reported, whereas a missing
  // folder counts as already removed.
  winFailNextCalls("FindFirstFileA", ERROR_ACCESS_DENIED, 1);
  {
    ErrorCollector errors;
    EXPECT_FALSE(zanRemoveDirectoryTree(dir.sys("t"), true));
    EXPECT_EQ(errors.text.substr(0, errors.text.find('\n')),
              "Could not open directory '" + dir.sys("t") + "'. Reason: 'Access is denied.'");
    EXPECT_TRUE(exists(dir / "t/sub"));
  }
  // The single armed fault has been used up, so the same call now succeeds.
  EXPECT_TRUE(zanRemoveDirectoryTree(dir.sys("t"), true));

  ErrorCollector errors;
  EXPECT_TRUE(zanRemoveDirectory(dir.sys("missing").c_str()));
  EXPECT_EQ(errors.text, "") << "nothing reported for a missing directory";
  EXPECT_FALSE(zanRemoveDirectory(nullptr));
  EXPECT_TRUE(zanRemoveDirectoryTree(dir.sys("missing"), false));
}

TEST_F(TreeWalk, CopyOntoAnExistingTreeNeedsOverwrite) {
  TempDir dir;
  writeFile(dir / "src/a", "new a");
  writeFile(dir / "src/sub/b", "new b");
  ASSERT_EQ(::mkdir((dir / "src/emptydir").c_str(), 0700), 0);
  writeFile(dir / "dst/a", "old a");
  writeFile(dir / "dst/sub/b", "old b");
  writeFile(dir / "dst/extra", "kept");
  {
    ErrorCollector errors;
    EXPECT_FALSE(zanCopyDirectoryTree(dir.sys("src").c_str(), dir.sys("dst").c_str(), false));
    // The message is matched only up to the target folder, because the listing order decides
    // whether a or sub\b is refused first.
    EXPECT_TRUE(errors.holds("Could not write to file '" + dir.sys("dst\\")));
    EXPECT_TRUE(errors.holds("overwrite permission has been denied"));
    EXPECT_EQ(readFile(dir / "dst/a"), "old a");
  }
  EXPECT_TRUE(zanCopyDirectoryTree(dir.sys("src").c_str(), dir.sys("dst").c_str(), true));
  EXPECT_EQ(readFile(dir / "dst/a"), "new a");
  EXPECT_EQ(readFile(dir / "dst/sub/b"), "new b");
  EXPECT_EQ(readFile(dir / "dst/extra"), "kept") << "nothing is removed from the target";
  EXPECT_TRUE(std::filesystem::is_directory(dir / "dst/emptydir"));

  // Neither fresh nor deep exists yet, so the copy has to create missing parents of the target
  // too.
  EXPECT_TRUE(zanCopyDirectoryTree(dir.sys("src").c_str(), dir.sys("fresh\\deep").c_str(), false));
  EXPECT_EQ(readFile(dir / "fresh/deep/sub/b"), "new b");
}

TEST_F(TreeWalk, CopyNeverFollowsALinkToADirectory) {
  TempDir dir;
  writeFile(dir / "src/f", "f");
  writeFile(dir / "data", "linked");
  // This link leads back to the folder being copied, and following it would never end. The copy
  // still returns true, but it reports the link it left out.
  ASSERT_EQ(::symlink((dir / "src").c_str(), (dir / "src/loop").c_str()), 0);
  ASSERT_EQ(::symlink((dir / "data").c_str(), (dir / "src/filelink").c_str()), 0);
  ErrorCollector errors;
  EXPECT_TRUE(zanCopyDirectoryTree(dir.sys("src").c_str(), dir.sys("dst").c_str(), false));
  EXPECT_EQ(readFile(dir / "dst/f"), "f");
  EXPECT_EQ(readFile(dir / "dst/filelink"), "linked") << "a link to a file is copied as the file";
  EXPECT_FALSE(exists(dir / "dst/loop"));
  EXPECT_TRUE(errors.holds(dir.sys("src\\loop")));
}

TEST_F(TreeWalk, CopyIntoItselfEnds) {
  TempDir dir;
  writeFile(dir / "src/f", "f");
  // The target lies inside the source, so the walk could meet its own output. It must copy f and
  // leave out the copy folder itself.
  EXPECT_TRUE(zanCopyDirectoryTree(dir.sys("src").c_str(), dir.sys("src\\copy").c_str(), false));
  EXPECT_EQ(readFile(dir / "src/copy/f"), "f");
  EXPECT_FALSE(exists(dir / "src/copy/copy"));

  // When both texts are equal the call succeeds at once, even though this source does not exist.
  EXPECT_TRUE(zanCopyDirectoryTree(dir.sys("nothing").c_str(), dir.sys("nothing").c_str(), true));
  EXPECT_FALSE(exists(dir / "nothing")) << "the same text touches nothing";
}

}  // namespace
