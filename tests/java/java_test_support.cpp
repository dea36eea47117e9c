#include "java_test_support.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

#include "support/temp_dir.h"

namespace javatest {

zantest::ProgramRun runVMHost(const std::string& program, const std::string& argument) {
  // The leak checker cannot stop a Java VM's threads at exit; an inherited
  // ASAN_OPTIONS would override the program's own default, so extend it.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string options = std::string(asan && *asan ? asan : "") +
                              (asan && *asan ? ":" : "") + "detect_leaks=0";
  return zantest::runProgram({program, argument}, {{"ASAN_OPTIONS"}, {"ASAN_OPTIONS=" + options}});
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
