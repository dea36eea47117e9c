// The user-data map of one instance, kept in the instance's data.
#ifndef ZANQOB_CORE_USER_DATA_H
#define ZANQOB_CORE_USER_DATA_H

#include <map>
#include <memory>
#include <string>

#include "core/native_array_ptr.h"
#include "qob/instance_data.h"

class qobInstance;

// Keys compare as plain bytes.  The map owns its arrays: they go with it,
// when the instance's data are cleared.
struct zanUserDataMap {
  std::map<std::string, zan::NativeArrayPtr> entries;
};

// The instance's map, made empty and stored on first use.
std::shared_ptr<zanUserDataMap> zanInstanceUserData(qobInstance* instance);

// The instance-data key of an instance's user-data map; defined among the
// load-time objects.
extern const qobInstanceDataKey zanUserDataKey;

#endif
