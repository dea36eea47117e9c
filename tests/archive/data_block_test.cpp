#include "archive/data_block.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

void putLittleEndian32(std::vector<unsigned char>& bytes, std::size_t at, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

void putText(std::vector<unsigned char>& bytes, std::size_t at, const std::string& text) {
  std::memcpy(bytes.data() + at, text.data(), text.size());
}

struct BlockSpec {
  std::int32_t size = 8192;            // N, written in the last four bytes
  std::int32_t recordedSize = 8192;    // the header's own size word
  std::int32_t startOffset = 6000;
  std::int32_t completeOffset = 300;
  std::string uuid = "5d6a1f0e-7b7c-4c0e-9a55-0123456789ab";
  std::size_t bytes = 0;               // bytes actually written; 0 = N, at least 8192
};

// An archive body of `bodySize` bytes followed by the block.
std::vector<unsigned char> archiveBytes(const BlockSpec& spec, std::size_t bodySize = 100) {
  const std::size_t n = spec.bytes      ? spec.bytes
                       : spec.size >= 8192 ? static_cast<std::size_t>(spec.size)
                                           : 8192;
  std::vector<unsigned char> block(n, 0);
  putLittleEndian32(block, 0, spec.recordedSize);
  putText(block, 4, "PKA-2.1");
  putText(block, 36, "7");
  putText(block, 40, "13");
  putText(block, 44, spec.uuid);
  putLittleEndian32(block, 224, spec.startOffset);
  putLittleEndian32(block, 228, spec.completeOffset);
  if (spec.completeOffset > 0 && spec.completeOffset < 8000) putText(block, spec.completeOffset, "Done.");
  if (spec.startOffset > 0 && spec.startOffset < 8000) putText(block, spec.startOffset, "Starting");
  putLittleEndian32(block, n - 4, spec.size);
  std::vector<unsigned char> file(bodySize, 'B');
  file.insert(file.end(), block.begin(), block.end());
  return file;
}

class DataBlockTest : public ::testing::Test {
 protected:
  void SetUp() override { unsetenv("PKAX_VERBOSE"); }

  std::string write(const std::vector<unsigned char>& bytes, const std::string& name = "c.pka") {
    std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
  }

  zantest::TempDir tmp_;
  const std::string dir_ = tmp_.path();
};

bool isEmpty(const zanPkaDataBlock& b) {
  return b.size == 0 && b.version.empty() && b.major.empty() && b.minor.empty() &&
         b.uuid.empty() && b.startMessage.empty() && b.completeMessage.empty();
}

}  // namespace

TEST_F(DataBlockTest, ReadsEveryFieldWithItsPadding) {
  BlockSpec spec;
  spec.recordedSize = 1234;  // shown as stored, never checked
  const zanPkaDataBlock b = zanReadPkaDataBlock(write(archiveBytes(spec)).c_str());
  EXPECT_EQ(b.size, 1234);
  EXPECT_EQ(b.version, std::string("PKA-2.1") + std::string(25, '\0'));
  EXPECT_EQ(b.major, std::string("7\0\0\0", 4));
  EXPECT_EQ(b.minor, std::string("13\0\0", 4));
  ASSERT_EQ(b.uuid.size(), 128u);
  EXPECT_EQ(zanPkaDataBlockUuid(b), spec.uuid);
  // The complete message ends where the start message begins, which runs to
  // offset 8188.
  EXPECT_EQ(b.completeMessage.size(), 6000u - 300u);
  EXPECT_EQ(b.completeMessage.substr(0, 6), std::string("Done.\0", 6));
  EXPECT_EQ(b.startMessage.size(), 8188u - 6000u);
  EXPECT_EQ(b.startMessage.substr(0, 9), std::string("Starting\0", 9));
}

TEST_F(DataBlockTest, OffsetZeroMeansNoMessage) {
  BlockSpec spec;
  spec.startOffset = 0;
  spec.completeOffset = 1000;
  zanPkaDataBlock b = zanReadPkaDataBlock(write(archiveBytes(spec)).c_str());
  EXPECT_EQ(b.startMessage, "");
  EXPECT_EQ(b.completeMessage.size(), 7188u);

  spec.completeOffset = 0;
  b = zanReadPkaDataBlock(write(archiveBytes(spec)).c_str());
  EXPECT_EQ(b.completeMessage, "");
  EXPECT_EQ(zanPkaDataBlockUuid(b), spec.uuid);
}

