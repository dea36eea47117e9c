#include "comreg/registry_fields.h"

#include "comreg/registry_key.h"

namespace zan {

LONG readField(HKEY key, const char* valueName, char* field, DWORD size, DWORD* length) {
  DWORD got = size;
  const LONG r = RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(field), &got);
  if (r != ERROR_SUCCESS) return r;
  if (got == size && size > 0 && field[size - 1] != '\0') {
    field[size - 1] = '\0';
    return ERROR_MORE_DATA;
  }
  if (length) *length = got;
  return ERROR_SUCCESS;
}

LONG readSubkeyField(HKEY key, const char* subkey, char* field, DWORD size) {
  RegistryKey sub;
  const LONG r = RegOpenKeyExA(key, subkey, 0, KEY_READ, sub.out());
  return r != ERROR_SUCCESS ? r : readField(sub.get(), nullptr, field, size);
}

}  // namespace zan
