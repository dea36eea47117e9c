// Collects what the library prints as errors on either road: through the
// internal error writer (standalone mode) or through ktPrintf (otherwise).
#ifndef ZAN_TESTS_PATHS_ERROR_COLLECTOR_H
#define ZAN_TESTS_PATHS_ERROR_COLLECTOR_H

#include <string>

#include "kit/print.h"
#include "zanqob/messages.h"

namespace zantest {

class ErrorCollector {
 public:
  ErrorCollector() : print_(append), context_(&text), flush_(nullptr), error_(&text) {
    current() = this;
    zanSetInternalErrorHandler(collect);
    swap();
  }
  ~ErrorCollector() {
    swap();
    zanSetInternalErrorHandler(nullptr);
    current() = nullptr;
  }
  ErrorCollector(const ErrorCollector&) = delete;
  ErrorCollector& operator=(const ErrorCollector&) = delete;

  bool has(const std::string& piece) const { return text.find(piece) != std::string::npos; }

  std::string text;

 private:
  static ErrorCollector*& current() {
    static ErrorCollector* c = nullptr;
    return c;
  }
  static int append(const char* piece, void* context) {
    *static_cast<std::string*>(context) += piece;
    return 0;
  }
  static int collect(const char* piece) {
    current()->text += piece;
    return 0;
  }
  void swap() { ktSwapVprintfCallbacks(&print_, &context_, &flush_, &error_); }

  ktPrintCallback print_;
  void* context_;
  ktFlushCallback flush_;
  void* error_;
};

}  // namespace zantest

#endif
