#include "java/java_vm_config_deployed.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "java_test_support.h"
#include "kit/library_loading.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

static_assert(!std::is_copy_constructible_v<JavaVMConfigDeployed> &&
                  !std::is_copy_assignable_v<JavaVMConfigDeployed>,
              "a configuration is owned through one shared pointer, never copied");

namespace {

std::multiset<std::string> loadedModules() {
  std::multiset<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        static_cast<std::multiset<std::string>*>(data)->insert(info->dlpi_name ? info->dlpi_name
                                                                               : "");
        return 0;
      },
      &names);
  return names;
}

TEST(JavaVMConfigDeployed, HostWithoutAVMLoadsNothingAndHasNoVM) {
  const auto before = loadedModules();
  JavaVMConfigDeployed config;
  EXPECT_EQ(loadedModules(), before);
  EXPECT_EQ(config.jvmLocation(), "");
  EXPECT_FALSE(config.hasJavaVM());
  EXPECT_EQ(config.getJavaVM(), nullptr);
  EXPECT_EQ(config.findRunningJavaVM(), nullptr);
}

// The host's module stays the host's: the configuration's own load is
// released, so once the host lets go the module is gone.
TEST(JavaVMConfigDeployed, LibraryWithoutARunningVMKeepsItsLocation) {
  const std::string module = JAVA_TEST_FAKE_IDLE;
  auto child = zantest::runInChild([&]() -> std::string {
    void* host = dlopen(module.c_str(), RTLD_NOW);
    if (!host) return std::string("cannot load: ") + dlerror();
    const std::string expected = javatest::canonicalSystemPath(module);
    {
      JavaVMConfigDeployed config;
      if (config.hasJavaVM() || config.getJavaVM()) return "a VM was found";
      std::string copy = config.jvmLocation();
      if (copy != expected) return "location '" + copy + "', expected '" + expected + "'";
      copy[0] = '#';
      copy.clear();
      if (config.jvmLocation() != expected) return "the location changed through its copy";
    }
    dlclose(host);
    if (javatest::isLoaded(module)) return "the configuration kept the module loaded";
    return "";
  });
  EXPECT_TRUE(child.exitedNormally);
  EXPECT_EQ(child.report, "");
}

TEST(JavaVMConfigDeployed, FindsTheVMRunningInTheHostsLibrary) {
  const std::string module = JAVA_TEST_FAKE_RUNNING;
  auto child = zantest::runInChild([&]() -> std::string {
    void* host = dlopen(module.c_str(), RTLD_NOW);
    if (!host) return std::string("cannot load: ") + dlerror();
    auto instance = reinterpret_cast<JavaVM* (*)()>(dlsym(host, "fake_jvm_instance"));
    {
      JavaVMConfigDeployed config;
      if (!config.hasJavaVM()) return "no VM found";
      if (config.getJavaVM() != instance()) return "another VM than the library's";
    }
    // The destructor left the VM alone (its invocation table is all null).
    dlclose(host);
    if (javatest::isLoaded(module)) return "the configuration kept the module loaded";
    return "";
  });
  EXPECT_TRUE(child.exitedNormally);
  EXPECT_EQ(child.report, "");
}

// The host loaded the VM library through a link; the file behind the link is
// then replaced by one that is no module, so loading by the full path fails.
TEST(JavaVMConfigDeployed, UnloadableLibraryGivesUnableToAttach) {
  namespace fs = std::filesystem;
  zantest::TempDir dir;
  const std::string real = dir.path() + "/real/libjvm.so";
  const std::string link = dir.path() + "/link/libjvm.so";
  fs::create_directories(dir.path() + "/real");
  fs::create_directories(dir.path() + "/link");
  fs::copy_file(JAVA_TEST_FAKE_RUNNING, real);
  fs::create_symlink(real, link);
  auto child = zantest::runInChild([&]() -> std::string {
    if (!dlopen(link.c_str(), RTLD_NOW)) return std::string("cannot load: ") + dlerror();
    const std::string replacement = dir.path() + "/real/replacement";
    std::ofstream(replacement) << "no module\n";
    fs::rename(replacement, real);
    try {
      JavaVMConfigDeployed config;
      return "constructed, location '" + config.jvmLocation() + "'";
    } catch (const std::runtime_error& e) {
      const std::string prefix = "ZELCOR:Java:UnableToAttach:";
      const std::string text = e.what();
      if (text.compare(0, prefix.size(), prefix) != 0) return "text '" + text + "'";
      const std::string reason = text.substr(prefix.size());
      if (reason != ktLastLibraryError()) return "reason '" + reason + "' is not the loader's";
      if (reason.find("libjvm.so") == std::string::npos) return "reason '" + reason + "'";
    }
    return "";
  });
  EXPECT_TRUE(child.exitedNormally);
  EXPECT_EQ(child.report, "");
}

// Without a VM, nothing is attached or called through a null VM pointer.
TEST(JavaVMConfigDeployed, LoadingTheInterfaceClassWithoutAVMIsAConfigurationError) {
  JavaVMConfigDeployed config;
  ASSERT_FALSE(config.hasJavaVM());
  try {
    config.loadOpaqueJavaInterface("-Djava.class.path=a.jar", "-Djava.library.path=bin");
    FAIL() << "no error";
  } catch (const JavaVMConfigException& e) {
    EXPECT_STREQ(e.what(), "no Java VM");
  }
}

// A host of its own loads the JDK's VM library and starts a VM.
TEST(JavaVMConfigDeployed, FindsAVMThatTheHostStarted) {
  struct stat st {};
  if (stat(JAVA_TEST_JVM_LIBRARY, &st) != 0) {
    GTEST_SKIP() << "no Java VM library at " JAVA_TEST_JVM_LIBRARY;
  }
  const zantest::ProgramRun host = javatest::runVMHost(JAVA_TEST_VM_HOST, JAVA_TEST_JVM_LIBRARY);
  EXPECT_EQ(host.exitCode, 0) << host.out << host.err;
}

}  // namespace
