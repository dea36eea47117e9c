#include "win/registry_reading.h"

LONG winSubkeyNames(const std::string& path, std::vector<std::string>& names) {
  HKEY key = nullptr;
  const LONG opened = RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key);
  if (opened != ERROR_SUCCESS) return opened;
  for (DWORD i = 0;; ++i) {
    char name[WIN_REG_MAX_KEY_NAME + 1];
    DWORD size = sizeof name;
    if (RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
      break;
    }
    names.emplace_back(name, size);
  }
  RegCloseKey(key);
  return ERROR_SUCCESS;
}
