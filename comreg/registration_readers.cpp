#include "comreg/registration_readers.h"

#include <cstring>
#include <string>

#include "comreg/component_info_records.h"
#include "comreg/guid_text.h"
#include "comreg/registry_fields.h"
#include "comreg/registry_key.h"
#include "comreg/version_text.h"
#include "kit/allocator.h"

namespace zan {

namespace {

// The library text and version of the key's "TypeLib" subkey.
LONG readTypeLib(HKEY key, char (&libid)[40], std::uint16_t& major, std::uint16_t& minor) {
  RegistryKey typeLib;
  LONG r = RegOpenKeyExA(key, "TypeLib", 0, KEY_READ, typeLib.out());
  if (r == ERROR_SUCCESS) r = readField(typeLib.get(), nullptr, libid, sizeof libid);
  char version[128] = {};
  DWORD length = 0;
  if (r == ERROR_SUCCESS) r = readField(typeLib.get(), "Version", version, sizeof version, &length);
  if (r == ERROR_SUCCESS && length != 0) parseVersionText(version, major, minor);
  return r;
}

// Runs `read` on a new record in `slot`; a failure frees it again.
template <class Record, class Read>
LONG readRecord(Record** slot, Read read) {
  if (!slot) return -1;
  *slot = newInfoRecord<Record>();
  if (!*slot) return E_OUTOFMEMORY;
  const LONG r = read(**slot);
  if (r != ERROR_SUCCESS) {
    ktFree(*slot);
    *slot = nullptr;
  }
  return r;
}

}  // namespace

LONG ReadClassRegistration(const CLSID& clsid, _COCLASS_INFO** slot) {
  const std::string text = bracedClsidText(clsid);
  return readRecord(slot, [&](_COCLASS_INFO& c) {
    RegistryKey key;
    LONG r = RegOpenKeyExA(HKEY_CLASSES_ROOT, ("CLSID\\" + text).c_str(), 0, KEY_READ, key.out());
    if (r == ERROR_SUCCESS) r = readField(key.get(), nullptr, c.name, sizeof c.name);
    if (r == ERROR_SUCCESS) r = readSubkeyField(key.get(), "InprocServer32", c.server_path, sizeof c.server_path);
    if (r == ERROR_SUCCESS) r = readSubkeyField(key.get(), "ProgID", c.progid, sizeof c.progid);
    if (r == ERROR_SUCCESS) {
      r = readSubkeyField(key.get(), "VersionIndependentProgID", c.version_independent_progid,
                          sizeof c.version_independent_progid);
    }
    if (r == ERROR_SUCCESS) r = readTypeLib(key.get(), c.libid, c.major, c.minor);
    if (r == ERROR_SUCCESS) std::memcpy(c.clsid, text.c_str(), text.size() + 1);
    return r;
  });
}

LONG ReadInterfaceRegistration(const IID& iid, _INTERFACE_INFO** slot) {
  const std::string text = bracedGuidText(iid);
  return readRecord(slot, [&](_INTERFACE_INFO& i) {
    RegistryKey key;
    LONG r = RegOpenKeyExA(HKEY_CLASSES_ROOT, ("Interface\\" + text).c_str(), 0, KEY_READ, key.out());
    if (r == ERROR_SUCCESS) r = readField(key.get(), nullptr, i.name, sizeof i.name);
    if (r == ERROR_SUCCESS) r = readTypeLib(key.get(), i.libid, i.major, i.minor);
    if (r == ERROR_SUCCESS) std::memcpy(i.iid, text.c_str(), text.size() + 1);
    return r;
  });
}

_INTERFACE_INFO** FindInterfaceInfo(_INTERFACE_INFO** slot, const IID& iid) {
  const std::string text = bracedGuidText(iid);
  while (*slot && text != (*slot)->iid) slot = &(*slot)->next;
  return slot;
}

}  // namespace zan
