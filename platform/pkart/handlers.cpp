/*
 * Holds one replaceable text callback for output and one for errors, each in a slot with its own
 * mutex, created on first use. Writers call the handler with no lock held, so it may run on
 * several threads at once.
 */
#include "pkart/handlers.h"

#include <cstdio>
#include <mutex>

namespace {

struct HandlerSlot {
  std::mutex mutex;
  pkartTextFunction handler;
};

HandlerSlot& outputSlot() {
  static HandlerSlot slot;
  return slot;
}

HandlerSlot& errorSlot() {
  static HandlerSlot slot;
  return slot;
}

void install(HandlerSlot& slot, const pkartTextFunction& handler) {
  // After the swap, copy holds the old handler. It is destroyed after the lock is released, so its
  // destructor may safely install another handler.
  pkartTextFunction copy = handler;
  std::lock_guard<std::mutex> lock(slot.mutex);
  slot.handler.swap(copy);
}

// The handler is copied out so that a handler may replace itself.
void write(HandlerSlot& slot, const char* text, FILE* fallback) noexcept {
  try {
    pkartTextFunction handler;
    {
      std::lock_guard<std::mutex> lock(slot.mutex);
      handler = slot.handler;
    }
    if (handler) {
      handler(text);
    } else {
      std::fputs(text, fallback);
      std::fflush(fallback);
    }
  } catch (...) {
  }
}

}  // namespace

void set_pkart_output_handler(const pkartTextFunction& handler) { install(outputSlot(), handler); }

void set_pkart_error_handler(const pkartTextFunction& handler) { install(errorSlot(), handler); }

void pkartWriteOutput(const char* text) { write(outputSlot(), text, stdout); }

void pkartWriteError(const char* text) { write(errorSlot(), text, stderr); }
