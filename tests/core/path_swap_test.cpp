#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine_instance_fixture.h"
#include "kit/allocator.h"
#include "zanqob/instance.h"

namespace {

class PathSwap : public InstanceTest {
 protected:
  void SetUp() override {
    InstanceTest::SetUp();
    for (const char* d : {"a/.keep", "b/.keep", "c/.keep"}) write(d, "");
    write("notadir", "");
    q = make();
    a = dir() + "\\a";
    b = dir() + "\\b";
    c = dir() + "\\c";
    ASSERT_TRUE(zanAddPath(q, a.c_str()));
    ASSERT_TRUE(zanAddPath(q, b.c_str()));
    ASSERT_TRUE(zanChangeDirectory(q, c.c_str()));
    blocks = ktLiveBlockCount();
  }
  std::vector<std::string> path() {
    std::vector<std::string> dirs;
    for (const char* const* d = zanGetInstancePath(q); d && *d; ++d) dirs.emplace_back(*d);
    return dirs;
  }
  qobInstance* q = nullptr;
  std::string a, b, c;
  long blocks = 0;
};

TEST_F(PathSwap, HandsBackTheOldPathAndKeepsOnlyExistingDirectories) {
  const std::string notADir = dir() + "\\notadir";
  const char* newList[] = {c.c_str(), notADir.c_str(), "", a.c_str(), nullptr};
  char** oldList = nullptr;
  char* oldDir = nullptr;
  ASSERT_TRUE(zanSwapPath(&oldList, &oldDir, newList, a.c_str()));
  EXPECT_EQ(path(), (std::vector<std::string>{c})) << "a file is skipped, an empty entry ends the list";
  EXPECT_EQ(std::string(zanGetInstanceCWD(q)), a);

  EXPECT_EQ(std::string(oldDir), c);
  std::vector<std::string> old;
  for (char** d = oldList; *d; ++d) old.emplace_back(*d);
  EXPECT_EQ(old, (std::vector<std::string>{b, a, dir()}));
  for (char** d = oldList; *d; ++d) ktFree(*d);
  ktFree(oldList);
  ktFree(oldDir);
  EXPECT_EQ(ktLiveBlockCount(), blocks);
}

TEST_F(PathSwap, WithoutOutAddressesOnlyReplaces) {
  const char* newList[] = {a.c_str(), b.c_str(), nullptr};
  ASSERT_TRUE(zanSwapPath(nullptr, nullptr, newList, nullptr));
  EXPECT_EQ(path(), (std::vector<std::string>{a, b}));
  EXPECT_EQ(std::string(zanGetInstanceCWD(q)), c) << "no new directory given";
  EXPECT_EQ(ktLiveBlockCount(), blocks);
  const char* empty[] = {nullptr};
  ASSERT_TRUE(zanSwapPath(nullptr, nullptr, empty, ""));
  EXPECT_TRUE(path().empty());
}

TEST_F(PathSwap, AnUnusableCurrentDirectoryIsReported) {
  const char* newList[] = {a.c_str(), nullptr};
  const std::string missing = dir() + "\\missing";
  EXPECT_FALSE(zanSwapPath(nullptr, nullptr, newList, missing.c_str()));
  EXPECT_NE(printed.find("Unable to set dispatcher current directory to: \n" + missing + "\n"),
            std::string::npos)
      << printed;
  EXPECT_EQ(path(), (std::vector<std::string>{a})) << "the path was replaced before";
}

TEST_F(PathSwap, NeedsAMainDispatcherAndANewList) {
  EXPECT_FALSE(zanSwapPath(nullptr, nullptr, nullptr, nullptr));
  detach(q);
  const char* newList[] = {a.c_str(), nullptr};
  char** oldList = nullptr;
  EXPECT_FALSE(zanSwapPath(&oldList, nullptr, newList, nullptr));
  EXPECT_EQ(oldList, nullptr);
}

}  // namespace
