// Pack a component folder, extract it through every road an archive can
// take, and compare the trees byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "archive/stream_handle.h"
#include "packer/component_packer.h"
#include "support/temp_dir.h"
#include "tree_snapshot.h"
#include "zanqob/extractor.h"

using zantest::readFile;
using zantest::TempDir;
using zantest::writeFile;

namespace {

const std::string kUuid = "round_0f1e2d3c4b5a69788796a5b4c3d2e1f0";

void makeComponent(const std::string& folder) {
  std::string binary;
  // 7919 is odd, so the low byte runs through all 256 values before it repeats: 0, 239, 222 and so
  // on. That brings zero bytes and line ends into the data, which a text conversion would damage.
  for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 7919) & 0xff);
  // The empty string makes the folder itself, and parents come before children because mkdir makes
  // one level at a time.
  for (const char* d : {"", "/.meta", "/.zelcor", "/.zelcor/sub", "/q", "/q/deep", "/empty"}) {
    mkdir((folder + d).c_str(), 0755);
  }
  // The packer is handed no UUID of its own, yet the extracted files are expected below a folder
  // of that name, so the manifest has to carry it.
  writeFile(folder + "/.meta/manifest.xml", "<manifest uuid=\"" + kUuid + "\"/>");
  writeFile(folder + "/.zelcor/sub/prefs", "pref");
  writeFile(folder + "/q/main.q", "function main\nend\n");
  writeFile(folder + "/q/deep/data.bin", binary);
  writeFile(folder + "/q/empty-file", "");
  writeFile(folder + "/run", "#!/bin/sh\n");
  // Modes other than the usual ones, set with chmod because the umask would alter those given to
  // mkdir.
  chmod((folder + "/run").c_str(), 0750);
  chmod((folder + "/q/deep").c_str(), 0700);
}

struct Packed {
  // Must stay first: the paths below are built from it.
  TempDir tmp;
  std::string folder = tmp / "comp";
  std::string archive = tmp / "comp.pka";
  std::string module = tmp / "host-module";
  std::int32_t appendedSize = 0;

  explicit Packed(bool gzip) {
    makeComponent(folder);
    zanpack::PackOptions options;
    options.gzip = gzip;
    options.completeMessage = "done";
    zanpack::packToFile(folder, options, archive);
    // The module needs content before the archive is added, so that the archive does not start at
    // the beginning of the file.
    writeFile(module, std::string(5000, '\x7f') + "ELF-ish host bytes");
    // The size is kept because zanGetEmbeddedPkaStream is given it to find the archive in the
    // module.
    appendedSize = static_cast<std::int32_t>(zanpack::packAppended(folder, options, module).bytes);
  }

  void expectExtracted(const std::string& target, std::uint64_t reported) const {
    EXPECT_EQ(treeSnapshot(target + "/.meta"), treeSnapshot(folder + "/.meta"));
    EXPECT_EQ(treeSnapshot(target + "/.zelcor"), treeSnapshot(folder + "/.zelcor"));
    // Outside .meta and .zelcor, the component's files move below the UUID folder, so the packed
    // side is compared without those two.
    EXPECT_EQ(treeSnapshot(target + "/" + kUuid), treeSnapshot(folder, ".meta .zelcor"));
    EXPECT_EQ(zantest::listDir(target), ".meta .zelcor " + kUuid);
    // The size the extractor returned has to match the bytes found on disk.
    EXPECT_EQ(reported, treeBytes(target));
  }
};

}  // namespace

TEST(RoundTrip, EveryRoadGivesTheFolderBack) {
  for (bool gzip : {false, true}) {
    SCOPED_TRACE(gzip ? "gzip" : "plain");
    Packed p(gzip);
    ASSERT_GT(p.appendedSize, 8192);

    zanExtractor fromFile = zanMakePkaFileExtractor(p.archive.c_str());
    p.expectExtracted(p.tmp / "file", fromFile((p.tmp / "file").c_str()));

    auto stream = std::make_shared<std::ifstream>(p.archive, std::ios::binary);
    zanExtractor fromStream = zanMakePkaStreamExtractor(stream, 0);
    // Gives up the test's own reference, so the extractor must keep the stream alive by itself.
    stream.reset();
    p.expectExtracted(p.tmp / "stream", fromStream((p.tmp / "stream").c_str()));

    const std::string bytes = readFile(p.archive);
    zanStreamHandle memory = zanGetStreamFromArraySrc(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    ASSERT_NE(memory, nullptr);
    zanExtractor fromMemory = zanMakePkaStreamExtractor(zanStreamOfHandle(memory), 0);
    // The handle goes before the extractor is used: the stream taken from it has to outlive it.
    zanDestroyStream(memory);
    p.expectExtracted(p.tmp / "memory", fromMemory((p.tmp / "memory").c_str()));

    zanStreamHandle appended = zanGetEmbeddedPkaStream(p.module.c_str(), p.appendedSize);
    ASSERT_NE(appended, nullptr);
    zanExtractor fromModule = zanMakePkaStreamExtractor(zanStreamOfHandle(appended), 0);
    zanDestroyStream(appended);
    p.expectExtracted(p.tmp / "appended", fromModule((p.tmp / "appended").c_str()));
    // The extractor puts its stream back, so a second call reads it all again.
    p.expectExtracted(p.tmp / "appended-again", fromModule((p.tmp / "appended-again").c_str()));
  }
}
