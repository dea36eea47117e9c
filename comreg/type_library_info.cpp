// The registered versions of a type library, and their descriptions.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "comreg/component_info_records.h"
#include "comreg/registry_fields.h"
#include "comreg/registry_key.h"
#include "comreg/type_library_details.h"
#include "comreg/version_text.h"
#include "core/boundary.h"
#include "zanqob/component_info.h"

namespace {

// The longest library text: it must fit the record's field with its terminator.
constexpr std::size_t kLibraryTextMax = sizeof(_TYPELIB_INFO::libid) - 1;

struct Version {
  std::uint16_t major = 0;
  std::uint16_t minor = 0;
};

int bounded(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

// The registered versions in enumeration order, those of major 0 left out.
std::vector<Version> registeredVersions(HKEY library) {
  std::vector<Version> versions;
  for (DWORD i = 0;; ++i) {
    char name[128];
    DWORD size = sizeof name;
    if (RegEnumKeyExA(library, i, name, &size, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    Version v;
    zan::parseVersionText(name, v.major, v.minor);
    if (v.major != 0) versions.push_back(v);
  }
  return versions;
}

// At least 1: that exact version; 0: the version kept by both numbers; less:
// every version.
std::vector<Version> selected(const std::vector<Version>& versions, int major, int minor) {
  if (major < 0) return versions;
  if (major >= 1) {
    for (const Version& v : versions) {
      if (v.major == static_cast<std::uint16_t>(major) && v.minor == static_cast<std::uint16_t>(minor)) {
        return {v};
      }
    }
    return {};
  }
  Version kept;
  bool any = false;
  for (const Version& v : versions) {
    if (v.major >= kept.major && v.minor >= kept.minor) {
      kept = v;
      any = true;
    }
  }
  return any ? std::vector<Version>{kept} : std::vector<Version>{};
}

HRESULT describe(HKEY library, const char* libid, const Version& v, int details,
                 _TYPELIB_INFO& record) {
  record.major = v.major;
  record.minor = v.minor;
  std::memcpy(record.libid, libid, std::strlen(libid) + 1);
  char versionKey[32];
  std::snprintf(versionKey, sizeof versionKey, "%d.%d", int{v.major}, int{v.minor});
  zan::RegistryKey key;
  if (RegOpenKeyExA(library, versionKey, 0, KEY_READ, key.out()) != ERROR_SUCCESS ||
      zan::readField(key.get(), nullptr, record.name, sizeof record.name) != ERROR_SUCCESS ||
      zan::readSubkeyField(key.get(), "0\\win64", record.path, sizeof record.path) != ERROR_SUCCESS) {
    return E_FAIL;
  }
  if (details && FAILED(zan::LoadTypeLibDetails(record.path, &record))) return E_FAIL;
  return S_OK;
}

}  // namespace

extern "C" HRESULT zanGetLIBIDInfo(const char* libid, int major, int minor, int details,
                                   _TYPELIB_INFO** info) noexcept {
  if (!libid || !info) return E_INVALIDARG;
  *info = nullptr;
  if (std::strlen(libid) > kLibraryTextMax) return E_INVALIDARG;
  _TYPELIB_INFO* list = nullptr;
  const HRESULT status = zan::guardedHresult([&]() -> HRESULT {
    zan::RegistryKey library;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, ("TypeLib\\" + std::string(libid)).c_str(), 0, KEY_READ,
                      library.out()) != ERROR_SUCCESS) {
      return E_FAIL;
    }
    const int wantedMajor = major > 65535 ? 65535 : major;
    const int wantedMinor = bounded(minor, 0, 65535);
    _TYPELIB_INFO** tail = &list;
    for (const Version& v : selected(registeredVersions(library.get()), wantedMajor, wantedMinor)) {
      *tail = zan::newInfoRecord<_TYPELIB_INFO>();
      if (!*tail) return E_OUTOFMEMORY;
      const HRESULT hr = describe(library.get(), libid, v, details, **tail);
      if (FAILED(hr)) return hr;
      tail = &(*tail)->next;
    }
    return S_OK;
  });
  if (FAILED(status)) {
    zan::freeTypeLibraries(list);
  } else {
    *info = list;
  }
  return status;
}

extern "C" void zanFreeComponentInfo(_TYPELIB_INFO** info) noexcept {
  if (!info) return;
  zan::freeTypeLibraries(*info);
  *info = nullptr;
}
