// Helpers of the cache tests: component keys and the lines of small files;
// scratch folders and file helpers come from the shared test support.
#ifndef ZAN_TESTS_CACHE_CACHE_TEST_SUPPORT_H
#define ZAN_TESTS_CACHE_CACHE_TEST_SUPPORT_H

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace cachetest {

// A key of the shape the cache expects: text, '_' and 32 hex digits.
std::string componentKey(const std::string& stem, int n = 0);

// A path of the system's form, with '/' separators.
std::string posix(const char* path);

std::vector<std::string> readLines(const std::string& file);

}  // namespace cachetest

#endif
