// The methods and properties of one interface, read from its type
// information.
#ifndef ZANQOB_COMREG_TYPE_INFO_READERS_H
#define ZANQOB_COMREG_TYPE_INFO_READERS_H

#include "win/oleauto.h"
#include "zanqob/component_info.h"

namespace zan {

// Builds the list anew in `slot` (what it held is released first): one
// record per function (not the IUnknown and IDispatch ones), with its named
// parameters.  The result is the status of the last step that reported one;
// on a failure, or when no record was made, the slot is null.
HRESULT ReadTypeInfoMethods(ITypeInfo* info, _METHOD_INFO** slot);

// The same for properties: the accessors paired by name, the first get and
// the first put (or put by reference) of each; "PLFlags" is passed over.
HRESULT ReadTypeInfoProperties(ITypeInfo* info, _PROPERTY_INFO** slot);

}  // namespace zan

#endif
