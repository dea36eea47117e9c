// A process of its own that uses the cache while a test watches:
//   cache_child CACHE_DIR LIMIT KEY COUNTER_FILE MODE
// MODE is "fill" (extract when needed), "slow" (the same, taking a while) or
// "hang" (the extraction never ends; the test kills the child).  After the
// access the child writes "ready DIR" and holds the component until its
// standard input ends; a failed access writes "failed" and exits 3.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "cache/cache_process_support.h"
#include "cache/cache_test_support.h"
#include "cache/component_cache.h"

namespace {

zanExtractor hangingExtractor(const std::string& key) {
  return [key](const char* target) -> std::uint64_t {
    const std::string dir = cachetest::posix(target);
    std::filesystem::create_directories(dir + "/" + key);
    std::ofstream(dir + "/" + key + "/partial") << "half";
    std::cout << "extracting" << std::endl;
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: cache_child CACHE_DIR LIMIT KEY COUNTER_FILE MODE\n");
    return 2;
  }
  const std::string cacheDir = argv[1], key = argv[3], counter = argv[4], mode = argv[5];
  const std::uint64_t limit = std::stoull(argv[2]);
  const zanExtractor extractor = mode == "hang"
                                     ? hangingExtractor(key)
                                     : cachetest::countingExtractor(key, counter,
                                                                    mode == "slow" ? 300 : 0);
  try {
    auto cache = std::make_shared<zanComponentCache>(cacheDir.c_str(), limit);
    auto component = zanComponentCache::getComponent(cache, key, extractor);
    std::cout << "ready " << component->getComponentDir().c_str() << std::endl;
    char c;
    while (::read(0, &c, 1) > 0) {
    }
  } catch (const std::exception& e) {
    std::cout << "failed " << e.what() << std::endl;
    return 3;
  }
  return 0;
}
