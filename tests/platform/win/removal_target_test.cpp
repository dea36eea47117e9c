// Which texts may start a removal: the roots, the dot names and texts that
// end in them are refused from the text alone.
#include "win/removal_target.h"

#include <gtest/gtest.h>

namespace {

TEST(RemovalTarget, RefusesRootsAndDotNamesInEitherForm) {
  const char* refused[] = {
      "",        "/",          "//",       "\\",       "\\\\",         "///",
      "C:",      "c:\\",       "Z:/",      "C:\\\\",   "\\\\server",   "\\\\server\\share",
      "//server/share/", ".",  "..",       "./",       "..\\",         "a/.",
      "a\\..",   "a/../",      "/tmp/.",   "/tmp/..",  "C:\\dir\\..",  "C:.",
      "C:..",    "\\\\server\\share\\.",
  };
  for (const char* text : refused) EXPECT_FALSE(winIsRemovableTarget(text)) << '"' << text << '"';
  EXPECT_FALSE(winIsRemovableTarget(nullptr));
}

TEST(RemovalTarget, AcceptsAnythingBelowARoot) {
  const char* accepted[] = {
      "a",          "a/",        "./a",       "../a",     "/tmp",        "/tmp/x/",
      "C:\\dir",    "C:dir",     "\\dir",     ".hidden",  "...",         "a/..b",
      "\\\\server\\share\\dir",  "dir\\.\\sub",
  };
  for (const char* text : accepted) EXPECT_TRUE(winIsRemovableTarget(text)) << '"' << text << '"';
}

}  // namespace
