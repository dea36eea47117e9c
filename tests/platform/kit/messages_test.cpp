#include "kit/messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A facility of its own, so these tables never meet the library's catalogue.
constexpr uint32_t kFacility = 0x7A;
constexpr uint32_t kGreet = 0x7A0001, kCopy = 0x7A0002, kPlain = 0x7A0003, kEmpty = 0x7A0004,
                   kWide = 0x7A0005;

const uint32_t ids[] = {kGreet, kCopy, kPlain, kEmpty, kWide};
const char* const keys[] = {"GREET", "COPY", "PLAIN", "EMPTY", "WIDE"};
const char* const texts[] = {"Hello %s, you are %d.", "Copied %d of %lu bytes to '%s'",
                             "No arguments", "", "[%5.2f|%-4s|%c|%x]"};
const ktMessageTable table = {5, kFacility, ids, keys, texts, ""};

// The language table leaves kWide out, which must fall back to English.
const uint32_t langIds[] = {kGreet, kCopy, kPlain, kEmpty};
const char* const langTexts[] = {"%2 years: %1 (100%%)", "'%3' <- %1/%2", "Nothing", ""};
const uint32_t langFacility = kFacility, langCount = 4;
const uint32_t* const langIdArray = langIds;
const char* const* const langTextArray = langTexts;
const ktLanguageTable language = {&langFacility, &langIdArray, &langTextArray, &langCount};

class KitMessages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(kt_mem_add_primary_message_table(ktGetMemoryContext(), &table), 0);
    ASSERT_EQ(kt_mem_add_language(ktGetMemoryContext(), "xx", &language), 0);
  }
  void TearDown() override { ktSetMessageLanguage(ktGetMessageContext(), "en"); }

  static std::string format(uint32_t id, int* result, ...) {
    char buffer[256];
    va_list args;
    va_start(args, result);
    *result = kt_vsprintm(ktGetMessageContext(), buffer, sizeof buffer, id, args);
    va_end(args);
    return buffer;
  }
};

TEST_F(KitMessages, FormatsPrimaryTextsAndReportsTheirLength) {
  int n = 0;
  EXPECT_EQ(format(kGreet, &n, "Ann", 41), "Hello Ann, you are 41.");
  EXPECT_EQ(n, 22);
  EXPECT_EQ(format(kPlain, &n), "No arguments");
  EXPECT_EQ(format(kEmpty, &n), "");
  EXPECT_EQ(n, 0);
  EXPECT_STREQ(kt_get_message(ktGetMessageContext(), kCopy), "Copied %d of %lu bytes to '%s'");
}

TEST_F(KitMessages, UnknownIdsFailAndEmptyTheBuffer) {
  char buffer[8] = "garbage";
  EXPECT_EQ(kt_sprintm(ktGetMessageContext(), buffer, sizeof buffer, 0x7A0099), -1);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(kt_sprintm(ktGetMessageContext(), buffer, sizeof buffer, 0x7B0001), -1);
  EXPECT_EQ(kt_get_message(ktGetMessageContext(), 0x7A0099), nullptr);
}

TEST_F(KitMessages, CutsAtTheBufferButReturnsTheWholeLength) {
  char buffer[10];
  int n = kt_sprintm(ktGetMessageContext(), buffer, sizeof buffer, kGreet, "Bartholomew", 7);
  EXPECT_EQ(n, 29);
  EXPECT_STREQ(buffer, "Hello Bar");
}

TEST_F(KitMessages, PositionalPlaceholdersTakeTheEnglishConversions) {
  ktSetMessageLanguage(ktGetMessageContext(), "xx");
  int n = 0;
  EXPECT_EQ(format(kGreet, &n, "Ann", 41), "41 years: Ann (100%)");
  EXPECT_EQ(n, 20);
  EXPECT_EQ(format(kCopy, &n, 3, 9ul, "C:\\x"), "'C:\\x' <- 3/9");
  EXPECT_STREQ(kt_get_message(ktGetMessageContext(), kPlain), "Nothing");
  // Missing from the language: the English text, formatted as printf would.
  EXPECT_EQ(format(kWide, &n, 3.14159, "ab", 'z', 255u), "[ 3.14|ab  |z|ff]");
}

const uint32_t badIds[] = {kGreet};
const char* const badTexts[] = {"%3 is not there"};
const uint32_t badCount = 1;
const uint32_t* const badIdArray = badIds;
const char* const* const badTextArray = badTexts;
const ktLanguageTable bad = {&langFacility, &badIdArray, &badTextArray, &badCount};

TEST_F(KitMessages, PlaceholderBeyondTheArgumentsFails) {
  ASSERT_EQ(kt_mem_add_language(ktGetMemoryContext(), "bad", &bad), 0);
  ktSetMessageLanguage(ktGetMessageContext(), "bad");
  int n = 0;
  format(kGreet, &n, "Ann", 1);
  EXPECT_EQ(n, -1);
}

TEST_F(KitMessages, RefusesInconsistentTablesAndCountsTheRest) {
  int tables = kt_mem_message_table_count(ktGetMemoryContext());
  ktMessageTable broken = {2, 0x7C, nullptr, keys, texts, ""};
  EXPECT_EQ(kt_mem_add_primary_message_table(ktGetMemoryContext(), &broken), -1);
  EXPECT_EQ(kt_mem_add_primary_message_table(nullptr, &table), -1);
  EXPECT_EQ(kt_mem_add_language(ktGetMemoryContext(), "", &language), -1);
  EXPECT_EQ(kt_mem_message_table_count(ktGetMemoryContext()), tables);
  EXPECT_EQ(kt_mem_language_table_count(ktGetMemoryContext(), "xx"), 1);
  EXPECT_EQ(kt_mem_language_table_count(ktGetMemoryContext(), "zz"), 0);
}

TEST_F(KitMessages, CountsEveryFormatting) {
  long before = kt_message_format_count();
  int n = 0;
  format(kPlain, &n);
  format(kGreet, &n, "x", 1);
  format(0x7A0099, &n);  // unknown: nothing formatted
  EXPECT_EQ(kt_message_format_count(), before + 2);
}

}  // namespace
