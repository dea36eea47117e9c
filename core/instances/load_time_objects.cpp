// Every object the library builds at load, in construction order.  Each is
// declared by the header of the part that owns it; this file, above every
// part, defines them all so that one place fixes the order.  C++ runs
// the constructors of one file top to bottom and the destructors bottom to
// top, which is the unload order the objects rely on.  Nothing here depends
// on another object at construction.
//
// A Windows build would also switch off thread notifications in the module
// entry; a Linux shared object has no such notifications, so nothing stands
// in for it.

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "cache/cache_location.h"
#include "cache/cache_log.h"
#include "cache/component_cache.h"
#include "core/capture_stream.h"
#include "core/instances/instance_setup.h"
#include "core/last_error_slot.h"
#include "core/runtime_version.h"
#include "core/user_data.h"
#include "core/warning_manager_context.h"
#include "paths/tree_walks.h"

std::shared_ptr<zanComponentCache> zanProcessComponentCache;
zanLastErrorSlot zancppLastErrorSlot;
zanWarningManagerContextGuard zanWarningManagerContext;
const std::string zanRemoveTreeSeparator = "\\";
const std::string zanCopyTreeSeparator = "\\";
const std::string zanRuntimeVersionText = zanComposeRuntimeVersion();
const qobInstanceDataKey zanUserDataKey("UserData");
const qobInstanceDataKey zanComponentCacheReferenceKey("QOBComponentCacheReference");
zanCaptureStream zanErrorCaptureStream;
fsLogger zanCacheLog(zanCacheLogSwitchedOn(std::getenv("QOB_CACHE_VERBOSE")), std::cerr);
