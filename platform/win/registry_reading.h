// Reading helpers over the registry calls, for the stand-in's own COM and
// OLE calls that keep their state in the registry store.
#ifndef ZAN_PLATFORM_WIN_REGISTRY_READING_H
#define ZAN_PLATFORM_WIN_REGISTRY_READING_H

#include <string>
#include <vector>

#include "win/registry.h"

// The subkey names of `path` under HKEY_CLASSES_ROOT, in enumeration order;
// the code of the opening (ERROR_FILE_NOT_FOUND for a missing key).
LONG winSubkeyNames(const std::string& path, std::vector<std::string>& names);

// A Win32 code as the HRESULT the COM calls answer for it.
inline HRESULT winHresultFromWin32(LONG code) {
  return code == ERROR_SUCCESS ? S_OK : static_cast<HRESULT>(0x80070000u | (code & 0xFFFFu));
}

#endif
