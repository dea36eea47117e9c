// The runtime's two output streams.  Each writes to a sink; a stream can be
// redirected to another one for a while (push) and back (pop), so that
// output meant for QLOut reaches QLErr's sink.
#ifndef PLSERVICES_QL_STREAM_H
#define PLSERVICES_QL_STREAM_H

#include <functional>
#include <mutex>
#include <vector>

class QLStream {
 public:
  using Sink = std::function<int(const char*)>;

  // Never destroyed, so that text printed while the process ends still
  // has somewhere to go.
  static QLStream& QLOut;  // standard output until given a sink
  static QLStream& QLErr;  // standard error until given a sink

  // Writes through the stream on top of the redirections, else through
  // this stream's own sink.  Returns the sink's result.
  int write(const char* text);
  // Redirects this stream to target until the matching pop.
  void push(QLStream& target);
  // Ends the latest redirection; nothing when there is none.
  void pop();
  // Flushes the standard stream behind the effective sink.
  void flush();

  // An empty sink restores the standard stream.
  void setSink(Sink sink);

 private:
  explicit QLStream(bool isError) : isError_(isError) {}
  QLStream& effective();

  bool isError_;
  std::recursive_mutex mutex_;
  Sink sink_;
  std::vector<QLStream*> redirections_;
};

#endif
