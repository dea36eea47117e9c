// The standard component categories manager, made by CoCreateInstance.
#ifndef ZAN_PLATFORM_WIN_CATEGORY_MANAGER_H
#define ZAN_PLATFORM_WIN_CATEGORY_MANAGER_H

#include "win/com_objects.h"

// A new manager asked for `iid`: E_NOINTERFACE for an interface it lacks,
// E_OUTOFMEMORY.
HRESULT winCreateCategoryManager(const IID& iid, void** object);

#endif
