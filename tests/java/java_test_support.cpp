#include "java_test_support.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

#include "support/temp_dir.h"

namespace javatest {

zantest::ProgramRun runVMHost(const std::string& program, const std::string& argument) {
  return runVMHost({program, argument}, {});
}

zantest::ProgramRun runVMHost(const std::vector<std::string>& command,
                              const std::vector<std::string>& settings) {
  // The leak checker cannot stop a Java VM's threads at exit; an inherited
  // ASAN_OPTIONS would override the program's own default, so extend it.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string options = std::string(asan && *asan ? asan : "") +
                              (asan && *asan ? ":" : "") + "detect_leaks=0";
  zantest::EnvChanges changes = zantest::settingVariables(settings);
  changes.remove.push_back("ASAN_OPTIONS");
  changes.add.push_back("ASAN_OPTIONS=" + options);
  return zantest::runProgram(command, changes);
}

std::string canonicalSystemPath(const std::string& posixPath) {
  return zantest::toSys(std::filesystem::canonical(posixPath).string());
}

bool isLoaded(const std::string& posixPath) {
  void* handle = ::dlopen(posixPath.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (handle) ::dlclose(handle);
  return handle != nullptr;
}

}  // namespace javatest
