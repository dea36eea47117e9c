// Process-wide settings that the host gives the engine at start-up, and
// the queries that answer from them.
#ifndef QOB_SETTINGS_H
#define QOB_SETTINGS_H

#include <string>
#include <vector>

namespace qob {

void set_runtime_variant(int variant);
void set_windows_environment(void* module, int flags);
void set_jqa_support_level(int level);
void set_toolboxcache_disabled(bool disabled);
// Options understood: "-nojvm" (no Java VM), "-nodisplay" (no figures are
// shown), "-logfile NAME" (name of the session log).  Others are kept.
void apply_commandline_args(int count, const char** args);
void set_use_jit(bool use);
void set_use_accel(bool use);

bool isJVMEnabled();
bool isNoDisplaySet();
// A Java VM is in use in this process: a configuration with a running VM
// is installed, or set_java_initialized said so.
bool get_java_initialized();
void set_java_initialized(bool initialized);
// The session log's name, or null.
const char* get_logfile();

// What start-up recorded, for tests.
struct startup_settings {
  int runtime_variant = 0;
  void* module = nullptr;
  int jqa_support_level = 0;
  bool toolboxcache_disabled = false;
  bool use_jit = false;
  bool use_accel = false;
  std::vector<std::string> commandline_args;
  int commandline_calls = 0;
};
startup_settings get_startup_settings();
// Back to the state of a freshly loaded engine.
void reset_startup_settings();

}  // namespace qob

extern "C" bool qob_is_tav(void);

#endif
