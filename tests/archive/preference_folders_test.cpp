/*
 * Covers the folders that hold a component's preferences, the search for earlier extractions by
 * name, their removal, and the copying of preferences from an extracted component to the user's
 * folder. PrefHome sends the user's configuration to a temporary folder, so removals and copies
 * never touch the real one. The tests build trees there and beside it, run one operation and
 * compare listings. Folder times are set by hand, because they decide whether a copy is made.
 */
#include "archive/preference_folders.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "archive/path_piece.h"
#include "support/error_collector.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using zantest::exists;
using zantest::listDir;
using zantest::readFile;
using zantest::TempDir;
using zantest::writeFile;

namespace {

const std::string kHex = "0123456789abcdef0123456789abcdef";

// A user configuration folder of the test's own.
class PrefHome {
 public:
  // The user preference directory, in POSIX form.
  std::string base() const { return tmp_ / "Zelcor/qob_v713"; }
  // Gives access to the level above base(), where a test can block the path.
  const TempDir& tmp() const { return tmp_; }

 private:
  // Declared before config_, whose initialiser needs its path.
  TempDir tmp_;
  zantest::ScopedEnv config_{"XDG_CONFIG_HOME", tmp_.path()};
};

void makeDirs(const std::string& path) {
  std::string at;
  // Makes one level at each slash and the last at the end: "/a/b" gives "/a", then "/a/b".
  // Starting at 1 skips the root, and mkdir failing on a level that exists is harmless.
  for (std::size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
  }
}

void setMtime(const std::string& path, time_t when) {
  // The first entry is the access time and the second the modification time. Whole seconds make
  // equal times possible.
  timespec times[2] = {{when, 0}, {when, 0}};
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

}  // namespace

TEST(PreferenceFolders, FoldersAreJoinedBelowTheUsersVersionFolder) {
  PrefHome home;
  EXPECT_EQ(zanGetDefaultPrefDir().str(), fsPathString(home.base()).str());
  EXPECT_EQ(zanGetUserPrefSubdir("app_x").str(), fsPathString(home.base() + "/app_x").str());
  EXPECT_EQ(zanGetComponentPrefDir(fsPathString("C:\\apps\\comp")).str(), "C:\\apps\\comp\\.zelcor");
  // Empty, climbing, split or holding a control character: none is a single folder name, so no
  // path is built from it.
  for (const char* bad : {"", "..", "a\\b", "a/b", "x\ty"}) {
    EXPECT_THROW(zanGetUserPrefSubdir(bad), zanBadPathPiece) << bad;
  }
}

TEST(PreferenceFolders, KeyedEntriesAreTheNameAndExactly32MoreCharacters) {
  TempDir tmp;
  // Four near misses: 31 characters after the underscore, 33 of them, another letter case, and a
  // letter where the underscore belongs.
  for (const std::string& n : {"abc_" + kHex.substr(1), "abc_" + kHex + "0", "ABC_" + kHex, "abcd" + kHex}) {
    mkdir((tmp / n).c_str(), 0755);
  }
  EXPECT_EQ(zanFindKeyedEntry(tmp.path(), "abc"), "");
  // A plain file will do, since only the name is looked at.
  writeFile(tmp / ("abc_" + kHex), "");
  EXPECT_EQ(zanFindKeyedEntry(tmp.path(), "abc"), "abc_" + kHex);
  // A folder that does not exist holds no entry; that is an empty answer, not an error.
  EXPECT_EQ(zanFindKeyedEntry(tmp / "missing", "abc"), "");
}

TEST(PreferenceFolders, StaleExtractionsAndTheirPreferenceFoldersGo) {
  PrefHome home;
  TempDir tmp;
  // The first is the extraction found in the folder, the second the one about to be made. The
  // preference folders of both go, with all they contain, while unrelated neighbours stay.
  const std::string old = "app_" + kHex, uuid = "app_ffffffffffffffffffffffffffffffff";
  makeDirs(tmp / (old + "/inner"));
  writeFile(tmp / (old + "/inner/f"), "x");
  mkdir((tmp / "keep").c_str(), 0755);
  makeDirs(home.base() + "/" + old);
  makeDirs(home.base() + "/" + uuid + "/sub");
  makeDirs(home.base() + "/other");
  zanRemoveStaleExtraction(fsPathString(tmp.path()), "app", uuid.c_str());
  EXPECT_EQ(listDir(tmp.path()), "keep");
  EXPECT_EQ(listDir(home.base()), "other");

  // Without a keyed entry the UUID's folder still goes.
  makeDirs(home.base() + "/" + uuid);
  zanRemoveStaleExtraction(fsPathString(tmp.path()), "app", uuid.c_str());
  EXPECT_EQ(listDir(home.base()), "other");
}

TEST(PreferenceFolders, StaleRemovalNeverFollowsLinks) {
  PrefHome home;
  TempDir tmp;
  const std::string uuid = "app_ffffffffffffffffffffffffffffffff";
  makeDirs(tmp / "outside/deep");
  writeFile(tmp / "outside/deep/precious", "keep me");
  makeDirs(tmp / "parent");
  makeDirs(home.base());
  // One link stands where the keyed entry would be and one where the preference folder would be,
  // both leading to the same outside tree. The links themselves have to go, and the tree behind
  // them has to stay.
  ASSERT_EQ(symlink((tmp / "outside").c_str(), (tmp / ("parent/app_" + kHex)).c_str()), 0);
  ASSERT_EQ(symlink((tmp / "outside").c_str(), (home.base() + "/" + uuid).c_str()), 0);
  zanRemoveStaleExtraction(fsPathString(tmp / "parent"), "app", uuid.c_str());
  EXPECT_EQ(listDir(tmp / "parent"), "");
  EXPECT_EQ(listDir(home.base()), "");
  EXPECT_EQ(readFile(tmp / "outside/deep/precious"), "keep me");
}

TEST(PreferenceFolders, NamesThatAreNotOnePathPieceRemoveNothing) {
  PrefHome home;
  TempDir tmp;
  makeDirs(home.base() + "/keep");
  // This would match as a keyed entry of the name "..", so it survives only because the name is
  // refused before anything is removed.
  makeDirs(tmp / "parent/.._0123456789abcdef0123456789abcdef");
  // As a folder name, ".." would lead from the user's preference directory to its parent.
  EXPECT_THROW(zanRemoveStaleExtraction(fsPathString(tmp / "parent"), "app", ".."), zanBadPathPiece);
  EXPECT_THROW(zanRemoveStaleExtraction(fsPathString(tmp / "parent"), "..", "app_x"), zanBadPathPiece);
  EXPECT_THROW(zanRemoveStaleExtraction(fsPathString(tmp / "parent"), "app", ""), zanBadPathPiece);
  EXPECT_EQ(listDir(home.base()), "keep");
  EXPECT_EQ(listDir(tmp / "parent"), ".._0123456789abcdef0123456789abcdef");
}

TEST(PreferenceFolders, PreferencesAreCopiedWhenMissingOrOlder) {
  PrefHome home;
  TempDir tmp;
  const std::string uuid = "app_" + kHex;
  const fsPathString component(tmp / "target");
  makeDirs(tmp / "target/.zelcor");
  writeFile(tmp / "target/.zelcor/a.prf", "one");
  // Set after a.prf is written, because adding a file renews the folder's own modification time.
  setMtime(tmp / "target/.zelcor", 1000000);

  ASSERT_TRUE(zanCopyPrefDirIfNewer(uuid.c_str(), "app.pka", component, "app"));
  const std::string copy = home.base() + "/" + uuid;
  EXPECT_EQ(readFile(copy + "/a.prf"), "one");

  // An equally old or newer copy is left alone.
  writeFile(tmp / "target/.zelcor/b.prf", "two");
  setMtime(tmp / "target/.zelcor", 1000000);
  // Equal times count as up to date, so nothing is copied.
  setMtime(copy, 1000000);
  ASSERT_TRUE(zanCopyPrefDirIfNewer(uuid.c_str(), "app.pka", component, "app"));
  EXPECT_FALSE(exists(copy + "/b.prf"));
  // The copy is now the newer one, 2000000 against 1500000.
  setMtime(copy, 2000000);
  setMtime(tmp / "target/.zelcor", 1500000);
  ASSERT_TRUE(zanCopyPrefDirIfNewer(uuid.c_str(), "app.pka", component, "app"));
  EXPECT_FALSE(exists(copy + "/b.prf"));

  // A newer component folder is copied again.
  setMtime(tmp / "target/.zelcor", 3000000);
  ASSERT_TRUE(zanCopyPrefDirIfNewer(uuid.c_str(), "app.pka", component, "app"));
  EXPECT_EQ(readFile(copy + "/b.prf"), "two");
}

TEST(PreferenceFolders, ProblemsWithThePreferenceFoldersAreReported) {
  const std::string uuid = "app_" + kHex;
  {
    PrefHome home;
    TempDir tmp;
    zantest::ErrorCollector errors;
    // The component has no .zelcor folder at all, which is the one case here that returns false.
    // The two below fail on the user's side, print a message and still return true.
    EXPECT_FALSE(zanCopyPrefDirIfNewer(uuid.c_str(), "the.pka", fsPathString(tmp.path()), "the-app"));
    EXPECT_NE(errors.text.find("The 'the.pka' pka file \n and the corresponding 'the-app' target"),
              std::string::npos)
        << errors.text;
  }
  {
    // The user's folder cannot be examined: a file stands in its path.
    PrefHome home;
    TempDir tmp;
    makeDirs(tmp / "c/.zelcor");
    // A file where the path needs a folder makes the system answer "Not a directory", which is
    // different from the folder being missing.
    writeFile(home.tmp() / "Zelcor", "not a folder");
    zantest::ErrorCollector errors;
    EXPECT_TRUE(zanCopyPrefDirIfNewer(uuid.c_str(), "a.pka", fsPathString(tmp / "c"), "a"));
    EXPECT_NE(errors.text.find("Could not access preferences directory: '"), std::string::npos) << errors.text;
    EXPECT_NE(errors.text.find("System error: 'Not a directory'"), std::string::npos) << errors.text;
  }
  {
    // The user's folder cannot be made: a dangling link stands there.
    PrefHome home;
    TempDir tmp;
    makeDirs(tmp / "c/.zelcor");
    makeDirs(home.base());
    // Followed, the link leads nowhere and the folder seems missing; making it fails because the
    // name is taken.
    ASSERT_EQ(symlink((tmp / "nowhere").c_str(), (home.base() + "/" + uuid).c_str()), 0);
    zantest::ErrorCollector errors;
    EXPECT_TRUE(zanCopyPrefDirIfNewer(uuid.c_str(), "a.pka", fsPathString(tmp / "c"), "a"));
    EXPECT_NE(errors.text.find("Could not create directory: '"), std::string::npos) << errors.text;
  }
}
