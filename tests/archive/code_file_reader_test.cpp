#include "archive/code_file_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "archive/code_file_reader_kinds.h"
#include "archive/code_file_reader_transform.h"

namespace {

// A stream buffer whose end lies `extra` bytes beyond its data, as a file
// that shrank after it was measured.
class ShrunkBuffer : public std::streambuf {
 public:
  ShrunkBuffer(std::string data, std::streamoff extra) : data_(std::move(data)), extra_(extra) {
    setg(data_.data(), data_.data(), data_.data() + data_.size());
  }

 protected:
  pos_type seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode) override {
    const off_type size = static_cast<off_type>(data_.size());
    off_type base = 0;
    if (dir == std::ios::cur) base = beyond_ >= 0 ? beyond_ : gptr() - eback();
    if (dir == std::ios::end) base = size + extra_;
    const off_type target = base + off;
    if (target < 0) return pos_type(off_type(-1));
    beyond_ = target > size ? target : -1;
    setg(eback(), eback() + std::min(target, size), egptr());
    return pos_type(target);
  }
  pos_type seekpos(pos_type pos, std::ios::openmode which) override {
    return seekoff(off_type(pos), std::ios::beg, which);
  }

 private:
  std::string data_;
  std::streamoff extra_;
  off_type beyond_ = -1;
};

// A buffer that can be read but not positioned.
class UnseekableBuffer : public std::streambuf {
 public:
  explicit UnseekableBuffer(std::string data) : data_(std::move(data)) {
    setg(data_.data(), data_.data(), data_.data() + data_.size());
  }

 private:
  std::string data_;
};

