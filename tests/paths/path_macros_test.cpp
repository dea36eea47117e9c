// Path macros: the table, expansion, and the process-wide table built from
// the environment.
#include "zanqob/path_macros.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "paths/path_string.h"

namespace {

// Builds small macro tables and compares their lookups, printed form and expanded paths with
// literal texts. The first tests each own a local table, so they do not affect one another.
// Expansion results pass through expanded(), which returns a plain string: comparing two path
// strings would ignore case and the kind of separator, while these checks must see both. The last
// tests fill tables from environment variables, so a fixture clears those variables around each of
// them. The process-wide table is built once and outlives the test that first asks for it.
std::string expanded(const zanPathMacros& macros, const char* path) {
  fsPathString p(path);
  macros.expand(p);
  return p.str();
}

TEST(PathMacros, NamesAreOneMacroRegardlessOfCaseButOnlyAtEqualLength) {
  zanPathMacros m;
  m.add("$ABC", "C:\\one");
  m.add("$abc", "C:\\two");
  EXPECT_STREQ(m.get("$Abc"), "C:\\two");
  std::ostringstream out;
  out << m;
  EXPECT_EQ(out.str(), "\nDefined Macros:\n{$ABC, C:\\two}\n") << "the first name stays";

  m.add("$QOBROOT", "C:\\q");
  // One name is a character longer than the stored one and the other is a prefix of it. Neither
  // may match, so a lookup cannot settle for a common beginning.
  EXPECT_EQ(m.get("$QOBROOTX"), nullptr);
  EXPECT_EQ(m.get("$QOB"), nullptr);
  EXPECT_EQ(m.get(nullptr), nullptr);
  m.add(nullptr, "x");
  // A null value adds nothing, so the name stays undefined rather than mapping to an empty text.
  m.add("$N", nullptr);
  EXPECT_EQ(m.get("$N"), nullptr);
  m.remove("$qobroot");
  EXPECT_EQ(m.get("$QOBROOT"), nullptr);
  m.remove("$absent");
  m.remove(nullptr);

  // The copy is taken before $ABC changes, so it must hold its own entries and still answer C:\two
  // afterwards.
  zanPathMacros copy(m);
  m.add("$ABC", "C:\\three");
  EXPECT_STREQ(copy.get("$ABC"), "C:\\two");
  const zanPathMacros& same = copy;
  // Assigning through the reference is a self-assignment. A table that cleared itself before
  // copying would come out empty here.
  copy = same;
  EXPECT_STREQ(copy.get("$ABC"), "C:\\two");
  copy = m;
  EXPECT_STREQ(copy.get("$abc"), "C:\\three");
}

TEST(PathMacros, NameOrder) {
  const zanPathMacroNameLess less;
  EXPECT_TRUE(less("$QOB", "$QOBROOT"));
  // The underscore is 0x5F, between the capitals and the small letters. It sorts before letters
  // only if names are folded to lower case: 'a' is 0x61, while 'A' is 0x41 and would come first.
  EXPECT_TRUE(less("$A_", "$Aa")) << "an underscore sorts before letters";
  EXPECT_TRUE(less("$a_", "$AB"));
  // Neither spelling is less than the other, which is how an ordering says that two keys are the
  // same.
  EXPECT_FALSE(less("$qobroot", "$QOBROOT"));
  EXPECT_FALSE(less("$QOBROOT", "$qobroot"));
  zanPathMacros m;
  m.add("$b", "2");
  m.add("$A_", "1");
  m.add("$Aa", "3");
  std::ostringstream out;
  m.write(out);
  // The entries were added as $b, $A_, $Aa, so the output follows the name order and not the order
  // of insertion.
  EXPECT_EQ(out.str(), "\nDefined Macros:\n{$A_, 1}\n{$Aa, 3}\n{$b, 2}\n");
  std::ostringstream empty;
  zanPathMacros().write(empty);
  EXPECT_EQ(empty.str(), "\nDefined Macros:\n");
}

TEST(PathMacros, ExpansionReplacesWholeComponents) {
  zanPathMacros m;
  m.add("$A", "C:\\x");
  m.add("$B", "$A\\y");
  m.add("$R", "C:\\r\\");
  m.add("$QOBROOT", "D:\\q");
  // $B\z becomes $A\y\z and then C:\x\y\z, so values are expanded in turn. The value of $R ends in
  // a separator, and joining it to toolbox must not double that. A name inside a longer component,
  // as in x$QOBROOT or $QOBROOTx, stays as it is.
  const struct {
    const char* path;
    const char* result;
  } cases[] = {
      {"$B\\z", "C:\\x\\y\\z"},
      {"$R\\toolbox", "C:\\r\\toolbox"},
      {"$R", "C:\\r\\"},
      {"$qobroot\\toolbox", "D:\\q\\toolbox"},
      {"x$QOBROOT", "x$QOBROOT"},
      {"$QOBROOTx\\y", "$QOBROOTx\\y"},
      {"\\\\srv\\$A", "\\\\srv\\C:\\x"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(expanded(m, c.path), c.result) << c.path;
}

TEST(PathMacros, ACycleOfMacrosEnds) {
  zanPathMacros m;
  m.add("$SELF", "$SELF\\more");
  m.add("$P", "$Q\\p");
  m.add("$Q", "$p\\q");
  m.add("$T", "$SELF\\$SELF");
  // A macro is not expanded again inside its own expansion, so $SELF is replaced once and the
  // inner $SELF stays as text.
  EXPECT_EQ(expanded(m, "$SELF\\x"), "$SELF\\more\\x");
  // $P gives $Q\p, and $Q gives $p\q, which makes $p\q\p. There $p is $P again in another case, so
  // the expansion stops and keeps the spelling found in the value of $Q.
  EXPECT_EQ(expanded(m, "$P"), "$p\\q\\p");
  EXPECT_EQ(expanded(m, "$T"), "$SELF\\more\\$SELF\\more");
  // A macro may still appear again beside its own expansion.
  EXPECT_EQ(expanded(m, "$Q\\$Q"), "$Q\\p\\q\\$Q\\p\\q");
}

TEST(PathMacros, NeedsExpandingLooksForNamesAsTheyAreWritten) {
  zanPathMacros m;
  EXPECT_FALSE(m.needs_expanding("$QOBROOT"));
  m.add("$QOBROOT", "C:\\q");
  // This query searches for the name anywhere in the text and minds case, while expansion takes
  // whole components and ignores case. The two can therefore disagree: here the answer is true,
  // yet expanding changes nothing.
  EXPECT_TRUE(m.needs_expanding("abc$QOBROOTdef"));
  EXPECT_EQ(expanded(m, "abc$QOBROOTdef"), "abc$QOBROOTdef");
  EXPECT_FALSE(m.needs_expanding("$qobroot"));
  EXPECT_FALSE(m.needs_expanding(nullptr));
}

TEST(PathMacros, ExpandPathMacrosFitsTheBufferOrLeavesIt) {
  zanPathMacros m;
  m.add("$A", "C:\\abc");
  const std::string result = "C:\\abc\\x";
  // The result has 8 characters and needs a ninth byte for the terminator. With 8 bytes the call
  // must fail and leave the text alone; with 9 it just fits.
  char exact[8];
  std::strcpy(exact, "$A\\x");
  ASSERT_EQ(result.size(), sizeof exact);
  EXPECT_FALSE(m.expand_path_macros(exact, sizeof exact));
  EXPECT_STREQ(exact, "$A\\x");
  char room[9];
  std::strcpy(room, "$A\\x");
  EXPECT_TRUE(m.expand_path_macros(room, sizeof room));
  EXPECT_EQ(std::string(room), result);
  char plain[16] = " C:/p//q ";
  EXPECT_TRUE(m.expand_path_macros(plain, sizeof plain));
  EXPECT_STREQ(plain, "C:\\p\\q") << "normalised even without a macro";
}

TEST(PathMacros, AddCanonicalStoresTheCanonicalForm) {
  zanPathMacros m;
  m.add_canonical("$D", "C:/a/b/../c");
  EXPECT_STREQ(m.get("$D"), "C:\\a\\c");
  // A null value leaves the earlier definition standing instead of removing it.
  m.add_canonical("$D", nullptr);
  EXPECT_STREQ(m.get("$D"), "C:\\a\\c");
}

// Each case sets the environment and builds a table from it.
class RuntimePathMacrosFromEnvironment : public ::testing::Test {
 protected:
  // The tables are filled from these variables, so a value set on the machine would show up in the
  // expected text. TearDown clears them again for the tests that follow.
  void SetUp() override {
    for (const char* v : kVariables) ::unsetenv(v);
  }
  void TearDown() override { SetUp(); }
  static constexpr const char* kVariables[] = {"TOOLBOXDEPLOYDIR", "TOOLBOXZELCORDIR", "QOBROOT",
                                               "ZELCOR", "PLE_INSTALL"};
};

TEST_F(RuntimePathMacrosFromEnvironment, Cases) {
  const struct {
    const char* deploy;
    const char* zelcorDir;
    const char* qobroot;
    const char* zelcor;
    const char* ple;
    const char* expected;  // the table as write() gives it, without its heading
  } cases[] = {
      {nullptr, "C:\\r\\toolbox\\zelcor", nullptr, "C:\\ignored", nullptr,
       "{$TOOLBOXDEPLOYDIR, C:\\r\\toolbox\\compiler}\n{$TOOLBOXZELCORDIR, C:\\r\\toolbox\\zelcor}\n"},
      {nullptr, nullptr, nullptr, nullptr, "C:\\e",
       "{$QOBROOT, C:\\e}\n{$TOOLBOXDEPLOYDIR, C:\\e\\toolbox\\compiler\\qob\\compiler}\n"
       "{$TOOLBOXPREFIX, C:\\e\\toolbox\\compiler\\qob}\n"
       "{$TOOLBOXZELCORDIR, C:\\e\\toolbox\\compiler\\qob\\zelcor}\n"},
      {"D:\\dep", nullptr, "C:\\q", "C:\\z", nullptr,
       "{$QOBROOT, C:\\q}\n{$TOOLBOXDEPLOYDIR, D:\\dep}\n{$TOOLBOXPREFIX, C:\\q\\toolbox}\n"
       "{$TOOLBOXZELCORDIR, C:\\q\\toolbox\\zelcor}\n"},
      {nullptr, nullptr, nullptr, "C:/z/", nullptr,
       "{$QOBROOT, C:\\z\\}\n{$TOOLBOXDEPLOYDIR, C:\\z\\toolbox\\compiler}\n"
       "{$TOOLBOXPREFIX, C:\\z\\toolbox}\n{$TOOLBOXZELCORDIR, C:\\z\\toolbox\\zelcor}\n"},
      {"D:\\dep", nullptr, nullptr, nullptr, nullptr, "{$TOOLBOXDEPLOYDIR, D:\\dep}\n"},
      {nullptr, nullptr, nullptr, nullptr, nullptr, ""},
  };
  const char* names[] = {"TOOLBOXDEPLOYDIR", "TOOLBOXZELCORDIR", "QOBROOT", "ZELCOR", "PLE_INSTALL"};
  for (const auto& c : cases) {
    // The values must stand in the same order as names, since the loop pairs them by index.
    const char* values[] = {c.deploy, c.zelcorDir, c.qobroot, c.zelcor, c.ple};
    // Null entries are unset explicitly, or a value from the previous row would leak into this
    // one.
    for (int i = 0; i < 5; ++i) {
      if (values[i]) {
        ::setenv(names[i], values[i], 1);
      } else {
        ::unsetenv(names[i]);
      }
    }
    std::ostringstream out;
    // A fresh table is built for each row, after its variables are set, so the process-wide one
    // plays no part.
    zanRuntimePathMacros().write(out);
    EXPECT_EQ(out.str(), std::string("\nDefined Macros:\n") + c.expected) << c.expected;
  }
}

// The variable has to be set before the first lookup, because that lookup may be what builds the
// table. The later value C:\later must then have no effect.
TEST_F(RuntimePathMacrosFromEnvironment, TheProcessTableIsReadOnceAndServesTheExports) {
  ::setenv("QOBROOT", "C:\\root", 1);
  EXPECT_STREQ(zanGetPathMacro("$qobroot"), "C:\\root");
  ::setenv("QOBROOT", "C:\\later", 1);
  EXPECT_STREQ(zanGetPathMacro("$QOBROOT"), "C:\\root");
  EXPECT_EQ(zanRuntimePathMacros::getInstance(), zanRuntimePathMacros::sInstance);
  zanAddPathMacro("$RUNTIMELIBDIR", "C:/bin//x");
  EXPECT_STREQ(zanGetPathMacro("$RUNTIMELIBDIR"), "C:/bin//x") << "a plain macro is stored as given";
  zanAddCanonicalPathMacro("$RUNTIMELIBDIR", "C:/bin//x/..");
  EXPECT_STREQ(zanGetPathMacro("$RUNTIMELIBDIR"), "C:\\bin");
  zanRemovePathMacro("$RUNTIMELIBDIR");
  EXPECT_EQ(zanGetPathMacro("$RUNTIMELIBDIR"), nullptr);
  EXPECT_EQ(zanGetPathMacro(nullptr), nullptr);
  // Nothing is compared here: the call only has to return without touching null.
  zanAddPathMacro(nullptr, nullptr);
}

}  // namespace
