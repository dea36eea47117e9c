#include "packer/data_block_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "packer/packer_error.h"

namespace {

std::int32_t intAt(const std::string& block, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(block[at + i]);
  return static_cast<std::int32_t>(v);
}

std::string textAt(const std::string& block, std::size_t at, std::size_t width) {
  return std::string(block.c_str() + at, strnlen(block.c_str() + at, width));
}

// A message read back the way an archive's reader takes it: up to the next
// message's offset (or 8188), then up to its first NUL.
std::string message(const std::string& block, std::int32_t from, std::int32_t to) {
  if (from == 0) return "";
  return textAt(block, static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

}  // namespace

TEST(DataBlockWriter, LaysOutEveryFieldWhereTheReaderLooks) {
  struct Case {
    const char* start;
    const char* complete;
  };
  const Case cases[] = {{"", ""}, {"Starting up", ""}, {"", "All done"}, {"Go", "Done"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + "|" + c.complete);
    std::string block = zanpack::makeDataBlock({"app_0123456789abcdef0123456789ABCDEF", c.start, c.complete});
    ASSERT_EQ(block.size(), 8192u);
    EXPECT_EQ(intAt(block, 0), 8192);
    EXPECT_EQ(intAt(block, 8188), 8192);
    EXPECT_EQ(textAt(block, 4, 32), "1.0");
    EXPECT_EQ(textAt(block, 36, 4), "7");
    EXPECT_EQ(textAt(block, 40, 4), "13");
    EXPECT_EQ(textAt(block, 44, 128), "app_0123456789abcdef0123456789ABCDEF");
    std::int32_t start = intAt(block, 224), complete = intAt(block, 228);
    for (std::int32_t at : {start, complete}) {
      if (at) {
        EXPECT_TRUE(at >= 232 && at < 8188) << at;
      }
    }
    if (start && complete) {
      EXPECT_LT(complete, start);
    }
    EXPECT_EQ(message(block, start, 8188), c.start);
    EXPECT_EQ(message(block, complete, start ? start : 8188), c.complete);
  }
}

TEST(DataBlockWriter, RefusesTextsThatDoNotFit) {
  const std::string uuid = "app_0123456789abcdef0123456789abcdef";
  EXPECT_NO_THROW(zanpack::makeDataBlock({uuid, std::string(7955, 's'), ""}));
  EXPECT_THROW(zanpack::makeDataBlock({uuid, std::string(7956, 's'), ""}), zanpack::Error);
  EXPECT_THROW(zanpack::makeDataBlock({uuid, std::string(4000, 's'), std::string(3956, 'c')}),
               zanpack::Error);
  EXPECT_THROW(zanpack::makeDataBlock({std::string(128, 'u'), "", ""}), zanpack::Error);
}
