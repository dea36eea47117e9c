// Collects what the library prints on either road while the object lives:
// catalogue errors through the internal error writer (standalone mode) or
// through the utility library's print callbacks (otherwise), notices and
// errors alike.
#ifndef ZAN_TESTS_SUPPORT_ERROR_COLLECTOR_H
#define ZAN_TESTS_SUPPORT_ERROR_COLLECTOR_H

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

  bool holds(const std::string& piece) const { return text.find(piece) != std::string::npos; }

  std::string text;

 private:
  static ErrorCollector*& current() {
    static ErrorCollector* collector = nullptr;
    return collector;
  }
  static int append(const char* piece, void* context) {
    *static_cast<std::string*>(context) += piece;
    return 0;
  }
  static int collect(const char* piece) {
    if (current()) current()->text += piece;
    return 0;
  }
  // A second exchange gives the previous callbacks back.
  void swap() { ktSwapVprintfCallbacks(&print_, &context_, &flush_, &error_); }

  ktPrintCallback print_;
  void* context_;
  ktFlushCallback flush_;
  void* error_;
};

}  // namespace zantest

#endif
