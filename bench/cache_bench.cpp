// A cache hit as a new process sees it (a new cache object; the component is
// already extracted on disk) and the release-time update that follows, over
// caches of 10 to 10,000 components.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "cache/component_cache.h"

namespace {

namespace fs = std::filesystem;

std::string keyOf(int n) {
  char key[48];
  std::snprintf(key, sizeof key, "comp%02d_%032x", n % 100, n);
  return key;
}

// A cache folder holding `count` valid extractions and a consistent index.
class FilledCache {
 public:
  explicit FilledCache(int count) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zancachebench.XXXXXX";
    if (!::mkdtemp(&pattern[0])) std::abort();
    scratch_ = pattern;
    dir_ = scratch_ + "/qobCache";
    fs::create_directories(dir_);
    std::ofstream(dir_ + "/.max_size") << (1ULL << 40);
    std::ofstream index(dir_ + "/.qob_cache_index");
    std::map<std::string, std::string> byName;
    std::map<std::string, int> counters;
    for (int n = 0; n < count; ++n) {
      const std::string key = keyOf(n);
      const std::string folder = key.substr(0, 6) + std::to_string(counters[key.substr(0, 6)]++);
      fs::create_directories(dir_ + "/" + folder + "/" + key);
      std::ofstream(dir_ + "/" + folder + "/" + key + "/payload") << "x";
      std::ofstream(dir_ + "/" + folder + "/.created.ts");
      std::ofstream(dir_ + "/" + folder + "/.bytes_used") << 1;
      byName[key] = folder;
    }
    for (const auto& [key, folder] : byName)
      index << key << '\n' << folder << '\n' << 1 << '\n' << "2024-Mar-05 04:03:09\n";
  }
  ~FilledCache() { fs::remove_all(scratch_); }
  const std::string& dir() const { return dir_; }

 private:
  std::string scratch_, dir_;
};

FilledCache& cacheOf(int count) {
  static std::map<int, std::unique_ptr<FilledCache>> caches;
  auto& slot = caches[count];
  if (!slot) slot = std::make_unique<FilledCache>(count);
  return *slot;
}

const zanExtractor kNeverExtract = [](const char*) -> std::uint64_t {
  throw zanExtractorError();
};

std::shared_ptr<zanExtractedComponent> hit(const FilledCache& filled) {
  auto cache = std::make_shared<zanComponentCache>(filled.dir().c_str(), 1ULL << 40);
  return zanComponentCache::getComponent(cache, keyOf(0), kNeverExtract);
}

void BM_CacheHitNewCacheObject(benchmark::State& state) {
  const FilledCache& filled = cacheOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto component = hit(filled);
    benchmark::DoNotOptimize(component.get());
    state.PauseTiming();
    component.reset();
    state.ResumeTiming();
  }
}

void BM_ReleaseTimeUpdate(benchmark::State& state) {
  const FilledCache& filled = cacheOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto component = hit(filled);
    state.ResumeTiming();
    component.reset();
  }
}

BENCHMARK(BM_CacheHitNewCacheObject)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReleaseTimeUpdate)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
