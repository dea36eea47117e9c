// Extraction throughput: a 100 MB archive of 5,000 files extracted through
// the file extractor (whose answer is the bytes of the extracted tree), in
// this process and as a whole process of its own, against `cp -r` of the
// same tree and the same tar body through bsdtar.
// The archive is made in a temporary folder when the program starts and
// removed when it ends.  Run with --benchmark_repetitions=3 (or more) and
// --benchmark_enable_random_interleaving=true for comparable pairs.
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

#include "ratio_reporter.h"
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

bool extractWithLibrary(const std::string& pka, const std::string& target) {
  zanExtractor extract = zanMakePkaFileExtractor(pka.c_str());
  try {
    return extract(target.c_str()) >= kArchiveBytes;
  } catch (const zanExtractorError&) {
    return false;
  }
}

// True when the program ran and ended with status 0.
bool run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string self() {
  char path[4096];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) throw std::runtime_error("cannot find this program");
  return std::string(path, static_cast<std::size_t>(n));
}

struct Fixture {
  std::string root = makeTempDir();
  std::string tar = root + "/body.tar";
  std::string pka = root + "/comp.pka";
  std::string tree = root + "/tree";  // the archive's tree, as cp copies it
  Fixture() {
    makeArchive(tar, pka);
    ::mkdir(tree.c_str(), 0755);
    if (!extractWithLibrary(pka, tree)) throw std::runtime_error("cannot extract the archive");
  }
  ~Fixture() { removeTree(root); }
};

Fixture* fixture = nullptr;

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
  extractLoop(state, [](const std::string& target) { return extractWithLibrary(fixture->pka, target); });
}

// The extractor as a process of its own, from spawn to exit.
void BM_ExtractorProcess(benchmark::State& state) {
  const std::string program = self();
  extractLoop(state, [&](const std::string& target) {
    return run({program, "--extract", fixture->pka, target});
  });
}

void BM_CpR(benchmark::State& state) {
  extractLoop(state, [](const std::string& target) {
    return run({"cp", "-r", fixture->tree + "/comp_00000000000000000000000000000000", target + "/"});
  });
}

void BM_Bsdtar(benchmark::State& state) {
  extractLoop(state, [](const std::string& target) {
    return run({"bsdtar", "-xf", fixture->tar, "-C", target});
  });
}

BENCHMARK(BM_Extractor)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_ExtractorProcess)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_CpR)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Bsdtar)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // The child role: one extraction, then exit.
  if (argc == 4 && std::string(argv[1]) == "--extract")
    return extractWithLibrary(argv[2], argv[3]) ? 0 : 1;
  Fixture made;
  fixture = &made;
  return runWithRatios(argc, argv,
                       {{"BM_ExtractorProcess/iterations:5/real_time", "BM_CpR/iterations:5/real_time"},
                        {"BM_ExtractorProcess/iterations:5/real_time", "BM_Bsdtar/iterations:5/real_time"}});
}
