// A host that runs a Java VM of its own and then starts a component:
//
//   java_instance_host LIBJVM ARCHIVE [FUNCTION]
//
// The new instance must find the host's VM and install the deployed
// configuration for it; ending the instance must detach this thread from
// the VM so that the host can destroy it.  Prints "installed" when the
// configuration is the host's VM, "ended" after termination; exit 0 when
// everything held.  With FUNCTION, Java is enabled for script code and the
// function is called with one output between the two: "java: " and the
// text it returns.
#include <jni.h>

#include <cstdio>
#include <memory>
#include <string>

#include "jqa/jvm_config_holder.h"
#include "plservices/java_mode.h"
#include "ry/ry.h"
#include "support/small_java_vm.h"
#include "zanqob/application.h"
#include "zanqob/component_instance.h"
#include "zanqob/feval.h"
#include "zanqob/instance.h"
#include "zanqob/pka_component_data.h"

namespace {

int fail(const std::string& why) {
  std::fprintf(stderr, "java_instance_host: %s\n", why.c_str());
  return 1;
}

// The function's text output, or a reason prefixed with '!'.
std::string callForText(void* instance, const char* function) {
  ryArray* out = nullptr;
  if (!zanFeval(static_cast<qobInstance*>(instance), function, 1, &out, 0, nullptr)) {
    const char* message = zanGetLastErrorMessage(static_cast<qobInstance*>(instance));
    return std::string("!the call failed: ") + (message ? message : "");
  }
  char* text = out ? ryArrayToString(out) : nullptr;
  const std::string value = text ? text : "!no text";
  ryFree(text);
  ryDestroyArray(out);
  return value;
}

}  // namespace

// The leak checker cannot stop the VM's threads at exit.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "detect_leaks=0";
}

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) return fail("usage: java_instance_host LIBJVM ARCHIVE [FUNCTION]");
  std::string why;
  JavaVM* vm = zantest::startSmallJavaVm(argv[1], why);
  if (!vm) return fail(why);
  if (argc == 4) srSetJavaEnabled(true);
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
  if (argc == 4) {
    const std::string text = callForText(instance, argv[3]);
    if (!text.empty() && text[0] == '!') return fail(text.substr(1));
    std::printf("java: %s\n", text.c_str());
  }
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
