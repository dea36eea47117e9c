// The path string: its traits, its edit protocol and its normalisers.
#include "paths/path_string.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "paths/canonical_normalizer.h"
#include "paths/well_formed_normalizer.h"

namespace {

// Pins down how path strings compare, search, normalise and edit their text. A path string carries
// a shared normaliser that runs over the whole text after an ordinary edit, while calls made on
// the base class go round it. Expected texts are compared through str() because path comparison
// itself would hide differences in case and separators. The later tests swap the normaliser to
// show when it runs and what remains after an exception.
TEST(PathCharTraits, SeparatorsAndLettersCompareEqualButOrderByRawBytes) {
  const struct {
    const char* a;
    const char* b;
    int sign;  // of a.compare(b)
  } cases[] = {
      {"C:\\DIR\\File", "c:/dir/file", 0},
      {"a", "B", 1},           // a lower-case letter orders after a different capital
      {"A", "B", -1},
      {"a\x80", "ab", -1},     // bytes from 0x80 up are negative
      {"ab", "ab\\", -1},      // an equivalent prefix orders first
      {"x/y", "X\\Y", 0},
  };
  for (const auto& c : cases) {
    const fsPathString a(c.a), b(c.b);
    const int r = a.compare(b);
    // Only the sign of compare() is meaningful, so it is reduced to -1, 0 or 1. For "a" against
    // "B" the raw bytes 0x61 and 0x42 decide, giving 1 although the alphabet says otherwise.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    EXPECT_EQ(a == b, c.sign == 0) << c.a << " vs " << c.b;
  }
  // Out of the path string, texts compare byte for byte.
  EXPECT_NE(fsPathString("C:\\DIR").str(), fsPathString("c:/dir").str());
}

TEST(PathCharTraits, SearchesTreatSeparatorsAndCaseAlike) {
  const fsPathString p("C:\\Dir\\a.txt");
  EXPECT_EQ(p.find('/'), 2u);
  EXPECT_EQ(p.find('d'), 3u);
  EXPECT_EQ(p.rfind("/A"), 6u);
  EXPECT_EQ(p.find_first_of("/"), 2u);
  // Both 'C' and ':' belong to the set once case is ignored, so the first character outside it is
  // the separator at index 2.
  EXPECT_EQ(p.find_first_not_of("c:"), 2u);
  EXPECT_EQ(p.find('.'), 8u);
}

TEST(PathString, EverySlashIsStoredAsABackslash) {
  fsPathString p("C:/dir/file");
  EXPECT_EQ(p.str(), "C:\\dir\\file");
  p.push_back('/');  // not normalised, but the traits still turn it
  // Naming the base class skips the normaliser, which is why three trailing separators survive.
  p.fsPathChars::append(2, '/');
  p.fsPathChars::insert(0, "x/");
  EXPECT_EQ(p.str(), "x\\C:\\dir\\file\\\\\\");
}

TEST(PathString, CopiesKeepTheTextUntilTheirNextEdit) {
  const fsPathString spaced(" C:/a//b ");
  EXPECT_EQ(spaced.str(), "C:\\a\\b");

  const std::string raw = " C:/a//b ";
  const fsPathString ranged(raw.begin(), raw.end());
  EXPECT_EQ(ranged.str(), " C:\\a\\\\b ") << "a range is stored as it is";
  fsPathString copy = ranged;
  EXPECT_EQ(copy.str(), ranged.str());
  EXPECT_EQ(copy.normalizer(), ranged.normalizer()) << "copies share the normaliser";
  // Appending nothing still counts as an edit, so the normaliser runs over the whole text and
  // trims the spaces the range had kept.
  copy.concat("", 0);
  EXPECT_EQ(copy.str(), "C:\\a\\b");

  fsPathString empty;
  EXPECT_TRUE(empty.empty());
  EXPECT_NE(empty.normalizer(), nullptr);
}

TEST(PathString, SetNormalizerTakesEffectWithTheNextEdit) {
  fsPathString p("C:\\a\\..\\b");
  p.setNormalizer(std::make_shared<fsCanonicalPathNormalizer>());
  EXPECT_EQ(p.str(), "C:\\a\\..\\b");
  // append() joins a new component with a separator. The text is briefly C:\a\..\b\c, and the
  // normaliser set earlier then cancels a\.. from it.
  p.append("c");
  EXPECT_EQ(p.str(), "C:\\b\\c");
  // Null does not switch normalising off; it brings back the default normaliser.
  p.setNormalizer(nullptr);
  EXPECT_EQ(p.normalizer(), p.defaultNormalizer());
  EXPECT_EQ(p.defaultNormalizer(), p.defaultNormalizer()) << "made once per object";
}

struct Throwing : fsStringNormalizer<fsPathString> {
  void assign(fsPathString& target, const char* text, std::size_t length) override {
    target.assign(text, length);
  }
  void normalize(fsPathString&) override { throw std::runtime_error("normalise"); }
};

TEST(PathString, AnEditThatThrowsLeavesTheNormaliserAttached) {
  fsPathString p("C:\\x");
  // The text has 4 characters, so position 10 throws in the middle of an edit. Were the normaliser
  // lost there, later edits would go unnormalised.
  EXPECT_THROW(p.erase(10, 1), std::out_of_range);
  ASSERT_NE(p.normalizer(), nullptr);
  const auto throwing = std::make_shared<Throwing>();
  p.setNormalizer(throwing);
  EXPECT_THROW(p.append("y"), std::runtime_error);
  EXPECT_EQ(p.normalizer(), throwing);
  EXPECT_EQ(p.str(), "C:\\x\\y") << "the edit stays made";
}

TEST(PathString, IteratorEditsNormaliseAndReturnTheSameOffset) {
  fsPathString p("C:\\a\\\\b\\c");  // normalised to C:\a\b\c
  const std::string insert = "//x";
  // Index 4 is the separator after a, so the text becomes C:\a\\x\b\c before the doubled separator
  // is collapsed.
  p.replace(p.begin() + 4, p.begin() + 4, insert.begin(), insert.end());
  EXPECT_EQ(p.str(), "C:\\a\\x\\b\\c");
  auto at = p.erase(p.begin() + 5, p.begin() + 6);  // leaves a doubled separator
  EXPECT_EQ(p.str(), "C:\\a\\b\\c");
  // Removing x leaves C:\a\\b\c, which then shrinks. The returned iterator must belong to the
  // final text, where offset 5 is b.
  EXPECT_EQ(at - p.begin(), 5);
  const auto past = p.erase(p.begin() + 3, p.end());
  EXPECT_EQ(past, p.end());
}

TEST(WellFormedNormalizer, Cases) {
  // A leading pair of separators survives only at the very start of the input. With a space before
  // it the pair collapses to one, and the space is trimmed as well. Dot names are left alone, as
  // resolving them is the canonical normaliser's work.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"C:/dir//sub///x", "C:\\dir\\sub\\x"},
      {"\\\\server\\\\share", "\\\\server\\share"},
      {"\\\\\\x", "\\\\x"},
      {"  C:\\dir\\  ", "C:\\dir\\"},
      {" \t\v\r\n\f", ""},
      {"\bC:\\x\b", "C:\\x"},
      {" \\\\server", "\\server"},
      {"C:\\a\\..\\b", "C:\\a\\..\\b"},
      {"\\", "\\"},
      {"a", "a"},
  };
  for (const auto& c : cases) EXPECT_EQ(fsPathString(c.in).str(), c.out) << c.in;
}

TEST(CanonicalPathString, CanonicalisesOrKeepsATextWithoutCanonicalForm) {
  EXPECT_EQ(fsCanonicalPathString("C:/r/toolbox/zelcor/../compiler").str(), "C:\\r\\toolbox\\compiler");
  // This path is relative to the current folder of drive C, so it has no fixed canonical form and
  // is kept unchanged.
  EXPECT_EQ(fsCanonicalPathString("C:rel\\..\\x").str(), "C:rel\\..\\x");
  const std::string huge = "C:\\" + std::string(3000, 'a');
  EXPECT_EQ(fsCanonicalPathString(huge).str(), huge) << "too long for the buffer";
  fsCanonicalPathString p("C:\\a");
  p.append("..\\b");
  EXPECT_EQ(p.str(), "C:\\b") << "later edits are canonicalised too";
}

}  // namespace
