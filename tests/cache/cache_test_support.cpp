/*
 * Builds component keys and reads paths and small files in a form that tests can compare directly.
 */
#include "cache/cache_test_support.h"

#include <cstdio>
#include <fstream>

namespace cachetest {

std::string componentKey(const std::string& stem, int n) {
  char tail[40];
  // An underscore, 32 digits and the terminator need 34 of the 40 bytes; n = 10 ends in "0a".
  std::snprintf(tail, sizeof tail, "_%032x", n);
  return stem + tail;
}

std::string posix(const char* path) {
  std::string out(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

std::vector<std::string> readLines(const std::string& file) {
  // A file that cannot be opened gives no lines, so a counter never written counts as 0.
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace cachetest
