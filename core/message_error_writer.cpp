#include "core/message_error_writer.h"

#include <atomic>
#include <cstdio>

#include "core/capture_stream.h"
#include "kit/print.h"
#include "zanqob/messages.h"

namespace {

std::atomic<zanOutputWriter> internalErrorWriter{nullptr};
thread_local bool insideErrorWriter = false;

class ErrorWriterScope {
 public:
  ErrorWriterScope() { insideErrorWriter = true; }
  ~ErrorWriterScope() { insideErrorWriter = false; }
  ErrorWriterScope(const ErrorWriterScope&) = delete;
  ErrorWriterScope& operator=(const ErrorWriterScope&) = delete;
};

int writeToStandardError(const char* text) {
  int result = std::fputs(text, stderr);
  std::fflush(stderr);
  return result;
}

}  // namespace

zanOutputWriter zanGetInternalErrorWriter() { return internalErrorWriter.load(); }

void zanSetInternalErrorWriter(zanOutputWriter writer) { internalErrorWriter.store(writer); }

int zanWriteErrorText(const char* text) {
  if (!text) text = "";
  zanOutputWriter writer = internalErrorWriter.load();
  if (!writer || insideErrorWriter) return writeToStandardError(text);
  ErrorWriterScope scope;
  return writer(text);
}

int zanRuntimePrintfWriter(const char* text) { return ktPrintf("%s", text ? text : ""); }

int zanCaptureWriter(const char* text) {
  zanErrorCaptureStream.append(text);
  return 0;
}

extern "C" {

ZANQOB_API void zanSetInternalErrorHandler(zanOutputWriter writer) noexcept {
  zanSetInternalErrorWriter(writer);
}

ZANQOB_API void zanCaptureErrorMessage(bool capture) noexcept {
  zanSetInternalErrorWriter(capture ? zanCaptureWriter : nullptr);
}

}
