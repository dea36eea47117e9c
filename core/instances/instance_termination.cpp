#include "core/instances/instance_termination.h"

#include "core/instances/application_lifecycle.h"
#include "core/boundary.h"
#include "core/instance_exit_reports.h"
#include "core/message_ids.h"
#include "jqa/thread_attachment.h"
#include "qob/instance_data.h"
#include "qob/settings.h"
#include "zanqob/component_instance.h"
#include "zanqob/messages.h"

namespace {

// The id is read before the instance is gone.  Clearing its data drops the
// user data and the extracted component; on the cache road this gives up
// the component's read lock and runs the cache's update, on this thread.
void detachAndClear(qobInstance* instance) {
  const int id = instance->GetID();
  instance->PopActivation();
  qobInstance::Detach(instance);
  qob_clear_all_instance_data(id);
}

bool terminateInstance(qobInstance** handle) {
  if (!handle) {
    zanPrintErrorMsg(ZANQOB_INVALID_QOB_HANDLE);
    return false;
  }
  qobInstance* instance = *handle;
  if (!instance) return true;
  if (zanDecrementInstanceCount() == 0) {
    // The reports only inform: one that cannot be written (a host's handler
    // that throws, say) must not leave the instance half ended.
    zan::guardedVoid([&] { zanWarnFiguresAtExit(instance); });
    zan::guardedVoid([&] { zanWarnClassesInUseAtExit(instance); });
  }
  if (qob::get_java_initialized()) qljDetachCurrentThread();
  detachAndClear(instance);
  *handle = nullptr;
  return true;
}

}  // namespace

void zanTearDownInstance(qobInstance** instance) noexcept {
  if (!instance || !*instance) return;
  zan::guardedVoid([&] { detachAndClear(*instance); });
  *instance = nullptr;
}

extern "C" ZANQOB_API bool zanTerminateInstance(void** instance) noexcept {
  return zan::guarded(false, [&] {
    return terminateInstance(reinterpret_cast<qobInstance**>(instance));
  });
}
