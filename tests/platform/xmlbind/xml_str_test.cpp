/*
 * Checks that XMLStr converts between UTF-8 and UTF-16 text without loss, reads null as empty,
 * compares whole strings, reports malformed input and works from several threads at once.
 */
#include "xmlbind/xml_str.h"

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/util/XMLException.hpp>

using xmlbind::XMLStr;

TEST(XMLStr, ConvertsUtf8BothWaysWithoutTheLocale) {
  // "Zürich €" and a character outside the basic plane.
  const std::string narrow = "Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9D\x84\x9E";
  // The last character takes four bytes in UTF-8 and two code units, a surrogate pair, in UTF-16.
  const std::u16string wide = u"Z\u00FCrich \u20AC \U0001D11E";
  XMLStr fromNarrow(narrow);
  EXPECT_EQ(fromNarrow.wide(), wide);
  XMLStr fromWide(wide.c_str());
  EXPECT_EQ(fromWide.narrow(), narrow);
  EXPECT_STREQ(static_cast<const char*>(fromWide), narrow.c_str());
}

TEST(XMLStr, NullAndEmptyAreTheEmptyText) {
  EXPECT_STREQ(static_cast<const char*>(XMLStr(static_cast<const char*>(nullptr))), "");
  const XMLStr fromNull(static_cast<const XMLCh*>(nullptr));
  EXPECT_EQ(static_cast<const XMLCh*>(fromNull)[0], 0);
  EXPECT_STREQ(static_cast<const char*>(XMLStr("")), "");
}

TEST(XMLStr, InequalitySeesEveryCharacterCaseIncluded) {
  EXPECT_FALSE(XMLStr("path-item") != XMLStr("path-item"));
  EXPECT_TRUE(XMLStr("path-item") != XMLStr("Path-item"));
  EXPECT_TRUE(XMLStr("path-item") != XMLStr("path-item "));
  EXPECT_TRUE(XMLStr("path-item") != XMLStr("x:path-item"));
}

TEST(XMLStr, InvalidUtf8IsAnExceptionNotGarbage) {
  // The byte C3 opens a two-byte sequence, and the blank after it cannot continue one.
  EXPECT_THROW(XMLStr("bad \xC3 byte"), xercesc::XMLException);
}

TEST(XMLStr, ConvertsOnManyThreadsAtOnceBeforeAnyoneInitialised) {
  std::vector<std::thread> threads;
  // Each thread writes only its own int, so no lock is needed; vector<bool> could pack several
  // flags into one byte.
  std::vector<int> ok(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &ok] {
      for (int i = 0; i < 200; ++i) {
        std::string text = "thread " + std::to_string(t) + " \xC3\xA9 " + std::to_string(i);
        // A mismatch ends the thread with its flag still 0, which is reported after the join.
        if (XMLStr(XMLStr(text).wide().c_str()).narrow() != text) return;
      }
      ok[t] = 1;
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(ok[t], 1) << "thread " << t;
}