TEST_F(DataBlockTest, LargerBlockStillEndsItsMessagesAt8188) {
  BlockSpec spec;
  spec.size = spec.recordedSize = 9000;
  spec.startOffset = 0;
  zanPkaDataBlock b = zanReadPkaDataBlock(write(archiveBytes(spec, 0)).c_str());
  EXPECT_EQ(zanPkaDataBlockUuid(b), spec.uuid);
  EXPECT_EQ(b.completeMessage.size(), 8188u - 300u);
}

TEST_F(DataBlockTest, BadBlockIsNoBlock) {
  struct Case { const char* what; BlockSpec spec; std::size_t body; };
  auto with = [](auto change) {
    BlockSpec s;
    change(s);
    return s;
  };
  const Case cases[] = {
      {"smaller than 8192", with([](BlockSpec& s) { s.size = 8191; }), 100},
      {"larger than the file", with([](BlockSpec& s) { s.size = 8293; s.bytes = 8192; }), 100},
      {"negative size", with([](BlockSpec& s) { s.size = -8192; }), 100},
      {"start message in the header", with([](BlockSpec& s) { s.startOffset = 231; }), 100},
      {"start message past the area", with([](BlockSpec& s) { s.startOffset = 8189; }), 100},
      {"negative start offset", with([](BlockSpec& s) { s.startOffset = -1; }), 100},
      {"complete message in the header", with([](BlockSpec& s) { s.completeOffset = 4; }), 100},
      {"complete message after the start message",
       with([](BlockSpec& s) { s.completeOffset = 6001; }), 100},
      {"complete message past the area without a start message",
       with([](BlockSpec& s) { s.startOffset = 0; s.completeOffset = 9000; }), 100},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(isEmpty(zanReadPkaDataBlock(write(archiveBytes(c.spec, c.body)).c_str())))
        << c.what;
  }
  // The edges of the area are inside it.
  BlockSpec edges;
  edges.startOffset = 8188;
  edges.completeOffset = 232;
  zanPkaDataBlock b = zanReadPkaDataBlock(write(archiveBytes(edges)).c_str());
  EXPECT_EQ(b.startMessage, "");
  EXPECT_EQ(b.completeMessage.size(), 8188u - 232u);
}

TEST_F(DataBlockTest, UnreadableFilesGiveTheEmptyBlock) {
  EXPECT_TRUE(isEmpty(zanReadPkaDataBlock((dir_ + "/absent.pka").c_str())));
  EXPECT_TRUE(isEmpty(zanReadPkaDataBlock(dir_.c_str())));
  EXPECT_TRUE(isEmpty(zanReadPkaDataBlock(write({1, 2, 3}, "tiny.pka").c_str())));
  EXPECT_TRUE(isEmpty(zanReadPkaDataBlock(write({}, "empty.pka").c_str())));
  EXPECT_TRUE(isEmpty(zanReadPkaDataBlock(nullptr)));
}

TEST_F(DataBlockTest, BackslashPathsReachTheFile) {
  std::string path = write(archiveBytes(BlockSpec{}));
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  EXPECT_EQ(zanPkaDataBlockUuid(zanReadPkaDataBlock(path.c_str())), BlockSpec{}.uuid);
}

TEST_F(DataBlockTest, VerboseDumpWritesEveryFieldWhole) {
  BlockSpec spec;
  spec.startOffset = 8180;  // an 8-byte start message
  spec.completeOffset = 8170;
  const std::string path = write(archiveBytes(spec));

  testing::internal::CaptureStdout();
  zanReadPkaDataBlock(path.c_str());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "PKAX_VERBOSE unset";

  setenv("PKAX_VERBOSE", "", 1);
  testing::internal::CaptureStdout();
  zanReadPkaDataBlock(path.c_str());
  const std::string expected =
      "PKA_DataBlock:\n"
      "Data block size = 8192 bytes\n"
      "version str=PKA-2.1" + std::string(25, '\0') + "\n" +
      "QOB Major Version:7" + std::string(3, '\0') + "\n" +
      "QOB Minor Version:13" + std::string(2, '\0') + "\n" +
      "UUID:" + spec.uuid + std::string(128 - spec.uuid.size(), '\0') + "\n" +
      "Start message:" + std::string(8, '\0') + "\n" +
      "Complete message:" + std::string(10, '\0') + "\n";
  EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
}
