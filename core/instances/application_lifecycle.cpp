#include "core/instances/application_lifecycle.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>

#include "core/boundary.h"
#include "core/default_writers.h"
#include "core/lifecycle_state.h"
#include "core/message_ids.h"
#include "core/numeric_cast.h"
#include "fsvc/path_tests.h"
#include "plbf/app.h"
#include "plservices/install_roots.h"
#include "qob/instance_data.h"
#include "qob/settings.h"
#include "qob/shutdown.h"
#include "win/module_handle.h"
#include "zanqob/application.h"
#include "zanqob/messages.h"
#include "zanqob/path_macros.h"
#include "zanqob/runtime_lock.h"

namespace {

// Changed only under the global runtime lock; the initialisation count is
// also read without it by zanIsQOBInitialized.
struct LifeCycle {
  std::atomic<std::int32_t> initCount{0};
  bool terminated = false;
  std::uint32_t inhibitCount = 0;
  std::int32_t exitCode = 0;
  std::unique_ptr<bf::app::init> app;
};

LifeCycle& lifeCycle() {
  static LifeCycle state;
  return state;
}

std::atomic<std::int32_t> instanceCount{0};

constexpr const char* kRuntimeLibDirMacro = "$RUNTIMELIBDIR";

void holdInhibition(LifeCycle& s) {
  if (s.inhibitCount == 0) qob_inhibit_shutdown();
  ++s.inhibitCount;
}

void releaseInhibition(LifeCycle& s) {
  if (s.inhibitCount == 0) return;
  if (--s.inhibitCount == 0) qob_uninhibit_shutdown();
}

// The foundation's application object, made from the caller's options.
// An object left by an earlier attempt that did not count (a refused final
// termination, a missing runtime directory) goes first, so that the process
// never holds two.  False, with the text written, for a standard exception.
bool createApplicationObject(LifeCycle& s, const char**& options, std::size_t count) {
  try {
    int argc = zan::toInt32(count);
    s.app.reset();
    s.app.reset(new bf::app::init(argc, options, nullptr));
    return true;
  } catch (const std::exception& e) {
    zanDefaultErrorWriter(e.what());
    return false;
  }
}

bool provideRuntimeLibDir() {
  zanRuntimePathMacros* macros = zanRuntimePathMacros::getInstance();
  const char* dir = macros->get(kRuntimeLibDirMacro);
  if (dir && fsIsDirectory(dir)) return true;
  const char* bin = srGetBinArchDir();
  if (!bin || !fsIsDirectory(bin)) {
    zanPrintErrorMsg(ZANQOB_CANNOT_FIND_QOB_ROOT);
    return false;
  }
  macros->add(kRuntimeLibDirMacro, bin);
  return true;
}

bool firstInitialization(LifeCycle& s, const char** options, std::size_t count) {
  if (!createApplicationObject(s, options, count)) return false;
  qob::set_runtime_variant(3);
  if (!provideRuntimeLibDir()) return false;
  qob::set_windows_environment(GetModuleHandleA(nullptr), 0);
  qob::set_jqa_support_level(5);
  qob::set_toolboxcache_disabled(true);
  if (options && count != 0) qob::apply_commandline_args(zan::toInt32(count), options);
  qob::set_use_jit(true);
  qob::set_use_accel(true);
  return true;
}

bool initializeApplication(const char** options, std::size_t count) {
  plLock lock;
  LifeCycle& s = lifeCycle();
  if (s.terminated) {
    zanPrintErrorMsg(ZANQOB_APP_TERMINATED);
    return false;
  }
  bool result = false;
  if (s.initCount == 0) {
    if (!firstInitialization(s, options, count)) return false;
    result = true;
  } else {
    // Refused, yet counted, so that the host's terminations stay paired.
    zanPrintErrorMsg(ZANQOB_CAN_INIT_APP_ONLY_ONCE);
  }
  qob_init_instance_data();
  ++s.initCount;
  holdInhibition(s);
  return result;
}

// A termination that matches no initialisation changes nothing: it must not
// give up an inhibition that the host holds for itself.
bool terminateApplication() {
  plLock lock;
  LifeCycle& s = lifeCycle();
  if (s.initCount == 0) return true;
  releaseInhibition(s);
  if (--s.initCount > 0) return true;
  if (s.inhibitCount > 0) {
    zanDefaultErrorWriter("Attempt to terminate while inhibit-shutdown is active\n");
    return false;
  }
  s.terminated = true;
  qob_reset_instance_data();
  s.app.reset();
  return true;
}

}  // namespace

extern "C" ZANQOB_API bool zanInitializeApplication(const char** options, size_t count) noexcept {
  return zan::guarded(false, [&] { return initializeApplication(options, count); });
}

extern "C" ZANQOB_API bool zanTerminateApplication(void) noexcept {
  return zan::guarded(false, [] { return terminateApplication(); });
}

extern "C" ZANQOB_API void zanInhibitShutdown(void) noexcept {
  zan::guardedVoid([] {
    plLock lock;
    holdInhibition(lifeCycle());
  });
}

extern "C" ZANQOB_API void zanUninhibitShutdown(void) noexcept {
  zan::guardedVoid([] {
    plLock lock;
    LifeCycle& s = lifeCycle();
    if (s.inhibitCount == 0) {
      zanDefaultErrorWriter("Attempt to uninhibit shutdown when shutdown is not inhibited\n");
      return;
    }
    releaseInhibition(s);
  });
}

extern "C" ZANQOB_API void zanSetExitCode(int code) noexcept {
  plLock lock;
  lifeCycle().exitCode = code;
}

extern "C" ZANQOB_API bool zanIsQOBInitialized(void) noexcept { return lifeCycle().initCount > 0; }

extern "C" ZANQOB_API bool zanIsJVMEnabled(void) noexcept {
  return zan::guarded(false, [] { return qob::isJVMEnabled(); });
}

extern "C" ZANQOB_API bool zanIsNoDisplaySet(void) noexcept {
  return zan::guarded(false, [] { return qob::isNoDisplaySet(); });
}

extern "C" ZANQOB_API const char* zanGetLogFileName(void) noexcept {
  return zan::guarded<const char*>(nullptr, [] { return qob::get_logfile(); });
}

extern "C" ZANQOB_API bool zanIsTav(void) noexcept { return qob_is_tav(); }

bool zanEnsureApplicationInitialized() {
  plLock lock;
  if (lifeCycle().initCount < 1) return zanInitializeApplication(nullptr, 0);
  return true;
}

std::int32_t zanIncrementInstanceCount() { return ++instanceCount; }

std::int32_t zanDecrementInstanceCount() { return --instanceCount; }

std::int32_t zanGetExitCode() {
  plLock lock;
  return lifeCycle().exitCode;
}

zanLifeCycleState zanGetLifeCycleState() {
  plLock lock;
  const LifeCycle& s = lifeCycle();
  return {s.initCount.load(), s.inhibitCount, s.terminated, s.app != nullptr};
}
