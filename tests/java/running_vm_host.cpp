// A host that runs a Java VM of its own, as a Java wrapper's host does:
// loads the VM library given as the argument, starts a VM, and checks that
// the deployed configuration finds that very VM.  Exit 0 when it does.
#include <jni.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "java/java_vm_config_deployed.h"
#include "java_test_support.h"
#include "support/small_java_vm.h"

namespace {

int fail(const std::string& why) {
  std::fprintf(stderr, "running_vm_host: %s\n", why.c_str());
  return 1;
}

}  // namespace

// The leak checker cannot stop the VM's threads at exit; the configuration's
// own leaks are checked in the test program, which runs no VM.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "detect_leaks=0";
}

int main(int argc, char** argv) {
  if (argc != 2) return fail("usage: running_vm_host LIBJVM");
  std::string why;
  JavaVM* vm = zantest::startSmallJavaVm(argv[1], why);
  if (!vm) return fail(why);

  int result = 0;
  {
    JavaVMConfigDeployed config;
    const std::string expected = javatest::canonicalSystemPath(argv[1]);
    if (config.jvmLocation() != expected) {
      result = fail("location is '" + config.jvmLocation() + "', not '" + expected + "'");
    } else if (!config.hasJavaVM()) {
      result = fail("no running VM found");
    } else if (config.getJavaVM() != vm) {
      result = fail("found a VM other than the one started");
    }
  }
  if (vm->DestroyJavaVM() != JNI_OK) result = fail("the VM did not end");
  return result;
}
