// A log that writes to its stream only while it is enabled.  Applying
// std::endl ends the line and flushes.
#ifndef FSVC_LOGGER_H
#define FSVC_LOGGER_H

#include <ostream>

class fsLogger {
 public:
  fsLogger(bool enabled, std::ostream& stream) : enabled_(enabled), stream_(&stream) {}

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  std::ostream& stream() const { return *stream_; }

  template <class T>
  fsLogger& operator<<(const T& value) {
    if (enabled_) *stream_ << value;
    return *this;
  }
  fsLogger& operator<<(std::ostream& (*manipulator)(std::ostream&)) {
    if (enabled_) *stream_ << manipulator;
    return *this;
  }

 private:
  bool enabled_;
  std::ostream* stream_;
};

#endif
