#include "plservices/ql_stream.h"

#include <cstdio>

QLStream& QLStream::QLOut = *new QLStream(false);
QLStream& QLStream::QLErr = *new QLStream(true);

// Follows the redirections; a cycle (two streams pushed onto each other)
// ends at the stream where it closes.
QLStream& QLStream::effective() {
  QLStream* at = this;
  for (int hops = 0; hops < 16; ++hops) {
    std::lock_guard<std::recursive_mutex> lock(at->mutex_);
    if (at->redirections_.empty() || at->redirections_.back() == at) break;
    at = at->redirections_.back();
  }
  return *at;
}

int QLStream::write(const char* text) {
  QLStream& target = effective();
  Sink sink;
  {
    std::lock_guard<std::recursive_mutex> lock(target.mutex_);
    sink = target.sink_;
  }
  if (sink) return sink(text ? text : "");
  std::FILE* out = target.isError_ ? stderr : stdout;
  int n = std::fputs(text ? text : "", out);
  if (target.isError_) std::fflush(out);
  return n;
}

void QLStream::push(QLStream& target) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  redirections_.push_back(&target);
}

void QLStream::pop() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!redirections_.empty()) redirections_.pop_back();
}

void QLStream::flush() { std::fflush(effective().isError_ ? stderr : stdout); }

void QLStream::setSink(Sink sink) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  sink_ = std::move(sink);
}
