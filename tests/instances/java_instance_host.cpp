// A host that runs a Java VM of its own and then starts a component:
//
//   java_instance_host LIBJVM ARCHIVE
//
// The new instance must find the host's VM and install the deployed
// configuration for it; ending the instance must detach this thread from
// the VM so that the host can destroy it.  Prints "installed" when the
// configuration is the host's VM, "ended" after termination; exit 0 when
// everything held.
#include <jni.h>

#include <cstdio>
#include <memory>
#include <string>

#include "jqa/jvm_config_holder.h"
#include "support/small_java_vm.h"
#include "zanqob/application.h"
#include "zanqob/component_instance.h"
#include "zanqob/pka_component_data.h"

namespace {

int fail(const std::string& why) {
  std::fprintf(stderr, "java_instance_host: %s\n", why.c_str());
  return 1;
}

}  // namespace

// The leak checker cannot stop the VM's threads at exit.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "detect_leaks=0";
}

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: java_instance_host LIBJVM ARCHIVE");
  std::string why;
  JavaVM* vm = zantest::startSmallJavaVm(argv[1], why);
  if (!vm) return fail(why);
  zan_component_data* record = zanLoadPkaToComponentData(argv[2]);
  if (!record) return fail("no record");
  void* instance = nullptr;
  if (!zanInitializeComponentInstancePkaFileToCache(&instance, record, false, 0, 0, nullptr,
                                                    nullptr, argv[2])) {
    return fail("the component did not start");
  }
  const std::shared_ptr<jqa::JavaVMConfig> config = qljGetJVMConfig();
  if (!config || !config->hasJavaVM() || config->getJavaVM() != vm) {
    return fail("the host's VM is not the installed configuration");
  }
  std::puts("installed");
  if (!zanTerminateInstance(&instance)) return fail("termination failed");
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) != JNI_EDETACHED) {
    return fail("the thread is still attached after termination");
  }
  std::puts("ended");
  zanTerminateApplication();
  zanDestroyComponentData(record);
  qljSetJVMConfig(nullptr);
  return vm->DestroyJavaVM() == JNI_OK ? 0 : fail("the VM did not end");
}
