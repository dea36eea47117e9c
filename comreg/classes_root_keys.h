// The key operations of registration under HKEY_CLASSES_ROOT.
#ifndef ZANQOB_COMREG_CLASSES_ROOT_KEYS_H
#define ZANQOB_COMREG_CLASSES_ROOT_KEYS_H

#include <string>

#include "win/registry.h"

namespace zan {

// Bytes of a key path below the root, its terminator included.
inline constexpr std::size_t kKeyPathCapacity = 1024;

// Makes `keyPath` (or `keyPath\subkey` when a subkey is given) and, when a
// text is given, sets its default value to it.  False when the key cannot
// be made or the value cannot be written.
bool CreateClassesRootKey(const std::string& keyPath, const char* subkey, const char* text);

// Opens the existing `keyPath` for KEY_SET_VALUE and, when a text is given,
// sets the named value.  False when the key cannot be opened or the value
// cannot be written.
bool SetClassesRootNamedValue(const std::string& keyPath, const char* valueName,
                              const char* text);

// Deletes `parent\name` and everything below it: the Win32 code of the
// first failure, else of the final deletion (0 on success).  A null or
// empty name is refused, so `parent` itself is never emptied.
LONG DeleteRegistryKeyTree(HKEY parent, const char* name);

// The default value of `keyPath` as text (up to its first NUL); false when
// the key or value is missing or unreadable.
bool ReadClassesRootDefaultText(const std::string& keyPath, std::string& text);

}  // namespace zan

#endif
