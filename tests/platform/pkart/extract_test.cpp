/*
 * Extracts archives built in memory and compares the resulting tree with what the members asked
 * for. Most tests write an archive into a temporary folder, extract it below that folder and then
 * read back contents, modes and times; several repeat the run from a stream, which must behave
 * like the file. Failing cases hold a CapturedErrors, which gathers the reported text for as long
 * as it lives. The checks also cover what must not change: files outside the target, and links
 * that were there before.
 */
#include "pkart/extract.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <sstream>

#include "platform/pkart/captured_errors.h"
#include "platform/pkart/pka_builder.h"
#include "support/temp_dir.h"

using pkatest::CapturedErrors;
using pkatest::PkaBuilder;
using zantest::exists;
using zantest::listDir;
using zantest::readFile;
using zantest::TempDir;
using zantest::writeFile;

namespace {

// Uses lstat, so a symbolic link is reported as a link and not as the file it points at.
mode_t modeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return st.st_mode;
}


// Mixes names with and without "./", leaves the parents of b.bin without entries of their own, and
// puts a file into a folder stored as read-only, so the extractor has to cope with each of these.
std::string sampleArchive(bool gzip) {
  return PkaBuilder(gzip)
      .dir("./top", 0750, 1400000000)
      .file("./top/a.txt", "alpha", 0640, 1400000001)
      .file("top/deep/er/b.bin", std::string("b\0b", 3), 04755)
      .file(".meta/manifest.xml", "<manifest/>")
      .dir("ro", 0555)
      .file("ro/inside", "x", 0444)
      .pka();
}

