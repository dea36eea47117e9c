// A process of its own that uses the cache while a test watches:
//   cache_child CACHE_DIR LIMIT KEY COUNTER_FILE MODE
// MODE is "fill" (extract when needed), "slow" (the same, taking a while),
// "hang" (the extraction never ends; the test kills the child) or
// "die:POINT" (the child kills itself when the cache reaches the named test
// point).  After the access the child writes "ready DIR" and holds the
// component until its standard input ends; a failed access writes "failed"
// and exits 3.
//   cache_child CACHE_DIR LIMIT SEED COUNTER_FILE churn
// starts and ends 40 components picked at random of ten, each at once,
// and writes "done" or, at the first failure, "failed" and exits 3.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "cache/cache_process_support.h"
#include "cache/cache_test_point.h"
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

std::string& deathPoint() {
  static std::string point;
  return point;
}

void dieAt(const char* point) {
  if (deathPoint() == point) ::raise(SIGKILL);
}

int churn(const std::string& cacheDir, std::uint64_t limit, unsigned seed,
          const std::string& counter) {
  std::mt19937 random(seed);
  auto cache = std::make_shared<zanComponentCache>(cacheDir.c_str(), limit);
  for (int i = 0; i < 40; ++i) {
    const int n = static_cast<int>(random() % 10);
    const std::string key = cachetest::componentKey("churn" + std::to_string(n), n);
    try {
      zanComponentCache::getComponent(cache, key, cachetest::countingExtractor(key, counter))
          .reset();
    } catch (const std::exception& e) {
      std::cout << "failed " << key << ": " << e.what() << std::endl;
      return 3;
    }
  }
  std::cout << "done" << std::endl;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: cache_child CACHE_DIR LIMIT KEY COUNTER_FILE MODE\n");
    return 2;
  }
  const std::string cacheDir = argv[1], key = argv[3], counter = argv[4], mode = argv[5];
  const std::uint64_t limit = std::stoull(argv[2]);
  if (mode == "churn")
    return churn(cacheDir, limit, static_cast<unsigned>(std::stoul(key)), counter);
  if (mode.rfind("die:", 0) == 0) {
    deathPoint() = mode.substr(4);
    zanSetCacheTestHook(dieAt);
  }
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
