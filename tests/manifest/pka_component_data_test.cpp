// A record from an archive made by the packer, end to end.

#include "zanqob/pka_component_data.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/allocator.h"
#include "manifest_test_support.h"
#include "support/temp_dir.h"

using namespace manifest_test;
using zantest::TempDir;
using Texts = std::vector<std::string>;

namespace {

const char kUuid[] = "curvefit_0123456789abcdef0123456789abcdef";

// Runs the packer as a child process; its exit status.
int runPacker(const std::vector<std::string>& arguments) {
  const std::string packer = std::string(ZAN_TEST_BINARY_DIR) + "/tools/packer/zanpack";
  std::vector<char*> argv{const_cast<char*>(packer.c_str())};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    execv(packer.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
    ASSERT_EQ(runPacker(arguments), 0);

    const long before = ktLiveBlockCount();
    Record r(zanLoadPkaToComponentData(archive.c_str()));
    ASSERT_NE(r, nullptr) << archive;
    EXPECT_STREQ(r->public_key, "-----BEGIN KEY-----\nab<cd>&ef\n-----END KEY-----");
    EXPECT_STREQ(r->component_name, "curvefit");
    EXPECT_EQ(r->extract_subdir, nullptr);
    EXPECT_STREQ(r->session_key, "  session key with blanks  ");
    EXPECT_EQ(texts(r->search_path_data, r->search_path_count),
              (Texts{"$COMPONENTROOT\\code", "$COMPONENTROOT\\toolbox\\stats"}));
    EXPECT_EQ(texts(r->class_path_data, r->class_path_count),
              (Texts{"$COMPONENTROOT\\java\\fit.jar"}));
    EXPECT_EQ(texts(r->lib_path_data, r->lib_path_count),
              (Texts{"$COMPONENTROOT\\bin\\glnxa64"}));
    EXPECT_EQ(texts(r->app_options_data, r->app_options_count),
              (Texts{"-nojvm", " -logfile out.log "}));
    EXPECT_EQ(r->runtime_options_data, nullptr);
    EXPECT_EQ(r->runtime_options_count, 0u);
    EXPECT_STREQ(r->component_uuid, kUuid) << "the data block's UUID";
    EXPECT_EQ(texts(r->warning_state_data, r->warning_state_count),
              (Texts{"off:QOB:dividebyzero", "on:QOB:Extract"}));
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
  ASSERT_EQ(runPacker({"pack", folder, good}), 0);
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
  ASSERT_EQ(runPacker({"pack", folder, unconvertible}), 0);
  EXPECT_EQ(zanLoadPkaToComponentData(unconvertible.c_str()), nullptr);
}
