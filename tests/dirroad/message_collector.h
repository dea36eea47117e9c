// Collects what the library prints: catalogue errors (through the internal
// error writer in standalone mode, through the utility library's printf
// otherwise) and notices sent to the default error writer.
#ifndef ZAN_TESTS_DIRROAD_MESSAGE_COLLECTOR_H
#define ZAN_TESTS_DIRROAD_MESSAGE_COLLECTOR_H

#include <string>

#include "kit/print.h"
#include "zanqob/messages.h"

namespace dirroad {

class MessageCollector {
 public:
  MessageCollector() : print_(append), context_(&text), flush_(nullptr), error_(&text) {
    current() = this;
    zanSetInternalErrorHandler(collect);
    swap();
  }
  ~MessageCollector() {
    swap();
    zanSetInternalErrorHandler(nullptr);
    current() = nullptr;
  }
  MessageCollector(const MessageCollector&) = delete;
  MessageCollector& operator=(const MessageCollector&) = delete;

  bool holds(const std::string& piece) const { return text.find(piece) != std::string::npos; }

  std::string text;

 private:
  static MessageCollector*& current() {
    static MessageCollector* collector = nullptr;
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
  void swap() { ktSwapVprintfCallbacks(&print_, &context_, &flush_, &error_); }

  ktPrintCallback print_;
  void* context_;
  ktFlushCallback flush_;
  void* error_;
};

}  // namespace dirroad

#endif
