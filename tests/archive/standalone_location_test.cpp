#include "archive/standalone_location.h"

#include "support/error_collector.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>


namespace {

const std::string kNotFound = "Cannot find the directory containing the 'drcalc' component";
const std::string kNoPlugin = "cannot generate VEK files";
const std::string kNoBlock = "cannot generate Ganvex G-functions";
const std::string kUnknown =
    "the component 'drcalc' has a \"Target Type\" which the QOB\n cannot recognize";
const std::string kUnknownName = " Component name: 'drcalc'";

std::string moduleDirectory() {
  char resolved[PATH_MAX];
  if (!::realpath(ARCHIVE_LIBRARY_MODULE, resolved)) return "";
  std::string path = zantest::toSys(resolved);
  return path.substr(0, path.rfind('\\'));
}

struct ModuleLoad {
  explicit ModuleLoad(bool load) : handle(load ? ::dlopen(ARCHIVE_LIBRARY_MODULE, RTLD_NOW) : nullptr) {}
  ~ModuleLoad() {
    if (handle) ::dlclose(handle);
  }
  void* handle;
};

struct Case {
  const char* what;
  int kind;
  const char* recordDir;  // below the scratch folder; null for none
  std::vector<std::string> files;
  std::vector<std::string> path;  // PATH items below the scratch folder
  const char* cwd;
  bool loadModule;
  const char* expected;  // below the scratch folder; "@module" for the module's folder; null: empty
  std::vector<std::string> messages;
};

}  // namespace

TEST(StandaloneLocation, FindsTheArchiveByTheKindOfTarget) {
  const Case cases[] = {
      {"record directory holds the archive", zanTargetExecutable, "app", {"app/drcalc.pka", "bin/drcalc"},
       {"bin"}, "cwd", false, "app", {}},
      {"record directory without the archive gives way to PATH", zanTargetExecutable, "app",
       {"bin/drcalc"}, {"empty", "bin"}, "cwd", false, "bin", {}},
      {"executable in the current directory", zanTargetExecutable, nullptr,
       {"cwd/drcalc", "bin/drcalc"}, {"bin"}, "cwd", false, "cwd", {}},
      {"executable on PATH, item with a trailing separator", zanTargetExecutable, nullptr,
       {"bin/drcalc"}, {"bin/"}, "cwd", false, "bin", {}},
      {"loaded library module", zanTargetSharedLibrary, nullptr, {"cwd/drcalc.pka"}, {}, "cwd", true,
       "@module", {}},
      {"library module not loaded: its archive on PATH", zanTargetSharedLibrary, nullptr,
       {"lib/drcalc.pka"}, {"lib"}, "cwd", false, "lib", {}},
      {"archive on PATH", zanTargetArchive, nullptr, {"pkas/drcalc.pka", "bin/drcalc"},
       {"bin", "pkas"}, "cwd", false, "pkas", {}},
      {"missing", zanTargetExecutable, nullptr, {"bin/drcalc.pka"}, {"bin"}, "cwd", false, nullptr,
       {kNotFound}},
      {"plug-in target", zanTargetPlugin, nullptr, {"cwd/drcalc.pka"}, {}, "cwd", false, nullptr,
       {kNoPlugin, kNotFound}},
      {"block-function target", zanTargetBlockFunction, nullptr, {"cwd/drcalc.pka"}, {}, "cwd",
       false, nullptr, {kNoBlock, kNotFound}},
      {"unknown target", 7, nullptr, {"cwd/drcalc.pka"}, {}, "cwd", false, nullptr,
       {kUnknown, kUnknownName, kNotFound}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zantest::TempDir dir;
    std::filesystem::create_directories(dir / c.cwd);
    std::filesystem::create_directories(dir / "empty");
    for (const std::string& file : c.files) zantest::writeFile(dir / file, "x");
    std::string pathValue;
    for (const std::string& item : c.path) pathValue += (pathValue.empty() ? "" : ":") + (dir / item);
    zantest::ScopedEnv path("PATH", pathValue);
    zantest::ScopedCwd cwd(dir / c.cwd);
    ModuleLoad module(c.loadModule);
    ASSERT_EQ(module.handle != nullptr, c.loadModule) << ::dlerror();
    const std::string recordDir = c.recordDir ? dir.sys(c.recordDir) : "";

    zantest::ErrorCollector messages;
    const fsPathString found =
        locateStandaloneArchive("drcalc", c.recordDir ? recordDir.c_str() : nullptr, c.kind);

    std::string expected;
    if (c.expected) expected = std::string(c.expected) == "@module" ? moduleDirectory() : dir.sys(c.expected);
    EXPECT_EQ(found.str(), expected);
    // Each message is told once.
    for (const std::string& message : c.messages) {
      EXPECT_TRUE(messages.holds(message)) << messages.text;
      EXPECT_EQ(messages.text.find(message), messages.text.rfind(message)) << messages.text;
    }
    if (c.messages.empty()) {
      EXPECT_EQ(messages.text, "");
    }
  }
}

TEST(StandaloneLocation, NoNameGivesNothing) {
  zantest::ErrorCollector messages;
  EXPECT_TRUE(locateStandaloneArchive(nullptr, nullptr, zanTargetExecutable).empty());
  EXPECT_TRUE(locateStandaloneArchive("", "C:\\apps", zanTargetExecutable).empty());
  EXPECT_TRUE(findComponentDirectory(std::string(2044, 'n').c_str(), zanTargetExecutable).empty());
  EXPECT_EQ(messages.text, "");
}

TEST(StandaloneLocation, ARootDirectoryKeepsItsSeparator) {
  zantest::TempDir dir;
  zantest::ScopedCwd cwd(dir.path());
  zantest::ScopedEnv list("STANDALONE_LIST", " : /  :");
  char out[zanStandaloneBufferSize];
  ASSERT_TRUE(searchDirectoryList("STANDALONE_LIST", "tmp", out, sizeof out));
  EXPECT_STREQ(out, "\\");
  EXPECT_FALSE(searchDirectoryList("STANDALONE_LIST", "tmp", out, 1)) << "a text that does not fit";
  EXPECT_FALSE(searchDirectoryList("STANDALONE_UNSET", "tmp", out, sizeof out));
}

TEST(StandaloneLocation, ArchivePathAndExtractionDirectory) {
  EXPECT_EQ(makeArchivePath(fsPathString("C:\\apps"), "calc").str(), "C:\\apps\\calc.pka");
  EXPECT_EQ(makeArchivePath(fsPathString("C:\\apps"), "calc.pka").str(), "C:\\apps\\calc.pka");
  EXPECT_EQ(makeStandaloneExtractionDir(fsPathString("C:\\apps"), "calc", nullptr).str(),
            "C:\\apps\\calc_qob");
  EXPECT_EQ(makeStandaloneExtractionDir(fsPathString("C:\\apps\\"), "calc", "").str(),
            "C:\\apps\\calc_qob");
  EXPECT_EQ(makeStandaloneExtractionDir(fsPathString("C:\\apps"), "calc", "v2").str(),
            "C:\\apps\\calc_qob\\v2");
  EXPECT_TRUE(makeStandaloneExtractionDir(fsPathString(""), "calc", "v2").empty());
}
