// Class and interface records read from their registration.
#ifndef ZANQOB_COMREG_REGISTRATION_READERS_H
#define ZANQOB_COMREG_REGISTRATION_READERS_H

#include "win/com_types.h"
#include "zanqob/component_info.h"

namespace zan {

// A new record in `slot` from "CLSID\{clsid}": its name, the in-process
// server path, both ProgIDs, the type library and its version.  0, or the
// Win32 error of the read that failed (the slot is then null): a class
// registered only as a local server has no record.  -1 for a null slot,
// E_OUTOFMEMORY when no record can be made.
LONG ReadClassRegistration(const CLSID& clsid, _COCLASS_INFO** slot);

// The same from "Interface\{iid}": its name, type library and version.
LONG ReadInterfaceRegistration(const IID& iid, _INTERFACE_INFO** slot);

// The slot of the list that holds the interface `iid`, else its empty end.
_INTERFACE_INFO** FindInterfaceInfo(_INTERFACE_INFO** slot, const IID& iid);

}  // namespace zan

#endif
