#include "kit/print.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Sink {
  std::string text;
  int flushes = 0;
};

int append(const char* piece, void* context) {
  if (!piece || !context) return 0;
  static_cast<Sink*>(context)->text += piece;
  return static_cast<int>(std::string(piece).size());
}

void flush(void* context) { ++static_cast<Sink*>(context)->flushes; }

// Installs the sink for the life of the object and restores what was there.
class Redirect {
 public:
  Redirect(Sink* print, Sink* error)
      : print_(append), printContext_(print), flush_(flush), errorContext_(error) {
    swap();
  }
  ~Redirect() { swap(); }
  void swap() { ktSwapVprintfCallbacks(&print_, &printContext_, &flush_, &errorContext_); }

 private:
  ktPrintCallback print_;
  void* printContext_;
  ktFlushCallback flush_;
  void* errorContext_;
};

TEST(KitPrint, FormattedTextGoesToTheCallbackWithItsContext) {
  Sink out, err;
  Redirect redirect(&out, &err);
  EXPECT_EQ(ktPrintf("%s=%d;", "n", 42), 5);
  EXPECT_EQ(ktErrorPrintf("%s", "oops"), 4);
  ktFlush();
  EXPECT_EQ(out.text, "n=42;");
  EXPECT_EQ(out.flushes, 1);
  EXPECT_EQ(err.text, "oops");
}

TEST(KitPrint, SwappingTheSameValuesBackRestoresThePreviousCallbacks) {
  Sink outer, inner;
  Redirect first(&outer, nullptr);
  {
    Redirect second(&inner, nullptr);
    ktPrintf("inner");
    ktErrorPrintf("dropped");  // a null error context reaches the callback
  }
  ktPrintf("outer");
  EXPECT_EQ(inner.text, "inner");
  EXPECT_EQ(outer.text, "outer");
}

TEST(KitPrint, ANullArgumentLeavesThatValueAlone) {
  Sink out;
  Redirect redirect(&out, nullptr);
  void* context = nullptr;
  ktSwapVprintfCallbacks(nullptr, &context, nullptr, nullptr);  // the context only
  EXPECT_EQ(context, &out);
  EXPECT_EQ(ktPrintf("lost"), 0);  // same callback, now without a context
  ktSwapVprintfCallbacks(nullptr, &context, nullptr, nullptr);
  EXPECT_EQ(ktPrintf("kept"), 4);
  EXPECT_EQ(out.text, "kept");
}

TEST(KitPrint, WithoutACallbackTextGoesToStandardOutput) {
  // Another library of the process may have routed the output at load.
  ktPrintCallback print = nullptr;
  void* printContext = nullptr;
  ktFlushCallback flushCallback = nullptr;
  void* errorContext = nullptr;
  ktSwapVprintfCallbacks(&print, &printContext, &flushCallback, &errorContext);
  testing::internal::CaptureStdout();
  int n = ktPrintf("%d%%", 7);
  ktFlush();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "7%");
  EXPECT_EQ(n, 2);
  EXPECT_LT(ktPrintf(nullptr), 0);
  ktSwapVprintfCallbacks(&print, &printContext, &flushCallback, &errorContext);
}

}  // namespace
