// Registry values read into the fixed text fields of the description
// records.
#ifndef ZANQOB_COMREG_REGISTRY_FIELDS_H
#define ZANQOB_COMREG_REGISTRY_FIELDS_H

#include "win/registry.h"

namespace zan {

// Reads the value `valueName` (null: the default) of `key` into `field`
// with `size` as the limit.  A value that does not fit, or that fills the
// field exactly without a terminator, gives ERROR_MORE_DATA.  The field
// must be zeroed beforehand, so a shorter value is terminated.  `length`
// receives the value's size when given.
LONG readField(HKEY key, const char* valueName, char* field, DWORD size, DWORD* length = nullptr);

// The same for the default value of `key`'s subkey `subkey`, opened for
// KEY_READ.
LONG readSubkeyField(HKEY key, const char* subkey, char* field, DWORD size);

}  // namespace zan

#endif
