// A cache hit as a new process sees it (a new cache object; another process
// extracted the component and wrote the index) and the release-time update
// that follows, over caches of 10 to 10,000 components.  Each size is
// measured against the smaller ones: the fixed cost of an access (locks,
// the index's synced rewrite) is the anchor of what the entries add.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "cache/component_cache.h"
#include "ratio_reporter.h"

namespace {

namespace fs = std::filesystem;

std::string keyOf(int n) {
  char key[48];
  std::snprintf(key, sizeof key, "comp%02d_%032x", n % 100, n);
  return key;
}

// Fills `dir` with `count` valid extractions and a consistent index.
void fill(const std::string& dir, int count) {
  fs::create_directories(dir);
  std::ofstream(dir + "/.max_size") << (1ULL << 40);
  std::ofstream index(dir + "/.qob_cache_index");
  std::map<std::string, std::string> byName;
  std::map<std::string, int> counters;
  for (int n = 0; n < count; ++n) {
    const std::string key = keyOf(n);
    const std::string folder = key.substr(0, 6) + std::to_string(counters[key.substr(0, 6)]++);
    fs::create_directories(dir + "/" + folder + "/" + key);
    std::ofstream(dir + "/" + folder + "/" + key + "/payload") << "x";
    std::ofstream(dir + "/" + folder + "/.created.ts");
    std::ofstream(dir + "/" + folder + "/.bytes_used") << 1;
    byName[key] = folder;
  }
  for (const auto& [key, folder] : byName)
    index << key << '\n' << folder << '\n' << 1 << '\n' << "2024-Mar-05 04:03:09\n";
}

// A cache folder of `count` components made by a child process.
class FilledCache {
 public:
  explicit FilledCache(int count) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zancachebench.XXXXXX";
    if (!::mkdtemp(&pattern[0])) std::abort();
    scratch_ = pattern;
    dir_ = scratch_ + "/qobCache";
    const pid_t child = ::fork();
    if (child < 0) std::abort();
    if (child == 0) {
      fill(dir_, count);
      ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      std::abort();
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

std::shared_ptr<zanExtractedComponent> hit(const std::string& dir) {
  auto cache = std::make_shared<zanComponentCache>(dir.c_str(), 1ULL << 40);
  return zanComponentCache::getComponent(cache, keyOf(0), kNeverExtract);
}

void BM_CacheHitNewCacheObject(benchmark::State& state) {
  const FilledCache& filled = cacheOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto component = hit(filled.dir());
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
    auto component = hit(filled.dir());
    state.ResumeTiming();
    component.reset();
  }
}

BENCHMARK(BM_CacheHitNewCacheObject)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReleaseTimeUpdate)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Roles for counting system calls (strace -c): make a cache, or one hit and
  // its release in a process of its own.
  if (argc == 4 && std::string(argv[1]) == "--make") return fill(argv[2], std::atoi(argv[3])), 0;
  if (argc == 3 && std::string(argv[1]) == "--hit") return hit(argv[2]) ? 0 : 1;
  if (argc == 4 && std::string(argv[1]) == "--hits") {  // for a profiler
    for (int i = std::atoi(argv[3]); i > 0; --i) hit(argv[2]).reset();
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "--idle") return 0;
  return runWithRatios(argc, argv,
                       {{"BM_CacheHitNewCacheObject/1000", "BM_CacheHitNewCacheObject/10"},
                        {"BM_CacheHitNewCacheObject/10000", "BM_CacheHitNewCacheObject/1000"},
                        {"BM_ReleaseTimeUpdate/1000", "BM_ReleaseTimeUpdate/10"},
                        {"BM_ReleaseTimeUpdate/10000", "BM_ReleaseTimeUpdate/1000"}});
}
