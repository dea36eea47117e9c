// Test extractors, and child processes that use the cache at the same time
// as the test.
#ifndef ZAN_TESTS_CACHE_CACHE_PROCESS_SUPPORT_H
#define ZAN_TESTS_CACHE_CACHE_PROCESS_SUPPORT_H

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "zanqob/extractor.h"

namespace cachetest {

// An extractor that writes `<target>/<key>/payload` (`bytes` bytes), adds a
// line to `counterFile` for every run, and then waits `sleepMs`.
zanExtractor countingExtractor(const std::string& key, const std::string& counterFile,
                               int sleepMs = 0, std::size_t bytes = 100);

// A child process running the cache helper program with `args`; its
// standard input and output are pipes to the test.
class Child {
 public:
  explicit Child(const std::vector<std::string>& args);
  ~Child();  // kills a child still running
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // The next line the child writes, without its end; empty on end of file
  // or when nothing came within `timeoutMs`.
  std::string readLine(int timeoutMs = 20000);
  // Lets a holding child release its component and end.
  void release();
  void kill();
  // The exit status (0..255), or 128 + signal number.
  int wait();

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string pending_;
};

}  // namespace cachetest

#endif
