#include "array/array_to_string.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "array/array_exceptions.h"
#include "array_test_support.h"
#include "kit/allocator.h"
#include "kit/print.h"

namespace {

TEST(TrimPrintedForm, KeepsInnerLinesAndDropsTheFrame) {
  struct Row {
    const char* printed;
    const char* text;
  } rows[] = {
      {"  5\n", "5"},
      {"   1   2\n   3   4\n", "   1   2\n   3   4"},
      {"5\n", "5\n"},
      {"\n  5  ", "\n  5"},
      {"   ", "   "},
      {"\n\n\n", "\n\n\n"},
      {"", ""},
  };
  for (const Row& r : rows) {
    std::string text = r.printed;
    trim_printed_form(text);
    EXPECT_EQ(text, r.text) << "printed \"" << r.printed << "\"";
  }
}

class ArrayToString : public NativeArrayTest {};

TEST_F(ArrayToString, PrintsRealArrays) {
  std::string text;
  EXPECT_EQ(array_to_string(nullptr, text), 2u);
  EXPECT_EQ(text, "[]");
  NativeArray empty(ryCreateCellMatrix_730(0, 3));
  text.clear();
  array_to_string(empty.get(), text);
  EXPECT_EQ(text, "[]");
  NativeArray scalar(ryCreateDoubleScalar(42));
  text.clear();
  EXPECT_EQ(array_to_string(scalar.get(), text), 2u);
  EXPECT_EQ(text, "42");
  NativeArray matrix = doubleMatrix(2, 2);
  text.clear();
  array_to_string(matrix.get(), text);
  EXPECT_NE(text.find('\n'), std::string::npos);
  EXPECT_NE(text.back(), '\n');
  EXPECT_NE(text.find('1'), std::string::npos);
  EXPECT_NE(text.find('4'), std::string::npos);
  NativeArray word(ryCreateString("hello"));
  text.clear();
  array_to_string(word.get(), text);
  EXPECT_EQ(text, "hello");
}

struct Collected {
  std::string text;
  static int append(const char* piece, void* context) {
    static_cast<Collected*>(context)->text += piece;
    return 0;
  }
};

// Process-wide callbacks in place for the test's scope.
class InstalledCallbacks {
 public:
  explicit InstalledCallbacks(Collected& c) : print_(Collected::append), context_(&c) { swap(); }
  ~InstalledCallbacks() { swap(); }

 private:
  void swap() { ktSwapVprintfCallbacks(&print_, &context_, &flush_, &error_); }
  ktPrintCallback print_;
  void* context_;
  ktFlushCallback flush_ = nullptr;
  void* error_ = nullptr;
};

TEST_F(ArrayToString, CapturesOnlyTheCallingThread) {
  Collected elsewhere;
  InstalledCallbacks installed(elsewhere);
  std::atomic<bool> stop{false};
  std::atomic<long> printed{0};
  std::thread other([&] {
    while (!stop) {
      ktPrintf("other thread line\n");
      ++printed;
    }
  });
  NativeArray scalar(ryCreateDoubleScalar(7));
  bool allSeven = true;
  for (int i = 0; i < 10000; ++i) {
    std::string text;
    array_to_string(scalar.get(), text);
    allSeven = allSeven && text == "7";
  }
  while (printed < 10) std::this_thread::yield();
  stop = true;
  other.join();
  EXPECT_TRUE(allSeven);
  EXPECT_EQ(elsewhere.text.find('7'), std::string::npos);
  EXPECT_EQ(elsewhere.text.size(), std::string("other thread line\n").size() * printed);
}

TEST_F(ArrayToString, AFailedAppendIsAMemoryFailureAndCallbacksComeBack) {
  Collected mine;
  InstalledCallbacks installed(mine);
  // A form longer than any short text, so the capture must allocate.
  NativeArray big = doubleMatrix(10, 10);
  std::string text;
  ktFailNthAllocation(1);
  EXPECT_THROW(array_to_string(big.get(), text), MemoryException);
  ktFailNthAllocation(0);
  ktPrintf("after\n");
  EXPECT_EQ(mine.text, "after\n");
  text.clear();
  array_to_string(big.get(), text);
  EXPECT_NE(text.find("100"), std::string::npos);
}

TEST(CapturePrintText, AppendsAndAnswersTheLength) {
  PrintCapture capture;
  EXPECT_EQ(capture_print_text("ab", &capture), 2);
  EXPECT_EQ(capture_print_text("c", &capture), 3);
  EXPECT_EQ(capture_print_text(nullptr, &capture), 0);
  EXPECT_EQ(capture_print_text("x", nullptr), 0);
  EXPECT_EQ(std::string(capture.text.data(), capture.text.size()), "abc");
  EXPECT_FALSE(capture.failed);
}

}  // namespace
