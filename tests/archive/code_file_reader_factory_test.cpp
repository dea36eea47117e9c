#include "archive/code_file_reader_factory.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "archive/code_file_reader_kinds.h"
#include "support/temp_dir.h"

namespace {

int openDescriptors() {
  int n = 0;
  if (DIR* d = ::opendir("/proc/self/fd")) {
    while (::readdir(d)) ++n;
    ::closedir(d);
  }
  return n;
}

class Reverse : public PKATransform {
 public:
  bool apply(const PKAByteArray& in, PKAByteArray& out, PKAReadInfo&) override {
    unsigned char* o = out.allocate(in.size());
    for (std::uint64_t i = 0; i < in.size(); ++i) o[i] = in.data()[in.size() - 1 - i];
    return true;
  }
  bool acceptsEmptyInput() const override { return false; }
  bool acceptsEmptyOutput() const override { return false; }
  const char* name() const override { return "reverse"; }
};

std::string loaded(PKAFileReader* reader) {
  const PKAByteArray* bytes = reader->load();
  return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

}  // namespace

TEST(PKAFileReaderFactory, MakesTheReaderForTheEntrysKind) {
  zantest::TempDir dir;
  zantest::writeFile(dir / "a.q", "plain");
  zantest::writeFile(dir / "b.rev", "abc");
  const std::vector<std::string> reversed{".rev"};
  PKAFileReaderFactory factory;
  factory.addTransform(&reversed, std::make_unique<Reverse>());

  const std::string a = dir.sys("a.q"), b = dir.sys("b.rev"), sub = dir.sys();
  ASSERT_TRUE(factory.open(a.c_str()));
  PKAFileReader* reader = factory.makeReader();
  ASSERT_NE(dynamic_cast<PKAFileReaderWithoutTransform*>(reader), nullptr);
  EXPECT_EQ(loaded(reader), "plain");

  ASSERT_TRUE(factory.open(b.c_str()));
  reader = factory.makeReader();
  EXPECT_STREQ(reader->transformName(), "reverse");
  EXPECT_EQ(loaded(reader), "cba");

  ASSERT_TRUE(factory.open(sub.c_str()));
  EXPECT_TRUE(factory.isDirectory());
  reader = factory.makeReader();
  ASSERT_NE(dynamic_cast<PKADirectoryReader*>(reader), nullptr);
  EXPECT_EQ(reader->load()->size(), 0u);
}

TEST(PKAFileReaderFactory, EachOpenClosesTheEntryBefore) {
  zantest::TempDir dir;
  zantest::writeFile(dir / "one", "1");
  zantest::writeFile(dir / "two", "2");
  const std::string one = dir.sys("one"), two = dir.sys("two");
  PKAFileReaderFactory factory;
  const int before = openDescriptors();
  ASSERT_TRUE(factory.open(one.c_str()));
  EXPECT_EQ(openDescriptors(), before + 1);
  ASSERT_TRUE(factory.open(two.c_str()));
  EXPECT_EQ(openDescriptors(), before + 1);
  EXPECT_EQ(loaded(factory.makeReader()), "2");
  factory.close();
  EXPECT_EQ(openDescriptors(), before);
}

TEST(PKAFileReaderFactory, EntriesThatCannotBeOpened) {
  zantest::TempDir dir;
  const std::string missing = dir.sys("missing.q");
  PKAFileReaderFactory factory;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(factory.open(missing.c_str()));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(factory.makeReader(), nullptr);

  // A fifo would block the open until a writer came.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  const std::string pipe = dir.sys("pipe");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(factory.open(pipe.c_str()));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nCOULD NOT OPEN FILE: " + pipe + "!\n");
}
