// Every walk that removes empties folders of the user's own whatever mode
// they were left with, and never changes a folder it reaches only through a
// link.  As root every folder opens anyway; the unprivileged run of this
// program is the one that shows a folder left closed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "fsvc/remove_tree.h"
#include "paths/tree_walks.h"
#include "support/temp_dir.h"
#include "zanqob/file_utilities.h"

namespace {

using zantest::exists;
using zantest::readFile;
using zantest::TempDir;
using zantest::writeFile;

struct Removal {
  const char* name;
  std::function<bool(const std::string&)> remove;  // takes the system form
};

const Removal kRemovals[] = {
    {"fsRemoveRF", [](const std::string& p) { return fsRemoveRF(p.c_str()); }},
    {"zanRemoveDirectoryTree",
     [](const std::string& p) { return zanRemoveDirectoryTree(p, true); }},
    {"zanRemoveDirectory", [](const std::string& p) { return zanRemoveDirectory(p.c_str()); }},
};

}  // namespace

TEST(ClosedFolderRemoval, FoldersOfModes0000And0555AreEmptiedAndLinksAreNotFollowed) {
  for (const Removal& removal : kRemovals) {
    SCOPED_TRACE(removal.name);
    TempDir dir;
    writeFile(dir / "t/none/f", "1");
    writeFile(dir / "t/ro/inner/g", "2");
    writeFile(dir / "t/ro/h", "3");
    writeFile(dir / "outside/keep", "k");
    ASSERT_EQ(::symlink((dir / "outside").c_str(), (dir / "t/ro/link").c_str()), 0);
    ASSERT_EQ(::chmod((dir / "outside").c_str(), 0500), 0);
    ASSERT_EQ(::chmod((dir / "t/ro/inner").c_str(), 0), 0);
    ASSERT_EQ(::chmod((dir / "t/ro").c_str(), 0555), 0);
    ASSERT_EQ(::chmod((dir / "t/none").c_str(), 0), 0);
    ASSERT_EQ(::chmod((dir / "t").c_str(), 0), 0);

    EXPECT_TRUE(removal.remove(dir.sys("t")));
    EXPECT_FALSE(exists(dir / "t"));
    EXPECT_EQ(zantest::permissionsOf(dir / "outside"), 0500u)
        << "a folder behind a link keeps its mode";
    EXPECT_EQ(readFile(dir / "outside/keep"), "k");
  }
}
