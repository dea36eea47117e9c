/*
 * Runs text through the LCP and UTF-16 conversions in both directions and tries the small string
 * functions beside them. The two helpers call a conversion with a buffer of a chosen capacity and
 * hand back both the units written and the length reported, so each check can compare output and
 * need. The last test also counts live allocator blocks, so its copy has to be freed before the
 * final count.
 */
#include "kit/utf16.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/allocator.h"

namespace {

// The helpers fill the buffer with '#' first, so unwritten units show.
std::u16string toUtf16(const std::string& text, size_t capacity, size_t* needed) {
  std::u16string out(capacity, u'#');
  // Goes in as the capacity and comes out as the length of the whole result, which may be larger
  // than the capacity.
  size_t len = capacity;
  EXPECT_EQ(lcp_to_utf16_n(capacity ? &out[0] : nullptr, &len, text.data(), text.size()), 0);
  *needed = len;
  // The reported need can exceed the buffer, so the cut stops at the capacity: a need of 5 with
  // capacity 3 returns 3 units, any untouched '#' included.
  return out.substr(0, len < capacity ? len : capacity);
}

std::string toLcp(const std::u16string& text, size_t capacity, size_t* needed) {
  std::string out(capacity, '#');
  size_t len = capacity;
  // A capacity of 0 has no first element to point at, so null is passed; the call must still
  // succeed and report the need.
  EXPECT_EQ(utf16_to_lcp_n(capacity ? &out[0] : nullptr, &len, text.data(), text.size()), 0);
  *needed = len;
  return out.substr(0, len < capacity ? len : capacity);
}

struct RoundTrip {
  std::string lcp;
  std::u16string utf16;
};

TEST(KitUtf16, ConvertsEveryEncodedLengthBothWays) {
  const RoundTrip cases[] = {
      {"", u""},
      {"plain", u"plain"},
      {"caf\xC3\xA9", u"caf\u00E9"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", u"\u65E5\u672C"},
      {"\xF0\x9F\x98\x80!", u"\U0001F600!"},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const RoundTrip& c : cases) {
    size_t needed = 0;
    EXPECT_EQ(toUtf16(c.lcp, 16, &needed), c.utf16) << c.lcp;
    EXPECT_EQ(needed, c.utf16.size());
    EXPECT_EQ(toLcp(c.utf16, 16, &needed), c.lcp) << c.lcp;
    EXPECT_EQ(needed, c.lcp.size());
  }
}

TEST(KitUtf16, ReportsTheWholeNeedAndWritesOnlyWholeCharacters) {
  size_t needed = 0;
  // The pair for U+1F600 does not fit in the one unit left after "ab".
  EXPECT_EQ(toUtf16("ab\xF0\x9F\x98\x80" "c", 3, &needed), u"ab#");
  EXPECT_EQ(needed, 5u);
  // The accented letter takes two bytes and only one is left after "a", so that byte stays '#'.
  // The need is 1 + 2 + 1 = 4.
  EXPECT_EQ(toLcp(u"a\u00E9b", 2, &needed), "a#");
  EXPECT_EQ(needed, 4u);
  EXPECT_EQ(toUtf16("abc", 0, &needed), u"");
  EXPECT_EQ(needed, 3u);
}

TEST(KitUtf16, IllFormedInputBecomesTheReplacementCharacter) {
  size_t needed = 0;
  EXPECT_EQ(toUtf16("a\xFF" "b\xC3", 8, &needed), u"a\uFFFDb\uFFFD");
  // An overlong form and an encoded surrogate: none of the five bytes belongs to a valid
  // character, so each one yields its own replacement.
  EXPECT_EQ(toUtf16("\xC0\xAF\xED\xA0\x80", 8, &needed), u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
  const char16_t lone[] = {u'x', 0xD800, u'y', 0xDC00};
  EXPECT_EQ(toLcp(std::u16string(lone, 4), 16, &needed), "x\xEF\xBF\xBDy\xEF\xBF\xBD");
}

TEST(KitUtf16, RefusesMissingArguments) {
  char16_t out[4];
  size_t len = 4;
  EXPECT_EQ(lcp_to_utf16_n(out, nullptr, "a", 1), -1);
  EXPECT_EQ(lcp_to_utf16_n(out, &len, nullptr, 1), -1);
  // A null buffer is refused while the length claims room for 4 units; with length 0, as below, it
  // is a plain size query.
  EXPECT_EQ(lcp_to_utf16_n(nullptr, &len, "a", 1), -1);
  len = 0;
  EXPECT_EQ(utf16_to_lcp_n(nullptr, &len, u"ab", 2), 0);
  EXPECT_EQ(len, 2u);
}

TEST(KitUtf16, TextFunctions) {
  EXPECT_EQ(utf16_strlen(u"four"), 4u);
  EXPECT_EQ(utf16_strlen(nullptr), 0u);

  char16_t dest[6];
  for (char16_t& c : dest) c = u'#';
  EXPECT_EQ(utf16_strncpy(dest, u"ab", 5), dest);
  // The copy pads with zeros up to the count of 5 and leaves the sixth unit alone.
  EXPECT_EQ(std::u16string(dest, 6), std::u16string(u"ab\0\0\0#", 6));
  utf16_strncpy(dest, u"abcdef", 3);
  // A source longer than the count leaves no terminator, so the comparison must name the length.
  EXPECT_EQ(std::u16string(dest, 3), u"abc");

  long before = ktLiveBlockCount();
  char16_t* copy = utf16_strdup(u"dup\u00E9");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::u16string(copy), u"dup\u00E9");
  EXPECT_EQ(ktLiveBlockCount(), before + 1);
  ktFree(copy);
  EXPECT_EQ(utf16_strdup(nullptr), nullptr);
  ktFailNthAllocation(1);
  EXPECT_EQ(utf16_strdup(u"x"), nullptr);
  EXPECT_EQ(ktLiveBlockCount(), before);
}

}  // namespace
