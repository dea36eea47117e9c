// Test extractors, and child processes that use the cache at the same time
// as the test.
#ifndef ZAN_TESTS_CACHE_CACHE_PROCESS_SUPPORT_H
#define ZAN_TESTS_CACHE_CACHE_PROCESS_SUPPORT_H

#include <cstdint>
#include <string>
#include <vector>

#include "support/piped_program.h"
#include "zanqob/extractor.h"

namespace cachetest {

// An extractor that writes `<target>/<key>/payload` (`bytes` bytes), adds a
// line to `counterFile` for every run, and then waits `sleepMs`.
zanExtractor countingExtractor(const std::string& key, const std::string& counterFile,
                               int sleepMs = 0, std::size_t bytes = 100);

// The cache helper program run as a child with `args`, its standard input
// and output piped to the test.
class Child : public zantest::PipedProgram {
 public:
  explicit Child(const std::vector<std::string>& args);
  // Lets a holding child release its component and end.
  void release() { closeInput(); }
};

}  // namespace cachetest

#endif
