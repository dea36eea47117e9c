// Every removal entry refuses an empty text, a root and the dot names before
// it makes any file-system call.  The listing and removal calls are armed to
// fail and their counts checked, so even a missing refusal could remove
// nothing; the current directory is a scratch folder two levels deep, so
// that "." and ".." name only scratch folders.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fsvc/remove_tree.h"
#include "paths/remove_file.h"
#include "paths/tree_walks.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "win/fault_injection.h"
#include "win/last_error.h"
#include "zanqob/file_utilities.h"

namespace {

using zantest::ScopedCwd;
using zantest::TempDir;

const char* const kGuardedCalls[] = {"FindFirstFileA", "FindNextFileA", "DeleteFileA",
                                     "RemoveDirectoryA", "SetFileAttributesA", "fsRemoveRF"};

// Arms every listing and removal call of the Windows layer to fail.
class NoFileSystemCalls {
 public:
  NoFileSystemCalls() {
    winResetFaults();
    for (const char* call : kGuardedCalls) winFailNextCalls(call, ERROR_ACCESS_DENIED, 1 << 20);
  }
  ~NoFileSystemCalls() { winResetFaults(); }
  long calls() const {
    long total = 0;
    for (const char* call : kGuardedCalls) total += winCallCount(call);
    return total;
  }
};

TEST(RemovalRefusal, EveryEntryRefusesRootsAndDotNamesUntouched) {
  TempDir dir;
  zantest::writeFile(dir / "a/b/keep", "x");
  zantest::writeFile(dir / "a/sibling", "y");
  ScopedCwd cwd(dir / "a/b");
  const std::function<bool(const char*)> entries[] = {
      [](const char* p) { return zanRemoveDirectory(p); },
      [](const char* p) { return zanRemoveDirectoryTree(p, true); },
      [](const char* p) { return zanRemoveFileOrDirectory(p, true); },
      [](const char* p) { return fsRemoveRF(p); },
  };
  const char* refused[] = {"", "/", "\\", "C:\\", "\\\\host\\share", ".", "..", ".\\", "..\\",
                           "keep\\..", "..\\b\\.", "C:."};
  for (const auto& entry : entries) {
    for (const char* text : refused) {
      NoFileSystemCalls armed;
      EXPECT_FALSE(entry(text)) << '"' << text << '"';
      EXPECT_EQ(armed.calls(), 0) << '"' << text << '"';
    }
  }
  EXPECT_EQ(zantest::readFile(dir / "a/b/keep"), "x");
  EXPECT_EQ(zantest::readFile(dir / "a/sibling"), "y");
}

TEST(RemovalRefusal, ATreeBelowTheScratchFolderIsStillRemoved) {
  TempDir dir;
  zantest::writeFile(dir / "t1/x/f", "x");
  zantest::writeFile(dir / "t2/x/f", "x");
  zantest::writeFile(dir / "t3/x/f", "x");
  EXPECT_TRUE(zanRemoveDirectory(dir.sys("t1\\").c_str()));
  EXPECT_TRUE(zanRemoveDirectoryTree(dir.sys("t2"), true));
  EXPECT_TRUE(fsRemoveRF(dir.sys("t3").c_str()));
  EXPECT_EQ(zantest::listDir(dir.path()), "");
}

}  // namespace
