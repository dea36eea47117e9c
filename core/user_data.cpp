#include "core/user_data.h"

#include <any>

#include "core/boundary.h"
#include "core/message_ids.h"
#include "qob/instance.h"
#include "qob/instance_data.h"
#include "ry/ry.h"
#include "zanqob/messages.h"
#include "zanqob/user_data.h"

namespace {

qobInstance* selectInstance(int id) { return id < 0 ? qobInstance::GetQOB() : qob_get_qob(id); }

qobInstance* selectOrReport(int id) {
  qobInstance* instance = selectInstance(id);
  if (!instance) zanPrintErrorMsg(ZANQOB_NO_QOB_USER_DATA);
  return instance;
}

bool setUserData(int id, const char* key, const ryArray* value) {
  qobInstance* instance = selectOrReport(id);
  if (!instance || !key || !value) return false;
  zan::NativeArrayPtr copy(ryCreateSharedDataCopy(value));
  if (!copy) return false;
  rySetArrayScope(copy.get(), 0);
  // The replaced array is destroyed as its owner goes.
  zanInstanceUserData(instance)->entries[key] = std::move(copy);
  return true;
}

ryArray* getUserData(int id, const char* key) {
  qobInstance* instance = selectOrReport(id);
  if (!instance || !key) return nullptr;
  std::shared_ptr<zanUserDataMap> map = zanInstanceUserData(instance);
  auto found = map->entries.find(key);
  return found == map->entries.end() ? nullptr : ryCreateSharedDataCopy(found->second.get());
}

}  // namespace

std::shared_ptr<zanUserDataMap> zanInstanceUserData(qobInstance* instance) {
  std::any stored;
  if (qob_get_instance_data(instance, zanUserDataKey, stored)) {
    if (auto* map = std::any_cast<std::shared_ptr<zanUserDataMap>>(&stored)) return *map;
  }
  auto map = std::make_shared<zanUserDataMap>();
  qob_set_instance_data(instance, zanUserDataKey, std::any(map));
  return map;
}

extern "C" ZANQOB_API bool zanSetQOBUserData(int id, const char* key,
                                             const ryArray* value) noexcept {
  return zan::guarded(false, [&] { return setUserData(id, key, value); });
}

extern "C" ZANQOB_API ryArray* zanGetQOBUserData(int id, const char* key) noexcept {
  return zan::guarded<ryArray*>(nullptr, [&] { return getUserData(id, key); });
}
