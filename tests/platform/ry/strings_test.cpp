#include "platform/ry/ry_fixture.h"

#include <cstring>
#include <string>

namespace {

class Strings : public RyTest {};

std::u16string unitsOf(const ryArray* a) {
  return std::u16string(ryGetChars(a), ryGetNumberOfElements(a));
}

std::string textOf(const ryArray* a) {
  char* t = ryArrayToString(a);
  std::string s = t ? t : "<null>";
  ryFree(t);
  return s;
}

TEST_F(Strings, Utf8InUtf16HeldUtf8Out) {
  struct Case {
    const char* utf8;
    std::u16string units;
  } cases[] = {
      {"", u""},
      {"plain", u"plain"},
      {"gr\xc3\xbc\xc3\x9f" "e", u"gr\u00fc\u00dfe"},
      {"\xe6\x97\xa5\xe6\x9c\xac", u"\u65e5\u672c"},
      {"a\xf0\x9f\x98\x80z", u"a\U0001F600z"},  // one character, two code units
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    NativeArray a(ryCreateString(c.utf8));
    ASSERT_TRUE(a);
    EXPECT_EQ(ryGetClassID(a.get()), ryCHAR_CLASS);
    EXPECT_EQ(ryGetM(a.get()), 1u);
    EXPECT_EQ(unitsOf(a.get()), c.units);
    EXPECT_EQ(textOf(a.get()), c.utf8);
  }
}

TEST_F(Strings, MalformedTextBecomesReplacementCharacters) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string units;
  } cases[] = {
      {"stray continuation", "a\x80z", u"a\uFFFDz"},
      {"cut sequence", "a\xe6\x97", u"a\uFFFD\uFFFD"},
      {"overlong", "\xc0\xaf", u"\uFFFD\uFFFD"},
      {"surrogate", "\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"embedded NUL kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const Case& c : cases) {
    NativeArray a(ryCreateStringFromNChars_730(c.bytes.data(), c.bytes.size()));
    EXPECT_EQ(unitsOf(a.get()), c.units) << c.what;
  }
  NativeArray high(ryCreateStringFromNChars_730("x", 1));
  ryGetChars(high.get())[0] = 0xD800;  // a lone surrogate
  EXPECT_EQ(textOf(high.get()), "\xef\xbf\xbd");
}

TEST_F(Strings, CharMatrixRowsArePaddedAndStoredByColumn) {
  const char* rows[] = {"ab", nullptr, "\xc3\xa9xy"};
  NativeArray m(ryCreateCharMatrixFromStrings_730(3, rows));
  ASSERT_TRUE(m);
  EXPECT_EQ(ryGetM(m.get()), 3u);
  EXPECT_EQ(ryGetN(m.get()), 3u);
  EXPECT_EQ(unitsOf(m.get()), u"a \u00e9b x  y");
  NativeArray none(ryCreateCharMatrixFromStrings_730(0, nullptr));
  EXPECT_EQ(ryGetNumberOfElements(none.get()), 0u);
  EXPECT_EQ(ryCreateCharMatrixFromStrings_730(2, nullptr), nullptr);
}

TEST_F(Strings, GetStringNeverCutsACharacter) {
  NativeArray a(ryCreateString("x\xe6\x97\xa5"));  // 4 bytes
  char buf[8];
  EXPECT_EQ(ryGetString_730(a.get(), buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "x\xe6\x97\xa5");
  EXPECT_EQ(ryGetString_730(a.get(), buf, 4), 1);  // room for 3 bytes: the 3-byte character does not fit
  EXPECT_STREQ(buf, "x");
  EXPECT_EQ(ryGetString_730(a.get(), buf, 1), 1);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(ryGetString_730(a.get(), buf, 0), 1);
  EXPECT_EQ(ryGetString_730(a.get(), nullptr, 8), 1);
  NativeArray d(ryCreateDoubleScalar(1));
  EXPECT_EQ(ryGetString_730(d.get(), buf, sizeof buf), 1);
  EXPECT_EQ(ryArrayToString(d.get()), nullptr);
}

TEST_F(Strings, NullTextGivesNull) {
  EXPECT_EQ(ryCreateString(nullptr), nullptr);
  EXPECT_EQ(ryCreateStringFromNChars_730(nullptr, 2), nullptr);
  NativeArray empty(ryCreateStringFromNChars_730(nullptr, 0));
  ASSERT_TRUE(empty);
  EXPECT_EQ(ryGetN(empty.get()), 0u);
}

}  // namespace
