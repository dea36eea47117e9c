// Members stored whole in an uncompressed archive file go from file to file
// in the kernel; whatever stops such a copy, the member is read instead and
// the tree is the same.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "pkart/extract.h"
#include "pkart/range_copy.h"
#include "pkart/target_tree.h"
#include "platform/pkart/captured_errors.h"
#include "platform/pkart/pka_builder.h"
#include "support/temp_dir.h"

using pkatest::CapturedErrors;
using pkatest::PkaBuilder;
using zantest::readFile;
using zantest::TempDir;
using zantest::writeFile;

namespace {

struct Member {
  std::string name;
  std::string content;
  mode_t mode;
  time_t mtime;
};

std::string noise(std::size_t size, std::uint32_t seed) {
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    seed = seed * 1664525u + 1013904223u;
    c = static_cast<char>(seed >> 24);
  }
  return bytes;
}

// Sizes around the reader's block and chunk sizes, an empty one among them;
// a name that needs an extended header before its own.
std::vector<Member> members() {
  return {
      {"empty", "", 0644, 1400000000},
      {"a/" + std::string(150, 'n') + ".txt", noise(1000, 6), 0644, 1400000006},
      {"a/small.sh", "#!/bin/sh\n", 0755, 1400000001},
      {"a/one-block", noise(512, 1), 0640, 1400000002},
      {"a/b/across-chunks.bin", noise(300 * 1024 + 7, 2), 0600, 1400000003},
      {"a/b/large.bin", noise(3 << 20, 3), 0444, 1400000004},
      {"last", "z", 0644, 1400000005},
  };
}

std::string archiveOf(const std::vector<Member>& list, bool gzip) {
  PkaBuilder builder(gzip);
  for (const Member& m : list) builder.file(m.name, m.content, m.mode, m.mtime);
  return builder.pka();
}

void expectExtracted(const std::string& target, const std::vector<Member>& list) {
  for (const Member& m : list) {
    SCOPED_TRACE(m.name);
    struct stat st {};
    ASSERT_EQ(::lstat((target + "/" + m.name).c_str(), &st), 0);
    EXPECT_TRUE(readFile(target + "/" + m.name) == m.content) << "the bytes differ";
    EXPECT_EQ(st.st_mode & 07777, pkartKeptFileMode(m.mode));
    EXPECT_EQ(st.st_mtime, m.mtime);
  }
}

// Puts real copies back however a test ends.
struct CopyFault {
  CopyFault(int error, long long limit) { pkartSetCopyFault(error, limit); }
  ~CopyFault() { pkartSetCopyFault(0, -1); }
};


}  // namespace

TEST(PkartStoredCopy, EveryRoadGivesTheSameBytesModesAndTimes) {
  struct Road {
    const char* what;
    bool gzip;
    int error;
    long long limit;
    long copied;  // members that must have gone through the kernel copy
  };
  const std::vector<Member> list = members();
  const long all = static_cast<long>(list.size());
  const Road roads[] = {
      {"copied in the kernel", false, 0, -1, all},
      // The empty member comes first: it has nothing to copy.
      {"file systems that cannot copy", false, EXDEV, -1, 1},
      {"copies not supported", false, EOPNOTSUPP, -1, 1},
      {"copies that stop short", false, 0, 100, 3},  // those of at most 100 bytes
      {"compressed, so read", true, 0, -1, 0},
  };
  std::uint64_t bytes = 0;
  for (const Member& m : list) bytes += m.content.size();
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    TempDir tmp;
    writeFile(tmp / "c.pka", archiveOf(list, road.gzip));
    const long before = pkartCopiedRanges();
    pkartExtraction done;
    {
      CopyFault fault(road.error, road.limit);
      ASSERT_TRUE(pkartExtractPka((tmp / "c.pka").c_str(), (tmp / "out").c_str(), &done));
    }
    EXPECT_EQ(pkartCopiedRanges() - before, road.copied);
    EXPECT_EQ(done.fileBytes, bytes);
    expectExtracted(tmp / "out", list);
  }
}

TEST(PkartStoredCopy, AFullFileSystemDuringACopySaysSo) {
  TempDir tmp;
  writeFile(tmp / "c.pka", archiveOf(members(), false));
  CapturedErrors errors;
  CopyFault fault(ENOSPC, -1);
  EXPECT_FALSE(pkartExtractPka((tmp / "c.pka").c_str(), (tmp / "out").c_str()));
  EXPECT_NE(errors.text_.find(".txt': the file system is full"), std::string::npos)
      << errors.text_;
}

// A sparse member's stored bytes are not its contents: it is read, holes
// and all, while the members around it are still copied.
TEST(PkartStoredCopy, SparseMembersAreReadWithTheirHoles) {
  const std::string head = noise(4096, 4), middle = noise(8192, 5);
  std::string expected(100000, '\0');
  expected.replace(0, head.size(), head);
  expected.replace(40960, middle.size(), middle);
  PkaBuilder builder;
  builder.file("before", "b").sparseFile("holes", 100000, {{0, head}, {40960, middle}}).file("after", "a");
  TempDir tmp;
  writeFile(tmp / "s.pka", builder.pka());
  const long before = pkartCopiedRanges();
  ASSERT_TRUE(pkartExtractPka((tmp / "s.pka").c_str(), (tmp / "out").c_str()));
  EXPECT_EQ(pkartCopiedRanges() - before, 2);
  const std::string holes = readFile(tmp / "out/holes");
  EXPECT_EQ(holes.size(), expected.size());
  EXPECT_TRUE(holes == expected);
  EXPECT_EQ(readFile(tmp / "out/before"), "b");
  EXPECT_EQ(readFile(tmp / "out/after"), "a");
}
