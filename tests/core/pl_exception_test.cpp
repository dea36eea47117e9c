#include "zanqob/pl_exception.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "pool_probe.h"
#include "zanqob/last_error.h"

namespace {

error_info* record(const char* message) {
  error_info* r = nullptr;
  EXPECT_EQ(zancppCreateError(&r, message), 0);
  return r;
}

// A standard exception whose what() is chosen by the test.
struct TextException : std::exception {
  const char* text;
  explicit TextException(const char* t) : text(t) {}
  const char* what() const noexcept override { return text; }
};

TEST(PlException, WhatIsNeverNull) {
  struct Case {
    const char* name;
    plException e;
    const char* what;
  } cases[] = {
      {"default", plException(), "Unspecified error"},
      {"text", plException("bad input"), "bad input"},
      {"null text", plException(static_cast<const char*>(nullptr)), "Unspecified error"},
      {"empty text", plException(""), ""},
      {"null record", plException(static_cast<error_info*>(nullptr)), "Unspecified error"},
      {"std exception", plException(std::runtime_error("runtime")), "runtime"},
      {"empty std what", plException(TextException("")), "Unspecified error"},
      {"null std what", plException(TextException(nullptr)), "Unspecified error"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.e.what(), nullptr) << c.name;
    EXPECT_STREQ(c.e.what(), c.what) << c.name;
  }
}

TEST(PlException, CopiesShareOneRecord) {
  long before = liveRecords();
  {
    plException a("shared");
    plException b(a);
    plException c;
    c = b;
    EXPECT_EQ(b.what(), a.what());  // the same text, not a copy
    EXPECT_EQ(c.what(), a.what());
    EXPECT_EQ(liveRecords(), before + 1);
  }
  EXPECT_EQ(liveRecords(), before);
}

TEST(PlException, RecordConstructorsAddOrHandOverTheReference) {
  long before = liveRecords();
  error_info* kept = record("kept");
  { plException e(kept); }
  EXPECT_EQ(liveRecords(), before + 1);  // the caller's reference remains
  { plException e(kept, true); }
  EXPECT_EQ(ref_count_obj_release(kept), 0);

  error_info* given = record("given");
  { plException e(given, false); }
  EXPECT_EQ(liveRecords(), before);  // the one reference went with it
}

TEST(PlException, AssignmentReplacesTheRecord) {
  long before = liveRecords();
  plException e("old");
  plException& self = e;
  e = self;
  EXPECT_STREQ(e.what(), "old");
  e = static_cast<const std::exception&>(e);  // reads its own text first
  EXPECT_STREQ(e.what(), "old");
  e = std::runtime_error("new");
  EXPECT_STREQ(e.what(), "new");
  e = TextException("");
  EXPECT_STREQ(e.what(), "Unspecified error");
  EXPECT_EQ(liveRecords(), before + 1);
}

TEST(PlException, RaiseErrorThrowsThePendingRecordAndEmptiesTheSlot) {
  zancppSetLastError("pending");
  long before = liveRecords();
  try {
    plException::check_raise_error();
    FAIL() << "nothing thrown";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "pending");
    EXPECT_EQ(liveRecords(), before);  // taken over, not copied
  }
  EXPECT_EQ(zancppErrorCheck(), 1);
}

TEST(PlException, NothingPending) {
  EXPECT_NO_THROW(plException::check_raise_error());
  try {
    plException::raise_error();
  } catch (const plException& e) {
    EXPECT_STREQ(e.what(), "Unspecified error");
  }
}

TEST(PlException, PrintsTheStackTraceOnlyWhenThereAreFrames) {
  char f0[] = "In f at line 2";
  char f1[] = "In g at line 7";
  char* list[] = {f0, f1};
  char** frames = list;
  zancppSetLastErrorWithStackTrace("failed", &frames, 2);
  error_info* withFrames = nullptr;
  zancppGetLastError(&withFrames);

  testing::internal::CaptureStderr();
  plException(withFrames, false).print_stack_trace();
  plException("no frames").print_stack_trace();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "... Zelcor Q-code Stack Trace ...\nIn f at line 2\nIn g at line 7\n");
}

}  // namespace
