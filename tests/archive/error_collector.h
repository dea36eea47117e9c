// Collects what the catalogue's error printer writes on either road: the
// internal error writer (standalone) or the utility library's printf.
#ifndef TESTS_ARCHIVE_ERROR_COLLECTOR_H
#define TESTS_ARCHIVE_ERROR_COLLECTOR_H

#include <string>

#include "kit/print.h"
#include "zanqob/messages.h"

class ErrorCollector {
 public:
  ErrorCollector() : print_(append), context_(&text), flush_(nullptr), error_(nullptr) {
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
    current()->text += piece;
    return 0;
  }
  void swap() { ktSwapVprintfCallbacks(&print_, &context_, &flush_, &error_); }

  ktPrintCallback print_;
  void* context_;
  ktFlushCallback flush_;
  void* error_;
};

#endif
