// Per-instance data: values stored by key for one interpreter instance, as
// copies, until the instance's data are cleared.
#ifndef QOB_INSTANCE_DATA_H
#define QOB_INSTANCE_DATA_H

#include <any>
#include <memory>
#include <string>

class qobInstance;

// Keys made from the same name are the same key.
class qobInstanceDataKey {
 public:
  explicit qobInstanceDataKey(const char* name) : name_(name ? name : "") {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

// Opens the store (again after a reset).
void qob_init_instance_data();
// Destroys every instance's values.
void qob_reset_instance_data();

// Stores a copy under the key unless the key holds a value already; true
// when stored.
bool qob_add_instance_data(qobInstance* instance, const qobInstanceDataKey& key,
                           const std::any& value);
// Stores a copy under the key, replacing (and destroying) an old value.
bool qob_set_instance_data(qobInstance* instance, const qobInstanceDataKey& key,
                           const std::any& value);
// Copies the value out; true when the key holds one.
bool qob_get_instance_data(qobInstance* instance, const qobInstanceDataKey& key, std::any& value);
// Destroys the values of the instance with that id.
void qob_clear_all_instance_data(int id);
// Keeps the keeper alive until the values of the instance with that id are
// destroyed, or drops it at once when there are none.  A detached
// instance's plug-ins are kept this way: a value one of them stored is
// destroyed by that plug-in's code.
void qob_keep_until_instance_data_cleared(int id, std::shared_ptr<void> keeper);

#endif