std::string text(const PKAByteArray& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

TEST(PKAFileReader, LoadReadsTheWholeStreamAndPutsItBackWhereItStood) {
  std::istringstream stream("hello world");
  stream.seekg(6);
  PKAFileReaderWithoutTransform reader(&stream);
  EXPECT_TRUE(reader.hasMore());
  const PKAByteArray* content = reader.load();
  EXPECT_EQ(text(*content), "hello world");
  EXPECT_TRUE(reader.ok());
  EXPECT_EQ(stream.tellg(), 6);
  EXPECT_EQ(reader.streamStatus(), 0);
}

TEST(PKAFileReader, AnEntryShorterThanItsLengthGivesNoContentAndAnError) {
  ShrunkBuffer buffer("only this", 100);
  std::istream stream(&buffer);
  PKAFileReaderWithoutTransform reader(&stream);
  const PKAByteArray* content = reader.load();
  EXPECT_EQ(content->size(), 0u);
  EXPECT_EQ(content->data(), nullptr);
  EXPECT_EQ(reader.errorCode(), kPKAShortRead);
  EXPECT_FALSE(reader.ok());
}

TEST(PKAFileReader, AStreamThatCannotBeMeasuredGivesNoContentAndAnError) {
  UnseekableBuffer buffer("abc");
  std::istream stream(&buffer);
  PKAFileReaderWithoutTransform reader(&stream);
  EXPECT_EQ(reader.load()->size(), 0u);
  EXPECT_EQ(reader.errorCode(), kPKAShortRead);
}

TEST(PKAFileReader, ReadsDeliverChunksUntilTheEndOfTheStream) {
  std::istringstream stream("abcdefg");
  PKAFileReaderWithoutTransform reader(&stream);
  char chunk[4] = {};
  EXPECT_EQ(reader.read(chunk, 4), 4u);
  EXPECT_EQ(std::string(chunk, 4), "abcd");
  EXPECT_TRUE(reader.hasMore());
  EXPECT_EQ(reader.read(chunk, 4), 3u);
  EXPECT_EQ(std::string(chunk, 3), "efg");
  EXPECT_FALSE(reader.hasMore());
  EXPECT_EQ(reader.streamStatus(), kPKAStreamNotGood);
  EXPECT_EQ(reader.read(chunk, 4), 0u);
}

TEST(PKAFileReader, AFailedStreamWithoutEndOfFileFailsTheRead) {
  std::istringstream stream("abc");
  stream.setstate(std::ios::failbit);
  PKAFileReaderWithoutTransform reader(&stream);
  EXPECT_FALSE(reader.hasMore());
  char chunk[4];
  EXPECT_EQ(reader.read(chunk, 4), kPKAReadFailed);
  PKAFileReaderWithoutTransform noStream(nullptr);
  EXPECT_EQ(noStream.streamStatus(), kPKANoStream);
  EXPECT_EQ(noStream.read(chunk, 4), kPKAReadFailed);
}

TEST(PKAFileReader, DirectoryAndLinkReadersHaveNoContent) {
  PKADirectoryReader directory("C:\\comp\\dir");
  PKASymbolicLinkReader link("C:\\comp\\link");
  for (PKAFileReader* reader : {static_cast<PKAFileReader*>(&directory),
                                static_cast<PKAFileReader*>(&link)}) {
    char chunk[4];
    EXPECT_EQ(reader->load()->size(), 0u);
    EXPECT_EQ(reader->read(chunk, 4), 0u);
    EXPECT_TRUE(reader->ok());
    EXPECT_EQ(reader->streamStatus(), 0);
    EXPECT_STREQ(reader->transformName(), "");
  }
}

namespace {

// Upper-cases its input; can be told to fail a number of times, to give
// nothing, and to refuse empty input or output.
class UpperTransform : public PKATransform {
 public:
  int failuresLeft = 0;
  bool giveNothing = false;
  bool emptyInputOk = false;
  bool emptyOutputOk = false;
  int applied = 0;

  bool apply(const PKAByteArray& input, PKAByteArray& output, PKAReadInfo&) override {
    ++applied;
    if (failuresLeft > 0) {
      --failuresLeft;
      return false;
    }
    if (giveNothing) return true;
    unsigned char* out = output.allocate(input.size());
    for (std::uint64_t i = 0; i < input.size(); ++i)
      out[i] = static_cast<unsigned char>(std::toupper(input.data()[i]));
    return true;
  }
  bool acceptsEmptyInput() const override { return emptyInputOk; }
  bool acceptsEmptyOutput() const override { return emptyOutputOk; }
  const char* name() const override { return "upper"; }
};

}  // namespace

TEST(PKAFileReaderWithTransform, DeliversTheTransformedContentInChunks) {
  std::istringstream stream("abcde");
  UpperTransform transform;
  PKAFileReaderWithTransform reader(&stream, &transform);
  EXPECT_STREQ(reader.transformName(), "upper");
  char chunk[3] = {};
  EXPECT_EQ(reader.read(chunk, 3), 3u);
  EXPECT_EQ(std::string(chunk, 3), "ABC");
  EXPECT_TRUE(reader.hasMore());
  EXPECT_EQ(reader.read(chunk, 3), 2u);
  EXPECT_EQ(std::string(chunk, 2), "DE");
  EXPECT_FALSE(reader.hasMore());
  EXPECT_EQ(reader.read(chunk, 3), 0u);
  EXPECT_EQ(text(*reader.load()), "ABCDE");
  EXPECT_EQ(transform.applied, 1);  // transformed once, then served
}

TEST(PKAFileReaderWithTransform, AFailedTransformIsTriedAgainByTheNextCall) {
  std::istringstream stream("abc");
  UpperTransform transform;
  transform.failuresLeft = 1;
  PKAFileReaderWithTransform reader(&stream, &transform);
  EXPECT_EQ(reader.load()->size(), 0u);
  EXPECT_EQ(reader.errorCode(), kPKATransformFailed);
  char chunk[8];
  EXPECT_EQ(reader.read(chunk, 8), 3u);
  EXPECT_EQ(std::string(chunk, 3), "ABC");
  EXPECT_TRUE(reader.ok());
}

TEST(PKAFileReaderWithTransform, EmptyInputAndOutputFollowTheTransformsFlags) {
  struct Case {
    const char* content;
    bool giveNothing, emptyInputOk, emptyOutputOk;
    std::int32_t error;
  };
  const Case cases[] = {
      {"", false, false, false, kPKAEmptyInputRefused},
      {"", false, true, false, 0},
      {"abc", true, false, false, kPKATransformFailed},
      {"abc", true, false, true, 0},
  };
  for (const Case& c : cases) {
    std::istringstream stream(c.content);
    UpperTransform transform;
    transform.giveNothing = c.giveNothing;
    transform.emptyInputOk = c.emptyInputOk;
    transform.emptyOutputOk = c.emptyOutputOk;
    PKAFileReaderWithTransform reader(&stream, &transform);
    EXPECT_EQ(reader.load()->size(), 0u);
    EXPECT_EQ(reader.errorCode(), c.error) << "content '" << c.content << "'";
    char chunk[4];
    EXPECT_EQ(reader.read(chunk, 4), c.error == 0 ? 0u : kPKAReadFailed);
  }
}

TEST(PKAFileReaderWithTransform, AShortEntryIsNotTransformed) {
  ShrunkBuffer buffer("abc", 10);
  std::istream stream(&buffer);
  UpperTransform transform;
  transform.emptyInputOk = true;
  PKAFileReaderWithTransform reader(&stream, &transform);
  EXPECT_EQ(reader.load()->size(), 0u);
  EXPECT_EQ(reader.errorCode(), kPKAShortRead);
  EXPECT_EQ(transform.applied, 0);
}

TEST(PKATransformChain, FindsTheTransformOfALowerCasedExtension) {
  const std::vector<std::string> scripts{".q", ".qx"};
  const std::vector<std::string> alsoScripts{".q"};
  PKATransformChain chain;
  auto first = std::make_unique<UpperTransform>();
  PKATransform* firstPtr = first.get();
  chain.append(&scripts, std::move(first));
  chain.append(&alsoScripts, std::make_unique<UpperTransform>());
  EXPECT_EQ(chain.lookup("C:\\comp\\f.q"), firstPtr);
  EXPECT_EQ(chain.lookup("C:\\comp\\F.QX"), firstPtr);
  EXPECT_EQ(chain.lookup("C:\\comp\\f.qz"), nullptr);
  EXPECT_EQ(chain.lookup("C:\\comp\\makefile"), nullptr);
  EXPECT_EQ(chain.lookup("C:\\comp.q\\makefile"), nullptr);  // the last '.' of the whole path
  EXPECT_EQ(chain.lookup(nullptr), nullptr);
}
