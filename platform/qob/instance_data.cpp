#include "qob/instance_data.h"

#include <map>
#include <mutex>
#include <vector>

#include "qob/instance.h"

namespace {

using Values = std::map<std::string, std::any>;

struct Slot {
  // Declared before the values, so that they go first.
  std::vector<std::shared_ptr<void>> keepers;
  Values values;
};

struct Store {
  std::mutex mutex;
  std::map<int, Slot> byInstance;
};

Store& store() {
  static auto* s = new Store;
  return *s;
}

}  // namespace

void qob_init_instance_data() {}

void qob_reset_instance_data() {
  std::map<int, Slot> doomed;
  {
    std::lock_guard<std::mutex> lock(store().mutex);
    doomed.swap(store().byInstance);
  }
  // Destroyed outside the lock, since destructors may call back; every
  // value before any keeper, as modules may be shared between instances.
  for (auto& slot : doomed) slot.second.values.clear();
}

bool qob_add_instance_data(qobInstance* instance, const qobInstanceDataKey& key,
                           const std::any& value) {
  if (!instance) return false;
  std::any copy = value;
  std::lock_guard<std::mutex> lock(store().mutex);
  return store().byInstance[instance->GetID()].values.emplace(key.name(), std::move(copy)).second;
}

bool qob_set_instance_data(qobInstance* instance, const qobInstanceDataKey& key,
                           const std::any& value) {
  if (!instance) return false;
  std::any copy = value;
  {
    std::lock_guard<std::mutex> lock(store().mutex);
    std::swap(store().byInstance[instance->GetID()].values[key.name()], copy);
  }
  return true;  // the old value (now in copy) goes here, outside the lock
}

bool qob_get_instance_data(qobInstance* instance, const qobInstanceDataKey& key, std::any& value) {
  if (!instance) return false;
  std::lock_guard<std::mutex> lock(store().mutex);
  auto slot = store().byInstance.find(instance->GetID());
  if (slot == store().byInstance.end()) return false;
  auto found = slot->second.values.find(key.name());
  if (found == slot->second.values.end()) return false;
  value = found->second;
  return true;
}

void qob_clear_all_instance_data(int id) {
  Slot doomed;
  {
    std::lock_guard<std::mutex> lock(store().mutex);
    auto slot = store().byInstance.find(id);
    if (slot == store().byInstance.end()) return;
    doomed = std::move(slot->second);
    store().byInstance.erase(slot);
  }
}

void qob_keep_until_instance_data_cleared(int id, std::shared_ptr<void> keeper) {
  std::lock_guard<std::mutex> lock(store().mutex);
  auto slot = store().byInstance.find(id);
  if (slot != store().byInstance.end()) slot->second.keepers.push_back(std::move(keeper));
  // Otherwise the keeper is released on return, after the lock.
}
