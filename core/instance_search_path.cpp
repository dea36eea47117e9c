#include "core/boundary.h"
#include "core/message_ids.h"
#include "qdispatcher/dispatcher.h"
#include "qob/instance.h"
#include "zanqob/instance.h"
#include "zanqob/messages.h"

namespace {

// The instance's search path, or null when there is none to edit.
qpPath pathOf(qobInstance* instance) {
  if (!instance) return nullptr;
  Qdispatcher* dispatcher = instance->GetDispatcher();
  return dispatcher ? dispatcher->get_path() : nullptr;
}

bool addPath(qobInstance* instance, const char* directory) {
  qpPath path = pathOf(instance);
  if (!path || !directory || !*directory) return false;
  const int type = qpGetDirType(qpFindDirFullName(path, directory));
  if (type == qpCurrentDirType || type == qpUnknownDirType) {
    qpAddDir(path, directory, qpAddAtBeginning);
  }
  return true;
}

bool removePath(qobInstance* instance, const char* directory) {
  qpPath path = pathOf(instance);
  if (!path || !directory || !*directory) return false;
  qpDir dir = qpFindDirFullName(path, directory);
  if (dir == qpGetNullDir()) return false;
  return qpRemoveDir(path, dir);
}

}  // namespace

extern "C" ZANQOB_API bool zanAddPath(qobInstance* instance, const char* directory) noexcept {
  return zan::guarded(false, [&] { return addPath(instance, directory); });
}

extern "C" ZANQOB_API bool zanRemovePath(qobInstance* instance, const char* directory) noexcept {
  return zan::guarded(false, [&] { return removePath(instance, directory); });
}

extern "C" ZANQOB_API bool zanChangeDirectory(qobInstance* instance,
                                              const char* directory) noexcept {
  return zan::guarded(false, [&] {
    qpPath path = pathOf(instance);
    return path && directory && qpSetCWDName(path, directory) == nullptr;
  });
}

extern "C" ZANQOB_API const char* const* zanGetInstancePath(qobInstance* instance) noexcept {
  return zan::guarded<const char* const*>(nullptr, [&]() -> const char* const* {
    if (!instance) {
      zanPrintErrorMsg(ZANQOB_INSTANCE_PATH);
      return nullptr;
    }
    return instance->GetPath();
  });
}

extern "C" ZANQOB_API const char* zanGetInstanceCWD(qobInstance* instance) noexcept {
  return zan::guarded<const char*>(nullptr, [&]() -> const char* {
    if (!instance) {
      zanPrintErrorMsg(ZANQOB_INSTANCE_CWD);
      return nullptr;
    }
    return instance->GetCWD();
  });
}
