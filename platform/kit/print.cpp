#include "kit/print.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "kit/format_text.h"

namespace {

struct Callbacks {
  ktPrintCallback print = nullptr;
  void* printContext = nullptr;
  ktFlushCallback flush = nullptr;
  void* errorContext = nullptr;
};

std::mutex callbacksMutex;
Callbacks installed;

struct ThreadCapture {
  ktPrintCallback print = nullptr;
  void* context = nullptr;
};
thread_local ThreadCapture threadCapture;

Callbacks snapshot() {
  std::lock_guard<std::mutex> lock(callbacksMutex);
  return installed;
}

template <class T>
void exchange(T* caller, T& current) {
  if (!caller) return;
  T previous = current;
  current = *caller;
  *caller = previous;
}

int emit(const std::string& text, bool toError) {
  if (!toError && threadCapture.print) return threadCapture.print(text.c_str(), threadCapture.context);
  Callbacks c = snapshot();
  if (c.print) return c.print(text.c_str(), toError ? c.errorContext : c.printContext);
  std::FILE* stream = toError ? stderr : stdout;
  if (std::fputs(text.c_str(), stream) < 0) return -1;
  if (toError) std::fflush(stream);
  return static_cast<int>(text.size());
}

int vprint(const char* fmt, va_list args, bool toError) {
  std::string text;
  if (ktFormatText(fmt, args, text) < 0) return -1;
  return emit(text, toError);
}

}  // namespace

extern "C" {

void ktSwapVprintfCallbacks(ktPrintCallback* print, void** printContext, ktFlushCallback* flush,
                            void** errorContext) {
  std::lock_guard<std::mutex> lock(callbacksMutex);
  exchange(print, installed.print);
  exchange(printContext, installed.printContext);
  exchange(flush, installed.flush);
  exchange(errorContext, installed.errorContext);
}

void ktSwapThreadPrintCapture(ktPrintCallback* print, void** context) {
  exchange(print, threadCapture.print);
  exchange(context, threadCapture.context);
}

int ktVprintf(const char* format, va_list args) { return vprint(format, args, false); }

int ktPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vprint(format, args, false);
  va_end(args);
  return n;
}

int ktErrorPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vprint(format, args, true);
  va_end(args);
  return n;
}

void ktFlush(void) {
  Callbacks c = snapshot();
  if (!c.print) {
    std::fflush(stdout);
    return;
  }
  if (c.flush) c.flush(c.printContext);
}

}
