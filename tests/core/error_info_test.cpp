#include "core/error_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "pool_probe.h"
#include "zanqob/error_info.h"
#include "zanqob/last_error.h"

namespace {

TEST(ErrorInfo, CountsReferencesAndGoesBackToThePoolAtZero) {
  long before = liveRecords();
  ErrorInfo* r = ErrorInfo::create("boom");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(liveRecords(), before + 1);
  EXPECT_EQ(ref_count_obj_addref(r), 2);
  EXPECT_EQ(ref_count_obj_release(r), 1);
  EXPECT_EQ(liveRecords(), before + 1);
  EXPECT_EQ(ref_count_obj_release(r), 0);
  EXPECT_EQ(liveRecords(), before);
}

TEST(ErrorInfo, MessageIsNullOnlyWhenEmpty) {
  struct Case {
    const char* given;
    const char* message;  // nullptr: get_message gives null
  } cases[] = {{"text", "text"}, {nullptr, "Unspecified error"}, {"", nullptr}};
  for (const Case& c : cases) {
    ErrorInfo* r = ErrorInfo::create(c.given);
    ASSERT_NE(r, nullptr);
    if (c.message)
      EXPECT_STREQ(error_info_get_message(r), c.message);
    else
      EXPECT_EQ(error_info_get_message(r), nullptr);
    ref_count_obj_release(r);
  }
}

TEST(ErrorInfo, KeepsItsOwnCopyOfTheFrames) {
  char a[] = "frame a";
  char b[] = "frame b";
  char* frames[] = {a, b};
  ErrorInfo* r = ErrorInfo::create("m", frames, 2);
  ASSERT_NE(r, nullptr);
  std::strcpy(a, "changed");
  char** got = nullptr;
  ASSERT_EQ(error_info_get_stack_trace(r, &got), 2);
  ASSERT_NE(got, nullptr);
  EXPECT_NE(got, frames);
  EXPECT_STREQ(got[0], "frame a");
  EXPECT_STREQ(got[1], "frame b");
  ref_count_obj_release(r);
}

TEST(ErrorInfo, NoFramesMeansNoStackTrace) {
  char* frames[] = {nullptr};
  for (int count : {0, -3}) {
    ErrorInfo* r = ErrorInfo::create("m", frames, count);
    char** got = frames;
    EXPECT_EQ(error_info_get_stack_trace(r, &got), -1);
    EXPECT_EQ(got, nullptr);
    ref_count_obj_release(r);
  }
}

// A stand-in object that records which operation a forwarder reached, so a
// forwarder wired to the wrong operation shows.
class Recorder : public error_info {
 public:
  std::string ran;
  bool fail = false;
  int addref() override { return note("addref", 11); }
  int release() override { return note("release", 12); }
  const char* get_message() override {
    note("get_message", 0);
    return "recorded";
  }
  int get_stack_trace(char*** frames) override {
    *frames = nullptr;
    return note("get_stack_trace", 14);
  }

 private:
  int note(const char* op, int result) {
    ran = op;
    if (fail) throw std::runtime_error(std::string(op) + " failed");
    return result;
  }
};

TEST(InterfaceForwarders, EachReachesItsOwnOperation) {
  Recorder r;
  EXPECT_EQ(ref_count_obj_addref(&r), 11);
  EXPECT_EQ(r.ran, "addref");
  EXPECT_EQ(ref_count_obj_release(&r), 12);
  EXPECT_EQ(r.ran, "release");
  EXPECT_STREQ(error_info_get_message(&r), "recorded");
  EXPECT_EQ(r.ran, "get_message");
  char** frames = nullptr;
  EXPECT_EQ(error_info_get_stack_trace(&r, &frames), 14);
  EXPECT_EQ(r.ran, "get_stack_trace");
}

TEST(InterfaceForwarders, AnEscapingExceptionBecomesTheLastError) {
  Recorder r;
  r.fail = true;
  char** frames = nullptr;
  EXPECT_EQ(ref_count_obj_addref(&r), -1);
  EXPECT_EQ(error_info_get_message(&r), nullptr);
  EXPECT_EQ(error_info_get_stack_trace(&r, &frames), -1);
  error_info* last = nullptr;
  ASSERT_EQ(zancppGetLastError(&last), 0);
  ASSERT_NE(last, nullptr);
  EXPECT_STREQ(error_info_get_message(last), "get_stack_trace failed");
  ref_count_obj_release(last);
}

}  // namespace
