#include "qob/settings.h"

#include <mutex>

#include "jqa/jvm_config_holder.h"

namespace qob {
namespace {

struct State {
  std::mutex mutex;
  startup_settings recorded;
  bool jvm = true;
  bool noDisplay = false;
  bool javaInitialized = false;
  std::string logfile;
  bool hasLogfile = false;
};

State& state() {
  static auto* s = new State;
  return *s;
}

using Lock = std::lock_guard<std::mutex>;

}  // namespace

void set_runtime_variant(int variant) {
  Lock l(state().mutex);
  state().recorded.runtime_variant = variant;
}

void set_windows_environment(void* module, int /*flags*/) {
  Lock l(state().mutex);
  state().recorded.module = module;
}

void set_jqa_support_level(int level) {
  Lock l(state().mutex);
  state().recorded.jqa_support_level = level;
}

void set_toolboxcache_disabled(bool disabled) {
  Lock l(state().mutex);
  state().recorded.toolboxcache_disabled = disabled;
}

void apply_commandline_args(int count, const char** args) {
  State& s = state();
  Lock l(s.mutex);
  ++s.recorded.commandline_calls;
  for (int i = 0; args && i < count; ++i) {
    if (!args[i]) continue;
    std::string arg = args[i];
    s.recorded.commandline_args.push_back(arg);
    if (arg == "-nojvm") {
      s.jvm = false;
    } else if (arg == "-nodisplay") {
      s.noDisplay = true;
    } else if (arg == "-logfile" && i + 1 < count && args[i + 1]) {
      s.logfile = args[++i];
      s.hasLogfile = true;
      s.recorded.commandline_args.push_back(s.logfile);
    }
  }
}

void set_use_jit(bool use) {
  Lock l(state().mutex);
  state().recorded.use_jit = use;
}

void set_use_accel(bool use) {
  Lock l(state().mutex);
  state().recorded.use_accel = use;
}

bool isJVMEnabled() {
  Lock l(state().mutex);
  return state().jvm;
}

bool isNoDisplaySet() {
  Lock l(state().mutex);
  return state().noDisplay;
}

// Java is up once a configuration with a running VM is installed (or the
// host says so).
bool get_java_initialized() {
  {
    Lock l(state().mutex);
    if (state().javaInitialized) return true;
  }
  auto config = qljGetJVMConfig();
  return config && config->hasJavaVM();
}

void set_java_initialized(bool initialized) {
  Lock l(state().mutex);
  state().javaInitialized = initialized;
}

const char* get_logfile() {
  Lock l(state().mutex);
  return state().hasLogfile ? state().logfile.c_str() : nullptr;
}

startup_settings get_startup_settings() {
  Lock l(state().mutex);
  return state().recorded;
}

void reset_startup_settings() {
  State& s = state();
  Lock l(s.mutex);
  s.recorded = startup_settings{};
  s.jvm = true;
  s.noDisplay = false;
  s.javaInitialized = false;
  s.hasLogfile = false;
  s.logfile.clear();
}

}  // namespace qob

// A stand-alone engine is never the compiler's own session.
extern "C" bool qob_is_tav(void) { return false; }
