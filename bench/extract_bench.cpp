// Extraction throughput: a 100 MB archive of 5,000 files extracted through
// the file extractor (which also sizes the extracted tree, as every
// extraction does) and, for scale, the same tar body through bsdtar.
// The archive is made in a temporary folder when the program starts and
// removed when it ends.
#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>
#include <ftw.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "zanqob/extractor.h"

extern char** environ;

namespace {

constexpr int kFolders = 50;
constexpr int kFilesPerFolder = 100;
constexpr std::size_t kArchiveBytes = 100u * 1000 * 1000;
constexpr std::size_t kFileBytes = kArchiveBytes / (kFolders * kFilesPerFolder);

std::string makeTempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/zanqob-bench-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
  ::remove(path);
  return 0;
}

void removeTree(const std::string& path) { nftw(path.c_str(), removeEntry, 64, FTW_DEPTH | FTW_PHYS); }

la_ssize_t appendTo(struct archive*, void* out, const void* data, size_t size) {
  static_cast<std::ofstream*>(out)->write(static_cast<const char*>(data),
                                          static_cast<std::streamsize>(size));
  return static_cast<la_ssize_t>(size);
}

// The smallest data block: 8192 bytes with the size at both ends.
std::string dataBlock() {
  std::string block(8192, '\0');
  for (int i = 0; i < 4; ++i) {
    block[i] = block[8188 + i] = static_cast<char>((8192u >> (8 * i)) & 0xff);
  }
  return block;
}

// Writes the tar body to `tarPath`, and the body followed by a data block to
// `pkaPath`.
void makeArchive(const std::string& tarPath, const std::string& pkaPath) {
  std::ofstream out(tarPath, std::ios::binary | std::ios::trunc);
  struct archive* a = archive_write_new();
  archive_write_set_format_pax_restricted(a);
  archive_write_set_bytes_in_last_block(a, 1);
  archive_write_open(a, &out, nullptr, appendTo, nullptr);
  std::vector<char> content(kFileBytes);
  std::uint64_t state = 88172645463325252ull;
  auto member = [&](const std::string& name, unsigned type, std::size_t size) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, name.c_str());
    archive_entry_set_filetype(e, type);
    archive_entry_set_perm(e, type == AE_IFDIR ? 0755 : 0644);
    archive_entry_set_size(e, static_cast<la_int64_t>(size));
    archive_entry_set_mtime(e, 1500000000, 0);
    archive_write_header(a, e);
    archive_entry_free(e);
  };
  member("comp_00000000000000000000000000000000", AE_IFDIR, 0);
  for (int d = 0; d < kFolders; ++d) {
    std::string folder = "comp_00000000000000000000000000000000/f" + std::to_string(d);
    member(folder, AE_IFDIR, 0);
    for (int f = 0; f < kFilesPerFolder; ++f) {
      for (char& c : content) {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        c = static_cast<char>(state);
      }
      member(folder + "/file" + std::to_string(f) + ".bin", AE_IFREG, content.size());
      archive_write_data(a, content.data(), content.size());
    }
  }
  archive_write_close(a);
  archive_write_free(a);
  out.close();
  std::ifstream body(tarPath, std::ios::binary);
  std::ofstream pka(pkaPath, std::ios::binary | std::ios::trunc);
  pka << body.rdbuf() << dataBlock();
  if (!pka) throw std::runtime_error("cannot write the benchmark archive");
}

struct Fixture {
  std::string root = makeTempDir();
  std::string tar = root + "/body.tar";
  std::string pka = root + "/comp.pka";
  Fixture() { makeArchive(tar, pka); }
  ~Fixture() { removeTree(root); }
};

Fixture* fixture = nullptr;

bool runBsdtar(const std::string& archive, const std::string& target) {
  const char* argv[] = {"bsdtar", "-xf", archive.c_str(), "-C", target.c_str(), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, "bsdtar", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    return false;
  }
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <class Extract>
void extractLoop(benchmark::State& state, Extract&& extract) {
  std::string target = fixture->root + "/out";
  for (auto _ : state) {
    state.PauseTiming();
    removeTree(target);
    ::mkdir(target.c_str(), 0755);
    state.ResumeTiming();
    if (!extract(target)) {
      state.SkipWithError("extraction failed");
      break;
    }
  }
  removeTree(target);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kArchiveBytes));
  state.counters["files/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFolders * kFilesPerFolder, benchmark::Counter::kIsRate);
}

void BM_Extractor(benchmark::State& state) {
  zanExtractor extract = zanMakePkaFileExtractor(fixture->pka.c_str());
  extractLoop(state, [&](const std::string& target) {
    try {
      return extract(target.c_str()) >= kArchiveBytes;
    } catch (const zanExtractorError&) {
      return false;
    }
  });
}

void BM_Bsdtar(benchmark::State& state) {
  extractLoop(state, [](const std::string& target) { return runBsdtar(fixture->tar, target); });
}

BENCHMARK(BM_Extractor)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Bsdtar)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Prints the two throughputs and their ratio after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      auto it = run.counters.find("bytes_per_second");
      if (it != run.counters.end()) rates_[run.benchmark_name()] = it->second.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    double ours = rates_["BM_Extractor/iterations:5/real_time"];
    double theirs = rates_["BM_Bsdtar/iterations:5/real_time"];
    if (ours > 0 && theirs > 0) {
      std::printf("extractor %.1f MB/s, bsdtar %.1f MB/s (MB = 10^6 bytes), extractor/bsdtar %.2f\n", ours / 1e6,
                  theirs / 1e6, ours / theirs);
    }
  }

 private:
  std::map<std::string, double> rates_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Fixture made;
  fixture = &made;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
