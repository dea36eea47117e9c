#include "kit/library_loading.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "java_test_support.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

using ProbeValue = int (*)();

// In a child: a symbol found through the global scope pins its module.
TEST(LibraryLoading, LoadsBySystemFormPathWithGlobalSymbols) {
  const std::string module = JAVA_TEST_PROBE_MODULE;
  auto child = zantest::runInChild([&]() -> std::string {
    int status = -1;
    void* handle =
        ktLoadLibraryAndAddGlobalSymbols(zantest::toSys(module).c_str(), &status);
    if (!handle || status != 0) return std::string("not loaded: ") + ktLastLibraryError();
    // Global: found without the handle, as modules loaded later would find it.
    auto probe = reinterpret_cast<ProbeValue>(dlsym(RTLD_DEFAULT, "zan_java_probe_value"));
    if (!probe || probe() != 4711) return "the module's symbol is not global";
    if (ktUnloadLibrary(handle) != 0) return std::string("not unloaded: ") + ktLastLibraryError();
    return "";
  });
  EXPECT_TRUE(child.exitedNormally);
  EXPECT_EQ(child.report, "");
}

TEST(LibraryLoading, UnloadDropsOnlyItsOwnReference) {
  const std::string module = JAVA_TEST_PROBE_MODULE;
  int status = -1;
  void* alone = ktLoadLibraryAndAddGlobalSymbols(module.c_str(), &status);
  ASSERT_NE(alone, nullptr) << ktLastLibraryError();
  EXPECT_EQ(ktUnloadLibrary(alone), 0);
  EXPECT_FALSE(javatest::isLoaded(module));

  void* host = dlopen(module.c_str(), RTLD_NOW);
  ASSERT_NE(host, nullptr);
  void* handle = ktLoadLibraryAndAddGlobalSymbols(module.c_str(), &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(handle, host);
  EXPECT_EQ(ktUnloadLibrary(handle), 0);
  EXPECT_TRUE(javatest::isLoaded(module));
  dlclose(host);
  EXPECT_FALSE(javatest::isLoaded(module));
}

TEST(LibraryLoading, FailuresGiveNoHandleAndTheReason) {
  zantest::TempDir dir;
  const std::string notALibrary = dir.path() + "/libtext.so";
  std::ofstream(notALibrary) << "plain text, not a module\n";
  struct Case {
    const char* name;
    const char* path;
    std::string reasonHolds;
  };
  const std::string missing = dir.path() + "/libmissing.so";
  const std::string notALibrarySystem = zantest::toSys(notALibrary);
  const Case cases[] = {
      {"missing file", missing.c_str(), "libmissing.so"},
      {"not a module", notALibrarySystem.c_str(), "libtext.so"},
      {"empty path", "", "no library path given"},
      {"null path", nullptr, "no library path given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int status = -1;
    EXPECT_EQ(ktLoadLibraryAndAddGlobalSymbols(c.path, &status), nullptr);
    EXPECT_NE(status, 0);
    EXPECT_NE(std::string(ktLastLibraryError()).find(c.reasonHolds), std::string::npos)
        << ktLastLibraryError();
  }
}

TEST(LibraryLoading, UnloadingNothingSucceeds) { EXPECT_EQ(ktUnloadLibrary(nullptr), 0); }

}  // namespace
