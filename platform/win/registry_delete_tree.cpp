// Deleting a key with everything below it, through the key calls, so that
// each deletion meets the store's denials as a caller's would.
#include "win/registry.h"

extern "C" LONG RegDeleteTreeA(HKEY parent, const char* name) {
  if (!name || !*name) return ERROR_INVALID_PARAMETER;
  HKEY key = nullptr;
  const LONG opened = RegOpenKeyExA(parent, name, 0, KEY_ALL_ACCESS, &key);
  if (opened != ERROR_SUCCESS) return opened;
  LONG result = ERROR_SUCCESS;
  // Each deletion moves the next subkey to index 0.
  for (;;) {
    char subkey[WIN_REG_MAX_KEY_NAME + 1];
    DWORD size = sizeof subkey;
    if (RegEnumKeyExA(key, 0, subkey, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
      break;
    }
    result = RegDeleteTreeA(key, subkey);
    if (result != ERROR_SUCCESS) break;
  }
  RegCloseKey(key);
  return result != ERROR_SUCCESS ? result : RegDeleteKeyA(parent, name);
}
