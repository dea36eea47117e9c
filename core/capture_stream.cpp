#include "core/capture_stream.h"

#include <cstring>

void zanCaptureStream::append(const char* text) {
  if (!text) return;
  std::size_t n = std::strlen(text);
  std::lock_guard<std::mutex> lock(mutex_);
  if (n >= kLimit) {
    text_.assign(text + (n - kLimit), kLimit);
    return;
  }
  if (text_.size() + n > kLimit) text_.erase(0, text_.size() + n - kLimit);
  text_.append(text, n);
}

std::string zanCaptureStream::contents() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return text_;
}

void zanCaptureStream::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  text_.clear();
}
