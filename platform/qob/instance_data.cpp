#include "qob/instance_data.h"

#include <map>
#include <mutex>

#include "qob/instance.h"

namespace {

using Values = std::map<std::string, std::any>;

struct Store {
  std::mutex mutex;
  std::map<int, Values> byInstance;
};

Store& store() {
  static auto* s = new Store;
  return *s;
}

}  // namespace

void qob_init_instance_data() {}

void qob_reset_instance_data() {
  std::map<int, Values> doomed;
  {
    std::lock_guard<std::mutex> lock(store().mutex);
    doomed.swap(store().byInstance);
  }
  // Values are destroyed outside the lock: their destructors may call back.
}

bool qob_add_instance_data(qobInstance* instance, const qobInstanceDataKey& key,
                           const std::any& value) {
  if (!instance) return false;
  std::any copy = value;
  std::lock_guard<std::mutex> lock(store().mutex);
  return store().byInstance[instance->GetID()].emplace(key.name(), std::move(copy)).second;
}

bool qob_set_instance_data(qobInstance* instance, const qobInstanceDataKey& key,
                           const std::any& value) {
  if (!instance) return false;
  std::any copy = value;
  {
    std::lock_guard<std::mutex> lock(store().mutex);
    std::swap(store().byInstance[instance->GetID()][key.name()], copy);
  }
  return true;  // the old value (now in copy) goes here, outside the lock
}

bool qob_get_instance_data(qobInstance* instance, const qobInstanceDataKey& key, std::any& value) {
  if (!instance) return false;
  std::lock_guard<std::mutex> lock(store().mutex);
  auto values = store().byInstance.find(instance->GetID());
  if (values == store().byInstance.end()) return false;
  auto found = values->second.find(key.name());
  if (found == values->second.end()) return false;
  value = found->second;
  return true;
}

void qob_clear_all_instance_data(int id) {
  Values doomed;
  {
    std::lock_guard<std::mutex> lock(store().mutex);
    auto values = store().byInstance.find(id);
    if (values == store().byInstance.end()) return;
    doomed.swap(values->second);
    store().byInstance.erase(values);
  }
}
