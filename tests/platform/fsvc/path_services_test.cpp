// Path tests, canonical paths, walks, tree removal and module paths.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "fsvc/canonical_path.h"
#include "fsvc/cleanup_guard.h"
#include "fsvc/error_message.h"
#include "fsvc/find_files.h"
#include "fsvc/logger.h"
#include "fsvc/module_path.h"
#include "fsvc/path_tests.h"
#include "fsvc/remove_tree.h"
#include "support/temp_dir.h"
#include "win/last_error.h"

namespace {

using zantest::TempDir;
using zantest::toSys;
using zantest::writeFile;

TEST(PathTests, RootDirectories) {
  const struct {
    const char* path;
    bool root;
  } cases[] = {
      {"\\", true},          {"/", true},           {"C:\\", true},       {"c:/", true},
      {"C:", false},         {"C:\\x", false},      {"\\x", false},       {"\\\\srv", true},
      {"\\\\srv\\", true},   {"\\\\srv\\share", true}, {"\\\\srv\\share\\", true},
      {"\\\\srv\\share\\x", false}, {"\\\\", false}, {"", false},           {"x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(fsIsRootDir(c.path), c.root) << c.path;
}

TEST(CanonicalPath, WorkedOutFromTheText) {
  char cwd[PATH_MAX];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  const std::string here = toSys(cwd);
  const struct {
    const char* in;
    std::string out;
  } cases[] = {
      {"C:\\r\\toolbox\\zelcor\\..\\compiler", "C:\\r\\toolbox\\compiler"},
      {"C:/a//b/./c/", "C:\\a\\b\\c\\"},
      {"C:\\a\\..\\..\\..", "C:\\"},
      {"\\x\\y\\..", "\\x"},
      {"\\\\srv\\share\\..\\x", "\\\\srv\\share\\x"},
      {"rel\\file", here + "\\rel\\file"},
      {".", here},
      {"Mixed\\CASE", here + "\\Mixed\\CASE"},
  };
  for (const auto& c : cases) {
    char out[2562];
    const char* r = fsCanonicalizePath(out, sizeof out, c.in, std::strlen(c.in));
    ASSERT_EQ(r, out) << c.in;
    EXPECT_EQ(std::string(out), c.out) << c.in;
  }
}

TEST(CanonicalPath, NullWhenThereIsNoAbsoluteFormOrItDoesNotFit) {
  char out[16];
  EXPECT_EQ(fsCanonicalizePath(out, sizeof out, "C:x", 3), nullptr);
  EXPECT_EQ(fsCanonicalizePath(out, sizeof out, "C:\\0123456789abcdef", 19), nullptr);
  EXPECT_NE(fsCanonicalizePath(out, sizeof out, "C:\\0123456789ab", 15), nullptr);
  // Only the given length counts.
  ASSERT_NE(fsCanonicalizePath(out, sizeof out, "C:\\abc\\def", 6), nullptr);
  EXPECT_STREQ(out, "C:\\abc");
}

struct Collect : fsStringProcedure {
  std::set<std::string> seen;
  void operator()(const std::string& path) override { seen.insert(path); }
};

TEST(FindMatchingFilesAndDirs, OwnEntriesOrTheWholeSizeWithoutFollowingLinks) {
  TempDir dir, outside;
  writeFile(dir / "a.txt", "12345");
  writeFile(dir / "sub/b.bin", std::string(1000, 'b'));
  writeFile(dir / "sub/deeper/c", "cc");
  writeFile(outside / "big", std::string(50000, 'x'));
  ASSERT_EQ(::symlink(outside.path().c_str(), (dir / "sub/link").c_str()), 0);
  ASSERT_EQ(::symlink((outside / "big").c_str(), (dir / "filelink").c_str()), 0);
  const std::string top = dir.sys();

  Collect files, dirs;
  EXPECT_TRUE(fsFindMatchingFilesAndDirs((top + "\\*").c_str(), files, dirs, 0, false));
  EXPECT_EQ(files.seen, (std::set<std::string>{top + "\\a.txt", top + "\\filelink"}));
  EXPECT_EQ(dirs.seen, (std::set<std::string>{top + "\\sub"}));

  std::uint64_t total = 0;
  fsDirectorySizeAdder adder(total);
  fsIgnoreString ignore;
  EXPECT_TRUE(fsFindMatchingFilesAndDirs((top + "\\*").c_str(), adder, ignore, fsFindSizeWalk, false));
  EXPECT_EQ(total, 5u + 1000u + 2u) << "links add nothing and are not walked";

  Collect none, noDirs;
  EXPECT_FALSE(fsFindMatchingFilesAndDirs((top + "\\missing\\*").c_str(), none, noDirs, 0, false));
  EXPECT_TRUE(none.seen.empty());
}

TEST(RemoveRF, RemovesTheTreeAndOnlyLinksThatPointOut) {
  TempDir dir, outside;
  writeFile(outside / "keep", "k");
  writeFile(dir / "t/a", "a");
  writeFile(dir / "t/s/b", "b");
  ASSERT_EQ(::chmod((dir / "t/a").c_str(), 0444), 0);
  ASSERT_EQ(::symlink(outside.path().c_str(), (dir / "t/s/out").c_str()), 0);
  EXPECT_TRUE(fsRemoveRF(dir.sys("t").c_str()));
  EXPECT_FALSE(zantest::exists(dir / "t"));
  EXPECT_TRUE(zantest::exists(outside / "keep"));

  EXPECT_TRUE(fsRemoveRF(dir.sys("never").c_str()));
  ASSERT_EQ(::symlink(outside.path().c_str(), (dir / "toplink").c_str()), 0);
  EXPECT_TRUE(fsRemoveRF(dir.sys("toplink").c_str()));
  EXPECT_TRUE(zantest::exists(outside / "keep")) << "a link at the top is removed itself";

  // A folder of one's own left without owner write is opened up and emptied.
  writeFile(dir / "stuck/inner/x", "x");
  ASSERT_EQ(::chmod((dir / "stuck/inner").c_str(), 0500), 0);
  EXPECT_TRUE(fsRemoveRF(dir.sys("stuck").c_str()));
  EXPECT_FALSE(zantest::exists(dir / "stuck"));
}

TEST(ModulePath, CurrentAndLoadedModules) {
  char path[4096];
  ASSERT_TRUE(fsGetCurrentModulePath(nullptr, path, sizeof path));
  char exe[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  exe[n] = 0;
  EXPECT_EQ(std::string(path), toSys(exe));
  EXPECT_FALSE(fsGetCurrentModulePath(nullptr, path, 4)) << "too small a buffer";

  const char* const ownExports[] = {"GetLastError", "SetLastError"};
  char found[fsModulePathCapacity];
  ASSERT_EQ(fsGetLoadedModuleFullPath(found, "win", ownExports, 2), found);
  const std::string text = found;
  EXPECT_EQ(text.substr(text.rfind('\\') + 1), "libwin.so");
  EXPECT_EQ(text[0], '\\');
  const char* const notAllOwn[] = {"GetLastError", "fsRemoveRF_not_there"};
  EXPECT_EQ(fsGetLoadedModuleFullPath(found, "win", notAllOwn, 2), nullptr);
  EXPECT_EQ(fsGetLoadedModuleFullPath(found, "nosuchmodule", ownExports, 1), nullptr);
}

TEST(ErrorMessage, TextOfACodeOrOfTheLastError) {
  EXPECT_EQ(fsGetWinErrorMessage(ERROR_PATH_NOT_FOUND), "The system cannot find the path specified.");
  SetLastError(ERROR_ACCESS_DENIED);
  EXPECT_EQ(fsGetWinErrorMessage(fsLastError), "Access is denied.");
  EXPECT_EQ(fsGetWinErrorMessage(987654), "Error 987654");
}

TEST(LoggerAndCleanupGuard, WriteOnlyWhenEnabledAndRunUnlessDisarmed) {
  std::ostringstream out;
  fsLogger log(false, out);
  log << "hidden " << 7 << std::endl;
  EXPECT_EQ(out.str(), "");
  log.setEnabled(true);
  log << "shown " << 7u << std::endl;
  EXPECT_EQ(out.str(), "shown 7\n");

  int runs = 0;
  try {
    fsCleanupFunctionGuard guard([&] { ++runs; });
    throw 1;
  } catch (int) {
  }
  { fsCleanupFunctionGuard guard([&] { ++runs; throw 2; }); }
  {
    fsCleanupFunctionGuard guard([&] { runs += 100; });
    guard.disarm();
  }
  EXPECT_EQ(runs, 2);
}

}  // namespace