void expectSampleExtracted(const std::string& target) {
  EXPECT_EQ(readFile(target + "/top/a.txt"), "alpha");
  EXPECT_EQ(readFile(target + "/top/deep/er/b.bin"), std::string("b\0b", 3));
  EXPECT_EQ(readFile(target + "/.meta/manifest.xml"), "<manifest/>");
  EXPECT_EQ(modeOf(target + "/top") & 07777, 0750u);
  EXPECT_EQ(modeOf(target + "/top/a.txt") & 07777, 0640u);
  EXPECT_EQ(modeOf(target + "/top/deep/er/b.bin") & 07777, 0755u) << "set-user-id must go";
  EXPECT_EQ(modeOf(target + "/ro") & 07777, 0755u) << "its owner must be able to empty it";
  EXPECT_EQ(readFile(target + "/ro/inside"), "x");
  struct stat st;
  ASSERT_EQ(stat((target + "/top/a.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, 1400000001);
  ASSERT_EQ(stat((target + "/top").c_str(), &st), 0);
  // Creating a.txt inside the folder changes the folder's time, so the archived time holds only if
  // it is set after the contents are in place.
  EXPECT_EQ(st.st_mtime, 1400000000);
}

}  // namespace

TEST(PkartExtract, FileAndStreamGiveTheSameTreeWithModesAndTimes) {
  for (bool gzip : {false, true}) {
    SCOPED_TRACE(gzip ? "gzip" : "plain");
    TempDir tmp;
    writeFile(tmp / "c.pka", sampleArchive(gzip));
    // The target and its missing parents are created; '\\' works as separator.
    ASSERT_TRUE(pkartExtractPka((tmp / "c.pka").c_str(), (tmp.path() + "\\x\\from-file").c_str()));
    expectSampleExtracted(tmp / "x/from-file");

    std::istringstream stream("leading bytes" + sampleArchive(gzip));
    // Skips the 13 characters of "leading bytes": extraction must begin at the stream's current
    // position, not at its start.
    stream.seekg(13);
    ASSERT_TRUE(pkartExtractPka(&stream, (tmp / "from-stream").c_str()));
    expectSampleExtracted(tmp / "from-stream");
  }
}

TEST(PkartExtract, EmptyArchiveCreatesTheTarget) {
  TempDir tmp;
  writeFile(tmp / "e.pka", PkaBuilder().pka());
  ASSERT_TRUE(pkartExtractPka((tmp / "e.pka").c_str(), (tmp / "t").c_str()));
  EXPECT_EQ(listDir(tmp / "t"), "");
}

TEST(PkartExtract, HostileMembersAreRefusedAndNothingLandsOutside) {
  // `build` adds the member to be refused, given a folder beside the target, and `reason` is a
  // piece of text that the error report must contain.
  struct Case {
    const char* what;
    void (*build)(PkaBuilder&, const std::string& outside);
    const char* reason;
  };
  const Case cases[] = {
      {"dot-dot", [](PkaBuilder& b, const std::string&) { b.file("a/../../x", "evil"); },
       "leaves the target"},
      {"absolute", [](PkaBuilder& b, const std::string& out) { b.file(out + "/abs", "evil"); },
       "absolute"},
      {"backslash", [](PkaBuilder& b, const std::string&) { b.file("..\\x", "evil"); },
       "backslash"},
      {"symlink then file through it",
       [](PkaBuilder& b, const std::string& out) {
         b.symlink("ln", out).file("ln/owned", "evil");
       },
       "symbolic link"},
      {"hard link",
       [](PkaBuilder& b, const std::string& out) { b.hardlink("h", out + "/victim"); },
       "hard link"},
      {"device", [](PkaBuilder& b, const std::string&) { b.device("dev"); }, "device"},
      {"fifo", [](PkaBuilder& b, const std::string&) { b.fifo("pipe"); }, "special"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir tmp;
    mkdir((tmp / "outside").c_str(), 0755);
    writeFile(tmp / "outside/victim", "safe");
    PkaBuilder builder;
    // An ordinary member comes first, so the final listing shows that what was extracted before
    // the refusal stays and nothing after it is added.
    builder.file("first", "ok");
    c.build(builder, tmp / "outside");
    writeFile(tmp / "h.pka", builder.pka());
    CapturedErrors errors;
    std::istringstream stream(readFile(tmp / "h.pka"));
    EXPECT_FALSE(pkartExtractPka((tmp / "h.pka").c_str(), (tmp / "target").c_str()));
    EXPECT_FALSE(pkartExtractPka(&stream, (tmp / "target2").c_str()));
    EXPECT_NE(errors.text_.find(c.reason), std::string::npos) << errors.text_;
    // A member that escaped to the parent folder would show up here as an additional name.
    EXPECT_EQ(listDir(tmp.path()), "h.pka outside target target2");
    EXPECT_EQ(listDir(tmp / "outside"), "victim");
    EXPECT_EQ(readFile(tmp / "outside/victim"), "safe");
    EXPECT_EQ(listDir(tmp / "target"), "first");
  }
}

TEST(PkartExtract, LinksAlreadyInTheTargetAreNeverFollowed) {
  TempDir tmp;
  mkdir((tmp / "outside").c_str(), 0755);
  writeFile(tmp / "outside/victim", "safe");
  mkdir((tmp / "target").c_str(), 0755);
  ASSERT_EQ(symlink((tmp / "outside").c_str(), (tmp / "target/sub").c_str()), 0);
  ASSERT_EQ(symlink((tmp / "outside/victim").c_str(), (tmp / "target/f").c_str()), 0);
  // This name shares its data with the victim, so writing into the existing file would change the
  // victim as well; the old name has to be removed first.
  ASSERT_EQ(link((tmp / "outside/victim").c_str(), (tmp / "target/hard").c_str()), 0);

  // A file over a stale link replaces the link, not what it points at.
  writeFile(tmp / "a.pka", PkaBuilder().file("f", "new").file("hard", "new2").pka());
  ASSERT_TRUE(pkartExtractPka((tmp / "a.pka").c_str(), (tmp / "target").c_str()));
  EXPECT_TRUE(S_ISREG(modeOf(tmp / "target/f")));
  EXPECT_EQ(readFile(tmp / "target/f"), "new");
  EXPECT_EQ(readFile(tmp / "target/hard"), "new2");
  EXPECT_EQ(readFile(tmp / "outside/victim"), "safe");

  // A directory that is a link refuses the member.
  CapturedErrors errors;
  // "sub" is the symbolic link made above, so following it would create the file in the outside
  // folder.
  writeFile(tmp / "b.pka", PkaBuilder().file("sub/owned", "evil").pka());
  EXPECT_FALSE(pkartExtractPka((tmp / "b.pka").c_str(), (tmp / "target").c_str()));
  EXPECT_EQ(listDir(tmp / "outside"), "victim");
  EXPECT_NE(errors.text_.find("not a directory"), std::string::npos) << errors.text_;
}

TEST(PkartExtract, TruncatedOrBlocklessArchivesFail) {
  PkaBuilder builder;
  // Member "a" takes a 512-byte header and 3000 bytes padded to 3072, 3584 in all, so "b" starts
  // at 512 * 7. A cut at 1000 bytes falls 488 bytes into the data of "a".
  builder.file("a", std::string(3000, 'a')).file("b", std::string(700, 'b'));
  const std::string body = builder.body();
  const std::string whole = body + pkatest::minimalDataBlock();
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The cut at a member boundary and the bare body hold only whole members, yet both must fail: an
  // archive counts as complete only with its trailing data block.
  const Case cases[] = {
      {"inside a member", whole.substr(0, 1000)},
      {"at a member boundary", whole.substr(0, 512 * 7)},
      {"after the body", body},
      {"inside the data block", whole.substr(0, whole.size() - 100)},
      {"empty", ""},
      {"not an archive", std::string(9000, 'z')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir tmp;
    writeFile(tmp / "t.pka", c.bytes);
    CapturedErrors errors;
    EXPECT_FALSE(pkartExtractPka((tmp / "t.pka").c_str(), (tmp / "target").c_str()));
    std::istringstream stream(c.bytes);
    EXPECT_FALSE(pkartExtractPka(&stream, (tmp / "target2").c_str()));
    EXPECT_FALSE(errors.text_.empty());
  }
}

TEST(PkartExtract, MissingArchiveAndBadArgumentsFail) {
  TempDir tmp;
  CapturedErrors errors;
  EXPECT_FALSE(pkartExtractPka((tmp / "none.pka").c_str(), (tmp / "t").c_str()));
  EXPECT_FALSE(pkartExtractPka(static_cast<std::istream*>(nullptr), (tmp / "t").c_str()));
  writeFile(tmp / "ok.pka", PkaBuilder().file("a", "a").pka());
  writeFile(tmp / "plainfile", "");
  EXPECT_FALSE(pkartExtractPka((tmp / "ok.pka").c_str(), (tmp / "plainfile").c_str()));
  EXPECT_FALSE(pkartExtractPka((tmp / "ok.pka").c_str(), ""));
  // The failures above that named this target must not have created it.
  EXPECT_FALSE(exists(tmp / "t"));
}

TEST(PkartExtract, StreamThatFailsToReadFails) {
  // The stream catches what underflow throws, sets badbit and, because of the exception mask
  // below, throws it again. The extractor therefore meets an exception in the middle of a read and
  // has to turn it into a false result.
  struct FailingBuf : std::streambuf {
    int_type underflow() override { throw std::runtime_error("device gone"); }
  } buf;
  std::istream stream(&buf);
  stream.exceptions(std::ios::badbit);
  TempDir tmp;
  CapturedErrors errors;
  EXPECT_FALSE(pkartExtractPka(&stream, (tmp / "t").c_str()));
}

TEST(PkartExtract, ModesLetTheOwnerEmptyEveryFolderAndNobodyElseWrite) {
  // `member` is the mode stored in the archive and `kept` the one expected on disk. Group and
  // others lose write, and the owner gains read and write, plus search on folders: 0000 becomes
  // 0700 for a folder and 0600 for a file. The sticky bit stays on a folder (01777 gives 01755),
  // while set-id bits go from a file (06777 gives 0755).
  struct Case {
    const char* name;
    bool folder;
    mode_t member;
    mode_t kept;
  };
  const Case cases[] = {
      {"closed", true, 0000, 0700},     {"readonly", true, 0555, 0755},
      {"open", true, 0777, 0755},       {"sticky", true, 01777, 01755},
      {"groupdir", true, 0770, 0750},   {"plain.txt", false, 0644, 0644},
      {"none.txt", false, 0000, 0600},  {"ro.txt", false, 0444, 0644},
      {"world.txt", false, 0666, 0644}, {"setid", false, 06777, 0755},
  };
  PkaBuilder builder;
  // Neither parent has an entry in the archive, so their modes come from the extractor and the
  // umask alone.
  builder.file("implied/folders/f", "f");
  for (const Case& c : cases) {
    if (c.folder) {
      builder.dir(c.name, c.member);
      // The folder's entry comes before its content, so even the one stored as 0000 must accept a
      // file afterwards. The file's own 0000 becomes readable by its owner, which the read at the
      // end relies on.
      builder.file(std::string(c.name) + "/inside", "in", 0000);
    } else {
      builder.file(c.name, "data", c.member);
    }
  }
  const std::string archive = builder.pka();
  // With no umask bit in the way the mode is given at creation; otherwise it
  // is set after.  Folders made on the way stay open to their owner even
  // when the umask takes the owner's bits.
  for (mode_t mask : {0000, 0077, 0277}) {
    SCOPED_TRACE(mask);
    TempDir tmp;
    writeFile(tmp / "m.pka", archive);
    // The umask belongs to the whole process, so it is put back before the assertion, which may
    // leave the test early.
    const mode_t umaskBefore = ::umask(mask);
    const bool extracted = pkartExtractPka((tmp / "m.pka").c_str(), (tmp / "out").c_str());
    ::umask(umaskBefore);
    ASSERT_TRUE(extracted);
    // For mask 0277, 0755 leaves 0500 and the owner's bits bring it to 0700; mask 0077 also gives
    // 0700, and mask 0 gives 0755.
    EXPECT_EQ(modeOf(tmp / "out/implied") & 07777, (0755u & ~mask) | 0700) << "at most 0755";
    EXPECT_EQ(modeOf(tmp / "out/implied/folders") & 07777, (0755u & ~mask) | 0700);
    EXPECT_EQ(modeOf(tmp / "out") & 0700, 0700u);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // Members with an entry of their own get the same mode under each of the masks.
      EXPECT_EQ(modeOf(tmp / "out/" + c.name) & 07777, c.kept);
      if (c.folder) {
        EXPECT_EQ(readFile(tmp / "out/" + c.name + "/inside"), "in");
      }
    }
  }
}

// A default access list on the target stands in for the umask of what is
// created below it; the kept modes still hold.
TEST(PkartExtract, ADefaultAccessListOnTheTargetTakesNoBitAway) {
  TempDir tmp;
  mkdir((tmp / "out").c_str(), 0755);
  // Version 2; owner read and write, group read, other nothing.
  const std::uint32_t acl[] = {2, 0x00060001u, 0xffffffffu, 0x00040004u, 0xffffffffu,
                               0x00000020u, 0xffffffffu};
  // Not every file system supports access lists, so a refusal skips the test and does not fail it.
  if (::setxattr((tmp / "out").c_str(), "system.posix_acl_default", acl, sizeof acl, 0) != 0) {
    GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
  }
  writeFile(tmp / "a.pka", PkaBuilder().file("f", "data", 0644).file("x", "run", 0755).pka());
  ASSERT_TRUE(pkartExtractPka((tmp / "a.pka").c_str(), (tmp / "out").c_str()));
  // Under this list, creation alone would leave both files at 0640, since the group keeps only
  // read and others nothing. The expected modes therefore need a change of mode after creation.
  EXPECT_EQ(modeOf(tmp / "out/f") & 07777, 0644u);
  EXPECT_EQ(modeOf(tmp / "out/x") & 07777, 0755u);
  EXPECT_EQ(readFile(tmp / "out/x"), "run");
}
