#include "archive/stream_handle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_dir.h"

using zantest::TempDir;
using zantest::writeFile;

namespace {

std::string rest(zanStreamHandle handle) {
  std::shared_ptr<std::istream> stream = zanStreamOfHandle(handle);
  return std::string(std::istreambuf_iterator<char>(*stream), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(StreamHandle, MemoryStreamsReadTheCallersBytesInPlace) {
  char one = 'x';
  EXPECT_EQ(zanGetStreamFromArraySrc(nullptr, 5), nullptr);
  EXPECT_EQ(zanGetStreamFromArraySrc(&one, 0), nullptr);
  EXPECT_EQ(zanGetStreamFromArraySrc(&one, -1), nullptr);
  zanStreamHandle h = zanGetStreamFromArraySrc(&one, 1);
  ASSERT_NE(h, nullptr);
  one = 'y';  // not copied
  EXPECT_EQ(rest(h), "y");
  zanDestroyStream(h);
  zanDestroyStream(nullptr);
}

TEST(StreamHandle, TheStreamOutlivesItsHandle) {
  const char bytes[] = "abc";
  zanStreamHandle h = zanGetStreamFromArraySrc(bytes, 3);
  std::shared_ptr<std::istream> stream = zanStreamOfHandle(h);
  zanDestroyStream(h);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*stream), {}), "abc");
  EXPECT_EQ(zanStreamOfHandle(nullptr), nullptr);
}

TEST(StreamHandle, EmbeddedStreamStandsAtTheArchivesFirstByte) {
  TempDir tmp;
  writeFile(tmp / "module", "HOST-BYTES" "ARCHIVE");
  struct Case {
    std::int32_t size;
    const char* expected;  // null: no handle
  };
  const Case cases[] = {{7, "ARCHIVE"}, {17, "HOST-BYTESARCHIVE"}, {1, "E"},
                        {18, nullptr},  {0, nullptr},          {-7, nullptr},
                        {INT32_MAX, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    zanStreamHandle h = zanGetEmbeddedPkaStream((tmp / "module").c_str(), c.size);
    if (!c.expected) {
      EXPECT_EQ(h, nullptr);
      continue;
    }
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(rest(h), c.expected);
    zanDestroyStream(h);
  }
  EXPECT_EQ(zanGetEmbeddedPkaStream((tmp / "missing").c_str(), 1), nullptr);
  EXPECT_EQ(zanGetEmbeddedPkaStream(tmp.path().c_str(), 1), nullptr);
}

TEST(StreamHandle, EmbeddedStreamDefaultsToTheModuleHoldingTheLibrary) {
  // The tests link the library statically, so its module is this program.
  std::ifstream self("/proc/self/exe", std::ios::binary);
  std::string image(std::istreambuf_iterator<char>(self), {});
  ASSERT_GT(image.size(), 16u);
  zanStreamHandle h = zanGetEmbeddedPkaStream(nullptr, 16);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(rest(h), image.substr(image.size() - 16));
  zanDestroyStream(h);
}
