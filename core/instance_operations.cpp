#include "core/boundary.h"
#include "core/runtime_version.h"
#include "qob/figures.h"
#include "qob/instance.h"
#include "ry/ry.h"
#include "zanqob/instance.h"

extern "C" ZANQOB_API bool zanGetGlobal(qobInstance* instance, const char* name,
                                        ryArray** value) noexcept {
  return zan::guarded(false, [&] {
    if (!instance || !name || !value) return false;
    const ryArray* global = nullptr;
    *value = instance->GetGlobalVariable(name, &global) && global
                 ? ryCreateSharedDataCopy(global)
                 : nullptr;
    return *value != nullptr;
  });
}

// The engine's own answer is passed on: a name it refuses is no success.
extern "C" ZANQOB_API bool zanSetGlobal(qobInstance* instance, const char* name,
                                        const ryArray* value) noexcept {
  return zan::guarded(false, [&] {
    return instance && name && value && instance->SetGlobalVariable(name, value);
  });
}

extern "C" ZANQOB_API const char* zanGetLastErrorCode(qobInstance* instance) noexcept {
  return zan::guarded<const char*>(nullptr,
                                   [&] { return instance ? instance->GetLastError() : nullptr; });
}

extern "C" ZANQOB_API const char* zanGetLastErrorMessage(qobInstance* instance) noexcept {
  return zan::guarded<const char*>(nullptr, [&] {
    return instance ? instance->GetLastErrorMessageWithLineNumber() : nullptr;
  });
}

extern "C" ZANQOB_API void zanSetLastErrIdAndMsg(qobInstance* instance, const char* identifier,
                                                 const char* message) noexcept {
  zan::guardedVoid([&] {
    if (instance) instance->SetLastErrIdAndMsg(identifier, message);
  });
}

extern "C" ZANQOB_API int zanGetLastErrIdAndMsg(const char** identifier,
                                                const char** message) noexcept {
  return ryGetLastErrIdAndMsg(identifier, message);
}

namespace {

qob::print_function writerFunction(zanOutputWriter writer) {
  return writer ? qob::print_function(writer) : qob::print_function();
}

}  // namespace

extern "C" ZANQOB_API void zanSetPrintHandler(qobInstance* instance,
                                              zanOutputWriter writer) noexcept {
  zan::guardedVoid([&] {
    if (instance) instance->SetSimplePrintHandler(writerFunction(writer));
  });
}

extern "C" ZANQOB_API void zanSetErrorHandler(qobInstance* instance,
                                              zanOutputWriter writer) noexcept {
  zan::guardedVoid([&] {
    if (instance) instance->SetSimpleErrorHandler(writerFunction(writer));
  });
}

extern "C" ZANQOB_API bool zanPushActivation(qobInstance* instance) noexcept {
  return zan::guarded(false, [&] { return instance && instance->PushActivation(); });
}

extern "C" ZANQOB_API bool zanPopActivation(qobInstance* instance) noexcept {
  return zan::guarded(false, [&] { return instance && instance->PopActivation(); });
}

// Figures are process-wide in the runtime; the instance is not consulted.
extern "C" ZANQOB_API void zanKillAllFigures(qobInstance*) noexcept {
  zan::guardedVoid([] { qob_kill_all_figures(); });
}

extern "C" ZANQOB_API void zanWaitForFiguresToDie(qobInstance*) noexcept {
  zan::guardedVoid([] { qob_wait_for_figures_to_die(); });
}

extern "C" ZANQOB_API bool zanRegisterExternalFunction(qobInstance* instance, const char* name,
                                                       ryGatewayFunction gateway) noexcept {
  return zan::guarded(false, [&] { return qobRegisterExternalFunction(instance, name, gateway); });
}

extern "C" ZANQOB_API int zanGetID(qobInstance* instance) noexcept {
  return instance ? instance->GetID() : 0;
}

extern "C" ZANQOB_API qobInstance* zanGetActiveQOB(void) noexcept {
  return zan::guarded<qobInstance*>(nullptr, [] { return qobInstance::GetQOB(); });
}

extern "C" ZANQOB_API int zanGetActiveID(void) noexcept {
  return zan::guarded(0, [] {
    qobInstance* active = qobInstance::GetQOB();
    return active ? active->GetID() : 0;
  });
}

extern "C" ZANQOB_API bool zanGetQOBVersion(const char** version) noexcept {
  if (!version) return false;
  *version = zanRuntimeVersionText.c_str();
  return true;
}
