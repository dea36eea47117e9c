// The classes and interfaces of one type-library file.
#ifndef ZANQOB_COMREG_TYPE_LIBRARY_DETAILS_H
#define ZANQOB_COMREG_TYPE_LIBRARY_DETAILS_H

#include "win/com_types.h"
#include "zanqob/component_info.h"

namespace zan {

// Loads the file at `path` without registering it and fills the record's
// version, classes (those registered as in-process servers) with their
// methods, events and properties, and interfaces.  The result is that of
// loading and of the library's attributes; types that cannot be read are
// left out.
HRESULT LoadTypeLibDetails(const char* path, _TYPELIB_INFO* record);

}  // namespace zan

#endif
