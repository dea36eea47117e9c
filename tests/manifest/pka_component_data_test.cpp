// A record from an archive made by the packer, end to end.

#include "zanqob/pka_component_data.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/allocator.h"
#include "manifest_test_support.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

using namespace manifest_test;
using zantest::TempDir;

namespace {

const char kUuid[] = "curvefit_0123456789abcdef0123456789abcdef";

// Runs the packer as a child process.
zantest::ProgramRun runPacker(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{std::string(ZAN_TEST_BINARY_DIR) + "/tools/packer/zanpack"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return zantest::runProgram(argv);
}

// A component folder with the full manifest, its uuid attribute set.
std::string componentFolder(const TempDir& dir) {
  const std::string folder = dir.path() + "/curvefit";
  std::filesystem::create_directories(folder + "/.meta");
  std::filesystem::create_directories(folder + "/code");
  std::ofstream(folder + "/.meta/manifest.xml")
      << replaced(fixture("full.xml"), "uuid=\"not-the-record-uuid\"",
                  std::string("uuid=\"") + kUuid + "\"");
  std::ofstream(folder + "/code/curvefit.q") << "function varargout = curvefit(x, y)\n";
  return folder;
}

}  // namespace

TEST(PkaComponentData, PackedFolderGivesItsRecordWordForWord) {
  TempDir dir;
  const std::string folder = componentFolder(dir);
  for (bool gzip : {false, true}) {
    const std::string archive = dir.path() + (gzip ? "/fit-gz.pka" : "/fit.pka");
    std::vector<std::string> arguments{"pack"};
    if (gzip) arguments.push_back("--gzip");
    arguments.insert(arguments.end(), {folder, archive});
    const zantest::ProgramRun packed = runPacker(arguments);
    ASSERT_EQ(packed.exitCode, 0) << packed.err;

    const long before = ktLiveBlockCount();
    Record r(zanLoadPkaToComponentData(archive.c_str()));
    ASSERT_NE(r, nullptr) << archive;
    {
      SCOPED_TRACE(archive);
      expectFullManifestWords(*r);
    }
    EXPECT_STREQ(r->component_uuid, kUuid) << "the data block's UUID";
    EXPECT_STREQ(r->component_dir, zantest::toSys(dir.path()).c_str());
    EXPECT_EQ(r->main_output_count, 0);
    r.reset();
    EXPECT_EQ(ktLiveBlockCount(), before);
  }
}

TEST(PkaComponentData, ArchivesThatCannotGiveARecordGiveNull) {
  TempDir dir;
  const std::string folder = componentFolder(dir);
  const std::string good = dir.path() + "/fit.pka";
  const zantest::ProgramRun packed = runPacker({"pack", folder, good});
  ASSERT_EQ(packed.exitCode, 0) << packed.err;
  std::ifstream in(good, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string block = bytes.substr(bytes.size() - 8192);
  std::string noUuid = bytes;
  noUuid[bytes.size() - 8192 + 44] = '\0';

  struct Case { const char* what; std::string content; };
  const Case cases[] = {
      {"no data block", bytes.substr(0, bytes.size() - 8192)},
      {"cut data block", bytes.substr(0, bytes.size() - 1)},
      {"UUID field beginning with NUL", noUuid},
      {"a data block behind no archive body", std::string(512, 'x') + block},
  };
  for (const Case& c : cases) {
    const std::string path = dir.write("bad.pka", c.content);
    EXPECT_EQ(zanLoadPkaToComponentData(path.c_str()), nullptr) << c.what;
  }
  EXPECT_EQ(zanLoadPkaToComponentData((dir.path() + "/absent.pka").c_str()), nullptr);
  EXPECT_EQ(zanLoadPkaToComponentData(nullptr), nullptr);

  // An archive whose manifest does not convert.
  std::ofstream(folder + "/.meta/manifest.xml")
      << "<manifest uuid=\"" << kUuid << "\" default-config=\"none\"/>";
  const std::string unconvertible = dir.path() + "/bad-manifest.pka";
  const zantest::ProgramRun repacked = runPacker({"pack", folder, unconvertible});
  ASSERT_EQ(repacked.exitCode, 0) << repacked.err;
  EXPECT_EQ(zanLoadPkaToComponentData(unconvertible.c_str()), nullptr);
}
