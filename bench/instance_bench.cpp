// Time from a new host process to a ready component instance, with the
// component cache empty (the archive is extracted) and with the component
// already in the cache, against a process that makes a bare engine instance
// over the same extracted folder.  Every iteration is a new process: this
// program run again in a child role, timed from spawn to exit.
//
// The component is the sample archive of examples/, which the build packs.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "archive/code_file_reader_script.h"
#include "qob/instance.h"
#include "vek/vek_file_reader.h"
#include "zanqob/component_data.h"
#include "zanqob/component_instance.h"
#include "ratio_reporter.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const kUuid = "sample_6d1e0c4b2a9f48e3b7c5a1d0e2f3b4c5";
const std::string kArchive = std::string(ZAN_TEST_BINARY_DIR) + "/examples/sample.pka";

std::string sys(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

// --- child roles -------------------------------------------------------

// A host with a generated record: the instance through the cache road.
int readyThroughCache() {
  const char* search[] = {kUuid};
  zan_component_data* record = zanCreateComponentData(
      "sample-public", "sample", nullptr, "sample-session", search, 1, nullptr, 0, nullptr, 0,
      nullptr, 0, nullptr, 0, kUuid, nullptr, nullptr, 0);
  void* instance = nullptr;
  const bool ready = zanInitializeComponentInstancePkaFileToCache(
      &instance, record, false, 0, 0, nullptr, nullptr, sys(kArchive).c_str());
  return ready ? 0 : 1;
}

// The engine alone over a folder that holds the extracted component.
int readyBareEngine(const std::string& folder) {
  std::string code = sys(folder) + "\\" + kUuid;
  char* search[] = {code.data(), nullptr};
  qobOptions options;
  options.search_path = search;
  auto* script = new WenQfileReader(30, sys(folder).c_str());
  auto* plugins = new VekFileReader();
  auto* instance = new qobInstance(options, script, plugins);
  return instance->GetID() > 0 ? 0 : 1;
}

// --- the parent's timing ------------------------------------------------

std::string self() { return fs::read_symlink("/proc/self/exe").string(); }

// Runs this program in a child role with the given cache root; true when
// it ended with status 0.
bool runChild(const std::vector<std::string>& role, const std::string& cacheRoot) {
  std::vector<std::string> args{self()};
  args.insert(args.end(), role.begin(), role.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::setenv("QOB_CACHE_ROOT", sys(cacheRoot).c_str(), 1);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The processor time of the children waited for so far, in seconds.
double childCpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Reports the children's processor time per iteration as "child_cpu_us":
// the parent's own time is only the spawn and the wait.
class ChildCpu {
 public:
  explicit ChildCpu(benchmark::State& state) : state_(state), start_(childCpuSeconds()) {}
  ~ChildCpu() {
    if (state_.iterations() == 0) return;
    state_.counters["child_cpu_us"] = (childCpuSeconds() - start_) * 1e6 /
                                      static_cast<double>(state_.iterations());
  }

 private:
  benchmark::State& state_;
  double start_;
};

class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "instance-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

bool haveArchive(benchmark::State& state) {
  if (fs::exists(kArchive)) return true;
  state.SkipWithError("the sample archive is missing: build the sample_archive target");
  return false;
}

void BM_ReadyInstanceColdCache(benchmark::State& state) {
  if (!haveArchive(state)) return;
  Scratch scratch;
  const std::string root = scratch.path() + "/root";
  ChildCpu cpu(state);
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ec;
    fs::remove_all(root, ec);
    state.ResumeTiming();
    if (!runChild({"--ready-cache"}, root)) state.SkipWithError("the host failed");
  }
}
BENCHMARK(BM_ReadyInstanceColdCache)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadyInstanceWarmCache(benchmark::State& state) {
  if (!haveArchive(state)) return;
  Scratch scratch;
  const std::string root = scratch.path() + "/root";
  if (!runChild({"--ready-cache"}, root)) state.SkipWithError("the host failed");
  ChildCpu cpu(state);
  for (auto _ : state) {
    if (!runChild({"--ready-cache"}, root)) state.SkipWithError("the host failed");
  }
}
BENCHMARK(BM_ReadyInstanceWarmCache)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadyBareEngineInstance(benchmark::State& state) {
  if (!haveArchive(state)) return;
  Scratch scratch;
  const std::string root = scratch.path() + "/root";
  // The folder the cache extracted the component into.
  if (!runChild({"--ready-cache"}, root)) state.SkipWithError("the host failed");
  const std::string folder = root + "/qobCache7.13/sample0";
  ChildCpu cpu(state);
  for (auto _ : state) {
    if (!runChild({"--ready-bare", folder}, root)) state.SkipWithError("the engine failed");
  }
}
BENCHMARK(BM_ReadyBareEngineInstance)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Child roles end the process as soon as the instance is ready.
  if (argc >= 2 && std::strcmp(argv[1], "--ready-cache") == 0) ::_exit(readyThroughCache());
  if (argc >= 3 && std::strcmp(argv[1], "--ready-bare") == 0) ::_exit(readyBareEngine(argv[2]));
  return runWithRatios(argc, argv,
                       {{"BM_ReadyInstanceWarmCache/real_time", "BM_ReadyBareEngineInstance/real_time"},
                        {"BM_ReadyInstanceColdCache/real_time", "BM_ReadyBareEngineInstance/real_time"}});
}
