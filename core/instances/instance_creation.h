// A runtime instance made for an extracted component: the option set from
// the component record, the component's library directories on PATH, the
// readers that serve its files, its Java class path and startup script.
#ifndef ZANQOB_CORE_INSTANCES_INSTANCE_CREATION_H
#define ZANQOB_CORE_INSTANCES_INSTANCE_CREATION_H

#include <cstdint>

#include "core/output_function.h"
#include "paths/path_string.h"
#include "qob/instance.h"
#include "zanqob/component_data.h"
#include "zanqob/component_instance.h"

// Runs under the global runtime lock held by the caller.  True with the new
// instance in *instance, active and counted.  A failure prints its
// catalogue message and leaves no instance: *instance is null once the
// runtime has made one.  A count of the record beyond what the runtime's
// 32-bit counts hold throws before anything is made; other exceptions
// (memory, the Java configuration) propagate, after the instance made so
// far has been torn down.
bool zanCreateQOBInstance(qobInstance** instance, const zan_component_data* record, bool flag,
                          tavComponentType componentType, tavTargetType targetType,
                          const zanPrintFunction& errorHandler,
                          const zanPrintFunction& printHandler, const fsPathString& componentDir,
                          const fsPathString& prefDir);

// The count of a record's list as the runtime takes it: 0 for a list the
// record does not hold (a null data word), whatever the count says.  Throws
// zan::PositiveOverflow beyond 2147483647.
std::int32_t zanRecordListCount(const char* const* data, std::size_t count);

#endif
