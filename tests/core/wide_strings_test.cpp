#include "zanqob/wide_string.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/allocator.h"

namespace {

class WideStrings : public ::testing::Test {
 protected:
  void SetUp() override {
    blocksBefore_ = ktLiveBlockCount();
    initializeWcsStackPointer(&record_);
    ASSERT_NE(record_, nullptr);
  }
  void TearDown() override {
    ktFailNthAllocation(0);
    deleteWcsStackPointer(record_);
    EXPECT_EQ(ktLiveBlockCount(), blocksBefore_) << "blocks leaked";
  }
  bool inlineInUse() const { return record_->buffer == record_->storage; }

  WcsStackPointer* record_ = nullptr;
  long blocksBefore_ = 0;
};

TEST_F(WideStrings, ConvertsIntoTheInlineStorageUpTo1023Units) {
  const std::string text(1023, 'a');
  EXPECT_EQ(plMbstowcs(record_, text.c_str()), 1023);
  EXPECT_TRUE(inlineInUse());
  EXPECT_EQ(record_->capacity, 1024);
  EXPECT_EQ(record_->buffer[1022], u'a');
  EXPECT_EQ(record_->buffer[1023], u'\0');
}

TEST_F(WideStrings, LongerTextMovesToAHeapBufferWithRoomForTheNul) {
  const std::string text(1024, 'b');
  EXPECT_EQ(plMbstowcs(record_, text.c_str()), 1024);
  EXPECT_FALSE(inlineInUse());
  EXPECT_EQ(record_->capacity, 1025);
  EXPECT_EQ(record_->buffer[1023], u'b');
  EXPECT_EQ(record_->buffer[1024], u'\0');
  // A still longer one replaces the heap buffer; the old one is freed.
  const long blocks = ktLiveBlockCount();
  EXPECT_EQ(plMbstowcs(record_, std::string(3000, 'c').c_str()), 3000);
  EXPECT_EQ(ktLiveBlockCount(), blocks);
  EXPECT_EQ(record_->capacity, 3001);
}

TEST_F(WideStrings, CountsCodeUnitsNotBytes) {
  // e-acute (2 bytes), euro (3 bytes), a face outside the BMP (4 bytes, 2 units).
  EXPECT_EQ(plMbstowcs(record_, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), 4);
  EXPECT_EQ(record_->buffer[0], u'\u00e9');
  EXPECT_EQ(record_->buffer[1], u'\u20ac');
  EXPECT_EQ(record_->buffer[2], char16_t(0xD83D));
  EXPECT_EQ(record_->buffer[3], char16_t(0xDE00));
  EXPECT_EQ(record_->buffer[4], u'\0');
  EXPECT_EQ(plMbstowcs(record_, ""), 0);
  EXPECT_EQ(record_->buffer[0], u'\0');
}

TEST_F(WideStrings, FailedGrowthLeavesANullBufferThatTheNextConversionReplaces) {
  ktFailNthAllocation(1);
  EXPECT_EQ(plMbstowcs(record_, std::string(2000, 'x').c_str()), -2);
  EXPECT_EQ(record_->buffer, nullptr);
  // Neither a short nor a long text may be written through the null buffer.
  EXPECT_EQ(plMbstowcs(record_, "abc"), 3);
  ASSERT_NE(record_->buffer, nullptr);
  EXPECT_EQ(std::u16string(record_->buffer), u"abc");
}

TEST_F(WideStrings, HeapBufferReleaseAndReinitialisation) {
  plMbstowcs(record_, std::string(1500, 'y').c_str());
  deleteWcsStackPointer_hPtr(record_);
  EXPECT_EQ(record_->buffer, nullptr);
  initializeWcsStackPointer(&record_);
  EXPECT_TRUE(inlineInUse());
  EXPECT_EQ(record_->capacity, 1024);
  // On the inline storage the release frees nothing.
  deleteWcsStackPointer_hPtr(record_);
  EXPECT_EQ(record_->buffer, nullptr);
}

TEST_F(WideStrings, NullArgumentsAreRefused) {
  EXPECT_EQ(plMbstowcs(nullptr, "a"), -1);
  EXPECT_EQ(plMbstowcs(record_, nullptr), -1);
  initializeWcsStackPointer(nullptr);
  deleteWcsStackPointer(nullptr);
  deleteWcsStackPointer_hPtr(nullptr);
}

TEST(WideStringForwards, ReachTheUtilityLibrary) {
  const char16_t text[] = u"h\u00e9llo";
  EXPECT_EQ(utf16_strlen_fcn(text), 5u);
  char16_t* copy = utf16_strdup_fcn(text);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::u16string(copy), text);
  ktFree(copy);
  char16_t dest[8];
  utf16_strncpy_fcn(dest, u"ab", 4);
  EXPECT_EQ(std::u16string(dest), u"ab");
  char out[16];
  size_t len = sizeof out;
  EXPECT_EQ(utf16_to_lcp_n_fcn(out, &len, text, 5), 0);
  EXPECT_EQ(std::string(out, len), "h\xC3\xA9llo");
}

}  // namespace
