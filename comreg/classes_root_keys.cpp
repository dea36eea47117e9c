#include "comreg/classes_root_keys.h"

#include <cstring>
#include <vector>

#include "comreg/registry_key.h"
#include "win/last_error.h"

namespace zan {

namespace {

// A REG_SZ value, with its terminator counted in its size.
bool setText(HKEY key, const char* valueName, const char* text) {
  const auto bytes = reinterpret_cast<const BYTE*>(text);
  return RegSetValueExA(key, valueName, 0, REG_SZ, bytes,
                        static_cast<DWORD>(std::strlen(text) + 1)) == ERROR_SUCCESS;
}

}  // namespace

bool CreateClassesRootKey(const std::string& keyPath, const char* subkey, const char* text) {
  const std::string path = subkey ? keyPath + "\\" + subkey : keyPath;
  RegistryKey key;
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS, nullptr, key.out(), nullptr) != ERROR_SUCCESS) {
    return false;
  }
  return !text || setText(key.get(), nullptr, text);
}

bool SetClassesRootNamedValue(const std::string& keyPath, const char* valueName,
                              const char* text) {
  RegistryKey key;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, KEY_SET_VALUE, key.out()) !=
      ERROR_SUCCESS) {
    return false;
  }
  return !text || setText(key.get(), valueName, text);
}

LONG DeleteRegistryKeyTree(HKEY parent, const char* name) {
  return RegDeleteTreeA(parent, name);
}

bool ReadClassesRootDefaultText(const std::string& keyPath, std::string& text) {
  RegistryKey key;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, KEY_QUERY_VALUE, key.out()) !=
      ERROR_SUCCESS) {
    return false;
  }
  DWORD type = 0, size = 0;
  if (RegQueryValueExA(key.get(), nullptr, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != REG_SZ) {
    return false;
  }
  std::vector<BYTE> data(size + 1, 0);
  if (RegQueryValueExA(key.get(), nullptr, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) {
    return false;
  }
  data[size] = 0;
  text = reinterpret_cast<const char*>(data.data());
  return true;
}

}  // namespace zan
