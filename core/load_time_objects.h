// The objects built when the library is loaded, before any export can run.
// They are defined, in their construction order, in load_time_objects.cpp.
#ifndef ZANQOB_CORE_LOAD_TIME_OBJECTS_H
#define ZANQOB_CORE_LOAD_TIME_OBJECTS_H

#include <memory>
#include <string>

#include "core/capture_stream.h"
#include "core/last_error_slot.h"
#include "core/warning_manager_context.h"
#include "fsvc/logger.h"
#include "qob/instance_data.h"

class zanComponentCache;

// The process's reference to the component cache; filled on first use.
extern std::shared_ptr<zanComponentCache> zanProcessComponentCache;
extern zanLastErrorSlot zancppLastErrorSlot;
extern zanWarningManagerContextGuard zanWarningManagerContext;
// The separator the tree walks put between a directory and an entry name.
extern const std::string zanRemoveTreeSeparator;
extern const std::string zanCopyTreeSeparator;
// The runtime version text, "7.13".
extern const std::string zanRuntimeVersionText;
// The instance-data key of an instance's user-data map.
extern const qobInstanceDataKey zanUserDataKey;
// The instance-data key under which an instance keeps its extracted
// component in use.
extern const qobInstanceDataKey zanComponentCacheReferenceKey;
extern zanCaptureStream zanErrorCaptureStream;
// The cache log on standard error, on when QOB_CACHE_VERBOSE asks for it.
extern fsLogger zanCacheLog;

#endif
