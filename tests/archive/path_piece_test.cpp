/*
 * Checks which texts may serve as a single folder name, and how a refused one is reported.
 */
#include "archive/path_piece.h"

#include <gtest/gtest.h>

TEST(PathPiece, OnlyOneNonEmptyComponentPasses) {
  struct Case {
    const char* text;
    bool piece;
  };
  // Only the exact names "." and ".." are special, so "..." and "a..b" pass. DEL (0x7f) counts as
  // a control character.
  const Case cases[] = {
      {"app_0123456789abcdef0123456789abcdef", true}, {"my app", true}, {"...", true},
      {"a..b", true}, {"", false}, {".", false}, {"..", false}, {"a/b", false},
      {"a\\b", false}, {"\\", false}, {"/abs", false}, {"a\nb", false}, {"tab\t", false},
      {"del\x7f", false}, {nullptr, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zanIsPathPiece(c.text), c.piece) << (c.text ? c.text : "(null)");
  }
}

TEST(PathPiece, TheErrorNamesTheTextPlainly) {
  try {
    zanRequirePathPiece("component UUID", "..\n");
    FAIL() << "accepted";
  } catch (const zanBadPathPiece& e) {
    // The newline is written out as \x0a, which keeps the message on one line.
    EXPECT_STREQ(e.what(),
                 "The component UUID '..\\x0a' cannot name a folder: it must be one non-empty path "
                 "component, without separators, '..' or control characters.");
  }
  EXPECT_NO_THROW(zanRequirePathPiece("component name", "fine"));
  EXPECT_THROW(zanRequirePathPiece("key", nullptr), zanBadPathPiece);
}
