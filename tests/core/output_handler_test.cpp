#include "zanqob/output_handler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "core/default_writers.h"
#include "core/output_function.h"
#include "qob/print_handlers.h"
#include "zanqob/messages.h"

namespace {

// The layout hosts compile against.
static_assert(offsetof(zanOutputHandlerMethods, invoke) == 0, "invoke is the first method");
static_assert(offsetof(zanOutputHandlerMethods, destroy) == sizeof(void*), "then destroy");
static_assert(offsetof(zanOutputHandler_struct, methods) == 0, "methods come first");
static_assert(offsetof(zanOutputHandler_struct, data) == sizeof(void*), "then the data word");
static_assert(sizeof(zanOutputHandler_struct) == 2 * sizeof(void*), "two words");

std::atomic<int> destroyed{0};

class Recorder : public zanOutputHandlerObject {
 public:
  explicit Recorder(std::string* sink) : sink_(sink) {}
  ~Recorder() override { ++destroyed; }
  int write(const char* text) override {
    if (sink_) *sink_ += text;
    return 5;
  }

 private:
  std::string* sink_;
};

zanOutputHandler objectHandler(std::string* sink) {
  return {zanGetOutputHandlerBaseMethods(), new Recorder(sink)};
}

std::string plainSeen;
int plainWriter(const char* text) {
  plainSeen += text;
  return 9;
}

TEST(OutputHandler, PlainWriterIsCalledAndNeverDestroyed) {
  plainSeen.clear();
  zanOutputHandler handler = zanMakeOutputHandler(plainWriter);
  {
    zanOutputFunction f(&handler);
    EXPECT_EQ(f("abc"), 9);
  }
  // Its table's destroy did nothing: the same handler works again.
  zanOutputFunction again(&handler);
  EXPECT_EQ(again("def"), 9);
  EXPECT_EQ(plainSeen, "abcdef");
  EXPECT_EQ(zanGetOutputHandlerBaseMethods(), zanGetOutputHandlerBaseMethods());
  EXPECT_NE(handler.methods, zanGetOutputHandlerBaseMethods());
}

TEST(OutputHandler, ObjectIsDeletedOnceAfterCopiesReleasedOnManyThreads) {
  destroyed = 0;
  std::string sink;
  std::vector<zanPrintFunction> copies;
  {
    zanOutputHandler handler = objectHandler(nullptr);
    zanOutputFunction f(&handler);
    handler = {};  // the library no longer looks at the host's struct
    for (int i = 0; i < 64; ++i) copies.emplace_back(f);
  }
  std::atomic<int> calls{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    std::vector<zanPrintFunction> mine(copies.begin() + t * 8, copies.begin() + t * 8 + 8);
    threads.emplace_back([own = std::move(mine), &calls]() mutable {
      for (zanPrintFunction& f : own) calls += f("x") == 5;
      own.clear();
    });
  }
  EXPECT_EQ(destroyed.load(), 0);  // the main thread still holds copies
  copies.clear();
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(calls.load(), 64);
  EXPECT_EQ(destroyed.load(), 1);
}

TEST(OutputHandler, MissingHandlerIsRefused) {
  zanOutputHandler noTable = {nullptr, nullptr};
  EXPECT_THROW(zanOutputFunction{nullptr}, std::invalid_argument);
  EXPECT_THROW(zanOutputFunction{&noTable}, std::invalid_argument);
}

TEST(OutputHandler, DefaultHandlersReachTheRuntimeInOrderAndDieWithIt) {
  destroyed = 0;
  std::string first, second;
  zanOutputHandler a = objectHandler(&first), b = objectHandler(&second);
  zanSetDefaultPrintHandlers(&a, &b);
  qob::default_print_handler_pair pair = qob::get_default_print_handlers();
  ASSERT_TRUE(pair.first && pair.second);
  pair.first("to first");
  pair.second("to second");
  EXPECT_EQ(first, "to first");
  EXPECT_EQ(second, "to second");

  zanSetDefaultPrintHandlers(nullptr, &a);  // refused: nothing changes
  EXPECT_EQ(destroyed.load(), 0);

  zanOutputHandler out = zanGetDefaultPrintHandler(), err = zanGetDefaultErrorHandler();
  zanSetDefaultPrintHandlers(&out, &err);
  EXPECT_EQ(destroyed.load(), 0);  // our copies of the old pair still live
  pair = {};
  EXPECT_EQ(destroyed.load(), 2);
  qob::clear_default_print_handlers();
}

TEST(OutputHandler, DefaultPrintWriterWritesToStandardOutput) {
  zanOutputHandler handler = zanGetDefaultPrintHandler();
  testing::internal::CaptureStdout();
  int n = handler.methods->invoke(handler.data, "out");
  int empty = zanDefaultPrintWriter(nullptr);
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "out");
  EXPECT_GE(n, 0);
  EXPECT_EQ(empty, std::fputs("", stdout));
}

int internalWriter(const char*) { return 77; }

TEST(OutputHandler, DefaultErrorWriterDefersToTheInternalErrorWriter) {
  zanOutputHandler handler = zanGetDefaultErrorHandler();
  testing::internal::CaptureStderr();
  handler.methods->invoke(handler.data, "plain\n");
  zanSetInternalErrorHandler(internalWriter);
  int n = handler.methods->invoke(handler.data, "diverted\n");
  zanSetInternalErrorHandler(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "plain\n");
  EXPECT_EQ(n, 77);
}

}  // namespace
