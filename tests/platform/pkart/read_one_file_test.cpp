/*
 * Reads single members out of small archives as text. A successful call returns nonzero and a
 * buffer that goes back through ReleaseOneFileFromPka; a failing one returns 0 and sets the
 * pointer to null. The failing cases cover missing names, members that are not regular files, and
 * an archive cut short.
 */
#include "pkart/read_one_file.h"

#include <gtest/gtest.h>

#include "platform/pkart/pka_builder.h"
#include "support/temp_dir.h"

using pkatest::PkaBuilder;
using zantest::TempDir;
using zantest::writeFile;

TEST(PkartReadOneFile, ReturnsTheMemberAsText) {
  TempDir tmp;
  for (bool gzip : {false, true}) {
    writeFile(tmp / "c.pka", PkaBuilder(gzip)
                                 .file("other", "no")
                                 .dir("./.meta")
                                 .file("./.meta/manifest.xml", "<manifest uuid='x'/>")
                                 .pka());
    char* text = nullptr;
    // The member is stored as "./.meta/manifest.xml" and asked for without the "./", so the two
    // spellings must match.
    ASSERT_NE(ReadOneFileFromPka((tmp / "c.pka").c_str(), ".meta/manifest.xml", &text), 0);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "<manifest uuid='x'/>");
    ReleaseOneFileFromPka(text);
  }
}

TEST(PkartReadOneFile, KeepsEmbeddedNulsAndTerminates) {
  TempDir tmp;
  writeFile(tmp / "c.pka", PkaBuilder().file("m", std::string("a\0b", 3)).file("e", "").pka());
  char* text = nullptr;
  ASSERT_NE(ReadOneFileFromPka((tmp / "c.pka").c_str(), "m", &text), 0);
  // Compares four units: the three bytes of the member, with its inner zero, and the terminator
  // added after them.
  EXPECT_EQ(std::string(text, 4), std::string("a\0b\0", 4));
  ReleaseOneFileFromPka(text);
  ASSERT_NE(ReadOneFileFromPka((tmp / "c.pka").c_str(), "e", &text), 0);
  EXPECT_STREQ(text, "");
  ReleaseOneFileFromPka(text);
}

TEST(PkartReadOneFile, FailsWithoutAReadableRegularMember) {
  TempDir tmp;
  writeFile(tmp / "c.pka",
            PkaBuilder().dir("d").symlink("l", "d").hardlink("h", "d").file("a", "1").pka());
  // Leaves the 512-byte header and 988 of the 5000 content bytes, so the member is found but
  // cannot be read to its end.
  writeFile(tmp / "cut.pka", PkaBuilder().file("big", std::string(5000, 'x')).body().substr(0, 1500));
  struct Case {
    const char* archive;
    const char* member;
  };
  // These strings must outlive the table below, which keeps only pointers into them.
  const std::string c = tmp / "c.pka", cut = tmp / "cut.pka", none = tmp / "none.pka";
  const Case cases[] = {{c.c_str(), "missing"}, {c.c_str(), "d"},        {c.c_str(), "l"},
                        {c.c_str(), "h"},       {c.c_str(), "../a"},     {c.c_str(), ""},
                        {none.c_str(), "a"},    {cut.c_str(), "big"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.archive) + " " + k.member);
    // Starts as a non-null value, so the check for null proves that the failing call wrote to it.
    char* text = reinterpret_cast<char*>(1);
    EXPECT_EQ(ReadOneFileFromPka(k.archive, k.member, &text), 0);
    EXPECT_EQ(text, nullptr);
  }
  EXPECT_EQ(ReadOneFileFromPka(c.c_str(), "a", nullptr), 0);
}
