/*
 * Supplies an extractor that leaves a trace of each run in a shared file, and starts the cache
 * helper program, so that tests can count extractions across processes.
 */
#include "cache/cache_process_support.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "cache/cache_test_support.h"

namespace cachetest {

zanExtractor countingExtractor(const std::string& key, const std::string& counterFile,
                               int sleepMs, std::size_t bytes) {
  // Captures by value, so the extractor may outlive the arguments it was made from.
  return [=](const char* target) -> std::uint64_t {
    const std::string dir = posix(target);
    {
      // Closed at the end of this block, so the line is in the file before the sleep begins.
      std::ofstream count(counterFile, std::ios::app);
      count << ::getpid() << '\n';
    }
    std::filesystem::create_directories(dir + "/" + key);
    std::ofstream(dir + "/" + key + "/payload") << std::string(bytes, 'x');
    if (sleepMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    return bytes;
  };
}

namespace {

std::vector<std::string> helperProgram(const std::vector<std::string>& args) {
  std::vector<std::string> argv{ZAN_CACHE_CHILD};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

}  // namespace

Child::Child(const std::vector<std::string>& args) : zantest::PipedProgram(helperProgram(args)) {}

}  // namespace cachetest
