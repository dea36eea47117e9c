// Test helper: collects what the archive runtime reports while it lives.
#ifndef TESTS_PLATFORM_PKART_CAPTURED_ERRORS_H
#define TESTS_PLATFORM_PKART_CAPTURED_ERRORS_H

#include <string>

#include "pkart/handlers.h"

namespace pkatest {

struct CapturedErrors {
  CapturedErrors() {
    set_pkart_error_handler([this](const char* text) {
      text_ += text;
      return 0;
    });
  }
  ~CapturedErrors() { set_pkart_error_handler(nullptr); }
  CapturedErrors(const CapturedErrors&) = delete;
  CapturedErrors& operator=(const CapturedErrors&) = delete;
  std::string text_;
};

}  // namespace pkatest

#endif
