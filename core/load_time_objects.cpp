// Every object the library builds at load, in construction order.  C++ runs
// the constructors of one file top to bottom and the destructors bottom to
// top, which is the unload order the objects rely on.  Nothing here depends
// on another object at construction.
//
// A Windows build would also switch off thread notifications in the module
// entry; a Linux shared object has no such notifications, so nothing stands
// in for it.

#include "core/load_time_objects.h"

#include <cstdlib>
#include <iostream>

#include "cache/cache_location.h"
#include "core/runtime_version.h"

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
