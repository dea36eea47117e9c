#include "core/message_error_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "core/default_writers.h"
#include "core/capture_stream.h"
#include "kit/print.h"
#include "zanqob/messages.h"

namespace {

class ErrorWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { zanErrorCaptureStream.clear(); }
  void TearDown() override {
    zanSetInternalErrorHandler(nullptr);
    zanErrorCaptureStream.clear();
  }
};

TEST_F(ErrorWriterTest, CaptureOnKeepsErrorsOffStandardError) {
  zanCaptureErrorMessage(true);
  testing::internal::CaptureStderr();
  EXPECT_EQ(zanDefaultErrorWriter("first\n"), 0);
  EXPECT_EQ(zanDefaultErrorWriter(nullptr), 0);
  EXPECT_EQ(zanDefaultErrorWriter("second\n"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(zanErrorCaptureStream.contents(), "first\nsecond\n");

  zanCaptureErrorMessage(false);
  EXPECT_EQ(zanGetInternalErrorWriter(), nullptr);
  testing::internal::CaptureStderr();
  EXPECT_GE(zanDefaultErrorWriter("third\n"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "third\n");
  EXPECT_EQ(zanErrorCaptureStream.contents(), "first\nsecond\n");
}

TEST_F(ErrorWriterTest, AWriterSetByTheHostGetsTheTextAndGivesTheResult) {
  static std::string seen;
  zanSetInternalErrorHandler([](const char* text) {
    seen += text;
    return 42;
  });
  testing::internal::CaptureStderr();
  EXPECT_EQ(zanDefaultErrorWriter("to the host"), 42);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(seen, "to the host");
}

// A writer whose output comes straight back into the error writer.
int writerCalls = 0;
int loopingWriter(const char* text) {
  ++writerCalls;
  return zanDefaultErrorWriter(text);
}

TEST_F(ErrorWriterTest, AWriterThatRoutesBackEndsOnStandardError) {
  writerCalls = 0;
  zanSetInternalErrorHandler(loopingWriter);
  testing::internal::CaptureStderr();
  zanDefaultErrorWriter("once\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "once\n");
  EXPECT_EQ(writerCalls, 1);
  // The guard is released again: the next text reaches the writer too.
  testing::internal::CaptureStderr();
  zanDefaultErrorWriter("twice\n");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(writerCalls, 2);
}

int callbackCalls = 0;
int errorWriterCallback(const char* text, void*) {
  ++callbackCalls;
  return zanDefaultErrorWriter(text);
}

TEST_F(ErrorWriterTest, APrintCallbackThatRoutesBackEndsOnStandardError) {
  // The runtime road: errors go to ktPrintf, whose callback sends them to the
  // default error writer, which would send them to ktPrintf again.
  callbackCalls = 0;
  ktPrintCallback print = errorWriterCallback;
  void* context = nullptr;
  ktSwapVprintfCallbacks(&print, &context, nullptr, nullptr);
  zanSetInternalErrorHandler(zanRuntimePrintfWriter);
  testing::internal::CaptureStderr();
  zanDefaultErrorWriter("loop?\n");
  std::string err = testing::internal::GetCapturedStderr();
  ktSwapVprintfCallbacks(&print, &context, nullptr, nullptr);
  EXPECT_EQ(err, "loop?\n");
  EXPECT_EQ(callbackCalls, 1);
}

// The guard belongs to the thread inside the writer, not to the others.
std::mutex gate;
std::condition_variable changed;
bool firstInside = false, secondDone = false;
std::atomic<int> blockingCalls{0};

int blockingWriter(const char* text) {
  ++blockingCalls;
  if (std::string(text) == "first") {
    std::unique_lock<std::mutex> lock(gate);
    firstInside = true;
    changed.notify_all();
    changed.wait(lock, [] { return secondDone; });
  }
  return 0;
}

TEST_F(ErrorWriterTest, TheReentryGuardIsPerThread) {
  zanSetInternalErrorHandler(blockingWriter);
  std::thread first([] { zanDefaultErrorWriter("first"); });
  {
    std::unique_lock<std::mutex> lock(gate);
    changed.wait(lock, [] { return firstInside; });
  }
  testing::internal::CaptureStderr();
  zanDefaultErrorWriter("second");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  {
    std::lock_guard<std::mutex> lock(gate);
    secondDone = true;
  }
  changed.notify_all();
  first.join();
  EXPECT_EQ(blockingCalls.load(), 2);
}

}  // namespace
