// Text stream that captures error messages while capture is switched on.
// Writers on several threads append to it, so it is guarded; it keeps only
// the newest kLimit bytes, so a long-running host cannot grow it without end.
#ifndef ZANQOB_CORE_CAPTURE_STREAM_H
#define ZANQOB_CORE_CAPTURE_STREAM_H

#include <cstddef>
#include <mutex>
#include <string>

class zanCaptureStream {
 public:
  static constexpr std::size_t kLimit = 64 * 1024;

  void append(const char* text);
  std::string contents() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::string text_;
};

// Defined among the load-time objects.
extern zanCaptureStream zanErrorCaptureStream;

#endif
