#include "array/char_buffer.h"

#include <gtest/gtest.h>

#include <string>

#include "core/pool_probe.h"
#include "support/last_error_text.h"
#include "zanqob/last_error.h"

namespace {

using zantest::takeLastError;

char_buffer* made(const char* text) {
  char_buffer* b = nullptr;
  EXPECT_EQ(zanCreateCharBuffer(&b, text), 0);
  return b;
}

// A host's own buffer whose text cannot be had.
class NoTextBuffer : public char_buffer {
 public:
  int addref() override { return 2; }
  int release() override { return 1; }
  size_t size() override { return 0; }
  const char* get_buffer() override {
    zancppSetLastError("host buffer failed");
    return nullptr;
  }
  int set_buffer(const char*) override { return -1; }
  int compare_to(char_buffer*) override { return -1; }
};

int sign(int v) { return (v > 0) - (v < 0); }

TEST(CharBuffer, Contents) {
  takeLastError();  // a test run before this one in the same process may have left one
  long before = livePoolBlocks(sizeof(CharBuffer));
  struct Case {
    const char* text;
    const char* replacement;
    size_t size;
    const char* read;
  } cases[] = {
      {nullptr, nullptr, 0, ""},  {"", nullptr, 0, ""},
      {"abc", nullptr, 0, ""},    {nullptr, "set later", 9, "set later"},
      {"caf\xC3\xA9", "", 0, ""},
  };
  for (const Case& c : cases) {
    char_buffer* b = made(c.text);
    ASSERT_TRUE(b);
    size_t initial = c.text ? std::string(c.text).size() : 0;
    EXPECT_EQ(char_buffer_size(b), initial);
    EXPECT_STREQ(char_buffer_get_buffer(b), c.text ? c.text : "");
    EXPECT_EQ(char_buffer_set_buffer(b, c.replacement), 0);
    EXPECT_EQ(char_buffer_size(b), c.size);
    EXPECT_STREQ(char_buffer_get_buffer(b), c.read);
    EXPECT_EQ(ref_count_obj_addref(b), 2);
    EXPECT_EQ(ref_count_obj_release(b), 1);
    EXPECT_EQ(ref_count_obj_release(b), 0);
  }
  EXPECT_EQ(livePoolBlocks(sizeof(CharBuffer)), before);
  EXPECT_EQ(takeLastError(), "<none>");
}

TEST(CharBuffer, CompareTo) {
  struct Case {
    const char* mine;
    const char* theirs;
    int sign;
  } cases[] = {
      {"abc", "abd", -1}, {"abc", "abc", 0}, {"abcd", "abc", 1},
      {"", "a", -1},      {"", "", 0},       {"\xE9", "z", 1},  // bytes compare unsigned
  };
  for (const Case& c : cases) {
    char_buffer* a = made(c.mine);
    char_buffer* b = made(c.theirs);
    EXPECT_EQ(sign(char_buffer_compare_to(a, b)), c.sign) << c.mine << " / " << c.theirs;
    EXPECT_EQ(sign(char_buffer_compare_to(b, a)), -c.sign) << c.theirs << " / " << c.mine;
    ref_count_obj_release(a);
    ref_count_obj_release(b);
  }
}

TEST(CharBuffer, CompareToWithoutAnOtherText) {
  char_buffer* a = made("abc");
  zancppSetLastError("earlier");
  EXPECT_EQ(char_buffer_compare_to(a, nullptr), -1);
  EXPECT_EQ(takeLastError(), "earlier");  // left alone

  NoTextBuffer host;
  EXPECT_EQ(char_buffer_compare_to(a, &host), -1);
  EXPECT_EQ(takeLastError(), "host buffer failed");  // the other's failure stands
  ref_count_obj_release(a);
}

TEST(CharBuffer, CreationRefusesANullOutput) {
  EXPECT_EQ(zanCreateCharBuffer(nullptr, "x"), -1);
  EXPECT_EQ(takeLastError(), "Invalid input");
}

}  // namespace
