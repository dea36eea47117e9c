// Helpers of the cache tests: scratch folders and small files.
#ifndef ZAN_TESTS_CACHE_CACHE_TEST_SUPPORT_H
#define ZAN_TESTS_CACHE_CACHE_TEST_SUPPORT_H

#include <cstdint>
#include <string>
#include <vector>


namespace cachetest {

// A fresh folder under the temporary folder, removed with all it holds.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A key of the shape the cache expects: text, '_' and 32 hex digits.
std::string componentKey(const std::string& stem, int n = 0);

// A path of the system's form, with '/' separators.
std::string posix(const char* path);

std::vector<std::string> readLines(const std::string& file);
void writeText(const std::string& file, const std::string& text);
std::string readText(const std::string& file);
bool exists(const std::string& path);

}  // namespace cachetest

#endif
