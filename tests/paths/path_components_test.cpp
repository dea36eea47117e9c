// Joining, roots, components and the small path functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paths/canonical_normalizer.h"
#include "paths/path_functions.h"
#include "paths/path_string.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::string> components(const fsPathString& p) {
  std::vector<std::string> out;
  for (auto it = p.firstComponent(); !it.atEnd(); ++it) {
    const fsPathChars c = *it;
    out.emplace_back(c.data(), c.size());
  }
  return out;
}

using Strings = std::vector<std::string>;

TEST(PathJoining, OneSeparatorBetweenPieces) {
  const struct {
    fsPathPieces pieces;
    const char* joined;
  } cases[] = {
      {fsPathPieces("C:\\")("dir")("file.txt"), "C:\\dir\\file.txt"},
      {fsPathPieces("a/")("/b/"), "a\\b\\"},
      {fsPathPieces("\\\\\\\\server\\\\")("share"), "\\\\server\\share"},
      {fsPathPieces("\\x"), "\\x"},
      {fsPathPieces("\\\\\\"), "\\"},
      {fsPathPieces("a")(""), "a\\"},
      {fsPathPieces("")(""), ""},
      {fsPathPieces("a")("\\\\\\")("b"), "a\\b"},
      {fsPathPieces("dir")("file.txt.bak").cut(8), "dir\\file.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(fsPathString(c.pieces).str(), c.joined) << c.joined;

  fsPathString self("C:\\a");
  self.append(fsPathPieces(self)("b"));
  EXPECT_EQ(self.str(), "C:\\a\\C:\\a\\b") << "a piece may be the path's own text";
}

TEST(PathJoining, SlashOperatorIsAlwaysWellFormed) {
  const struct {
    const char* left;
    const char* right;
    const char* joined;
  } cases[] = {
      {"C:\\a", "", "C:\\a\\"}, {"C:\\a\\", "", "C:\\a\\"}, {"", "", ""},
      {"C:\\a", "b", "C:\\a\\b"}, {"C:\\a\\", "\\b", "C:\\a\\b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ((fsPathString(c.left) / c.right).str(), c.joined) << c.left << " / " << c.right;
  }
  const fsCanonicalPathString canonical("C:\\x");
  const fsPathString joined = canonical / "..";
  EXPECT_EQ(joined.str(), "C:\\x\\..") << "the left side's normaliser is not carried over";
  EXPECT_NE(joined.normalizer(), canonical.normalizer());
}

TEST(PathRoots, Lengths) {
  const struct {
    const char* text;
    std::size_t root;
  } cases[] = {
      {"C:", 2}, {"C:\\x", 3}, {"C:x", 2}, {"\\x", 1}, {"x", 0}, {"", 0},
      {"\\\\srv\\share", 5}, {"\\\\", 2}, {"//srv", 5},
  };
  for (const auto& c : cases) EXPECT_EQ(fsPathRootLength(c.text), c.root) << c.text;
}

TEST(PathComponents, ForwardAndBackward) {
  const struct {
    const char* path;
    Strings parts;
  } cases[] = {
      {"C:\\dir\\file", {"C:\\", "dir", "file"}},
      {"\\\\srv\\share\\f", {"\\\\srv", "share", "f"}},
      {"dir\\\\sub\\", {"dir", "sub"}},
      {"\\x", {"\\", "x"}},
      {"C:x", {"C:", "x"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    // Built from a range, so the text stays exactly as written.
    const std::string raw = c.path;
    const fsPathString p(raw.begin(), raw.end());
    EXPECT_EQ(components(p), c.parts) << c.path;
    Strings backwards;
    for (auto it = p.lastComponent(); !it.atEnd(); ++it) {
      const fsPathChars part = *it;
      backwards.insert(backwards.begin(), std::string(part.data(), part.size()));
    }
    EXPECT_EQ(backwards, c.parts) << c.path;
  }

  const fsPathString p("C:\\a\\b\\c");
  const char* base = p.c_str();
  EXPECT_EQ(*fsPathComponentIterator::at(base, -1), fsPathChars("c"));
  EXPECT_EQ(*fsPathComponentIterator::at(base, 2), fsPathChars("b"));
  EXPECT_EQ(*fsPathComponentIterator::at(base, -9), fsPathChars("C:\\"));
  EXPECT_TRUE(fsPathComponentIterator::at(base, 9).atEnd());
  auto it = fsPathComponentIterator::at(base, 3);
  EXPECT_EQ(*it.advance(-2), fsPathChars("a"));
  EXPECT_EQ(*fsPathComponentReverseIterator::at(base, 1), fsPathChars("b"));
  EXPECT_EQ(*fsPathComponentReverseIterator::at(base, -1), fsPathChars("C:\\"));
  EXPECT_TRUE(fsPathComponentReverseIterator::at(base, 4).atEnd());
  auto last = p.lastComponent();
  EXPECT_EQ(*last.advance(-3), fsPathChars("c")) << "stops at the last component";
  EXPECT_EQ(fsPathComponentDistance(p.lastComponent(), p.reverseEndComponent()), 4);
  EXPECT_EQ(fsPathComponentDistance(p.reverseEndComponent(), p.lastComponent()), -4);

  const std::string spaced = "C:\\a\\\\b\\\\c";
  const fsPathString q(spaced.begin(), spaced.end());
  const auto b = fsPathComponentIterator::at(q.c_str(), 2);
  const auto span = fsPathComponentSpan(b, true, true);
  EXPECT_EQ(std::string(span.first, span.second), "\\\\b\\\\");
  const auto root = fsPathComponentSpan(fsPathComponentIterator::at(q.c_str(), 1), true, false);
  EXPECT_EQ(std::string(root.first, root.second), "a") << "never back into the root";
}

TEST(PathComponents, EraseTheLastComponent) {
  const struct {
    const char* path;
    bool keep;
    const char* after;
    const char* returned;  // the component now last, or null for the reverse end
  } cases[] = {
      {"C:\\dir\\file", false, "C:\\dir", "dir"},
      {"C:\\dir\\file", true, "C:\\dir\\", "dir"},
      {"C:\\file", false, "C:\\", "C:\\"},
      {"file", false, "", nullptr},
      {"\\\\srv\\share", false, "\\\\srv\\", "\\\\srv"},  // a network root keeps it
  };
  for (const auto& c : cases) {
    fsPathString p(c.path);
    const auto r = p.eraseComponent(p.lastComponent(), c.keep);
    EXPECT_EQ(p.str(), c.after) << c.path;
    if (c.returned) {
      EXPECT_EQ(*r, fsPathChars(c.returned)) << c.path;
    } else {
      EXPECT_TRUE(r.atEnd()) << c.path;
    }
  }
  fsPathString middle("C:\\a\\b\\c");
  const auto r = middle.eraseComponent(fsPathComponentReverseIterator::at(middle.c_str(), 1), false);
  EXPECT_EQ(middle.str(), "C:\\a\\c");
  EXPECT_EQ(*r, fsPathChars("a"));
  fsPathString empty;
  EXPECT_TRUE(empty.eraseComponent(empty.lastComponent(), false).atEnd());
}

TEST(PathComponents, ReplaceWithoutDoublingASeparatorAtEitherSeam) {
  const struct {
    const char* path;
    std::ptrdiff_t first, last;
    const char* text;
    const char* after;
    const char* returned;
  } cases[] = {
      {"$R\\toolbox", 0, 1, "C:\\r\\", "C:\\r\\toolbox", "C:\\"},
      {"$R", 0, 1, "C:\\r\\\\", "C:\\r\\", "C:\\"},
      {"x\\$A\\y", 1, 2, "\\\\a\\\\", "x\\a\\y", "a"},
      {"$N\\f", 0, 1, "\\\\\\\\srv\\share", "\\\\srv\\share\\f", "\\\\srv"},
      {"a\\b\\c\\d", 1, 3, "x/y", "a\\x\\y\\d", "x"},
      {"a\\b", 1, 1, "zzz", "a\\b", "b"},
  };
  for (const auto& c : cases) {
    fsPathString p(c.path);
    const auto first = fsPathComponentIterator::at(p.c_str(), c.first);
    const auto last = fsPathComponentIterator::at(p.c_str(), c.last);
    const auto r = p.replaceComponents(first, last, c.text);
    EXPECT_EQ(p.str(), c.after) << c.path;
    EXPECT_EQ(*r, fsPathChars(c.returned)) << c.path;
  }
}

TEST(PathFunctions, ResolveAgainstABase) {
  const struct {
    const char* path;
    const char* base;
    const char* resolved;
  } cases[] = {
      {"\\dir", "D:\\x", "D:\\dir"},
      {"\\dir", "\\\\srv\\share\\x", "\\\\srv\\dir"},
      {"\\dir", "x", "\\dir"},
      {"", "C:\\base", "C:\\base\\"},
      {"rel\\f", "C:\\base", "C:\\base\\rel\\f"},
      {"rel", "x", "x\\rel"},
      {"C:\\abs", "D:\\x", "C:\\abs"},
      {"\\\\srv\\s", "D:\\x", "\\\\srv\\s"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zanResolvePath(fsPathString(c.path), c.base).str(), c.resolved) << c.path << " in " << c.base;
  }
  const fsCanonicalPathString canonical("C:\\a");
  EXPECT_EQ(zanResolvePath(canonical, "D:\\x").normalizer(), canonical.normalizer());
}

TEST(PathFunctions, EnsurePkaExtension) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a.pka", "a.pka"}, {"a.PKA", "a.PKA.pka"}, {"a.", "a..pka"}, {".pka", ".pka.pka"},
      {"d.x\\f", "d.x\\f.pka"}, {"dir\\a.pka", "dir\\a.pka"}, {"a", "a.pka"},
  };
  for (const auto& c : cases) EXPECT_EQ(zanEnsurePkaExtension(fsPathString(c.in)).str(), c.out) << c.in;
}

TEST(PathFunctions, SplitPathList) {
  const struct {
    const char* text;
    Strings items;
  } cases[] = {
      {"  a ; ;b;  ", {"a", "b"}},
      {"C:/x;;\\\\srv\\s ; d", {"C:\\x", "\\\\srv\\s", "d"}},
      {"", {}},
      {" ; ; ", {}},
      {"one", {"one"}},
  };
  for (const auto& c : cases) {
    Strings got;
    for (const fsPathString& p : splitPathList(c.text)) got.push_back(p.str());
    EXPECT_EQ(got, c.items) << c.text;
  }
  std::vector<fsPathString> list{fsPathString("kept")};
  splitPathList(list, "x;y");
  EXPECT_EQ(list.size(), 3u);
  splitPathListInto(list, "z");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].str(), "z");
}

TEST(PathFunctions, DirectorySizeCountsFilesBelowWithoutFollowingLinks) {
  zantest::TempDir dir, outside;
  zantest::writeFile(dir / "a", std::string(10, 'a'));
  zantest::writeFile(dir / "s/b", std::string(20, 'b'));
  zantest::writeFile(outside / "big", std::string(4000, 'x'));
  ASSERT_EQ(::symlink(outside.path().c_str(), (dir / "s/out").c_str()), 0);
  EXPECT_EQ(zanDirectorySize(fsPathString(dir.sys())), 30u);
  EXPECT_EQ(zanDirectorySize(fsPathString(dir.sys("missing"))), 0u);
}

}  // namespace
