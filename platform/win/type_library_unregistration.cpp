// Removing one system kind's registration of a type library.
#include <strings.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "win/guid.h"
#include "win/oleauto.h"
#include "win/posix_path.h"
#include "win/registry.h"
#include "win/registry_reading.h"
#include "win/type_library_model.h"

namespace {

const char* kindName(SYSKIND kind) {
  switch (kind) {
    case SYS_WIN16: return "win16";
    case SYS_WIN32: return "win32";
    case SYS_MAC: return "mac";
    case SYS_WIN64: return "win64";
  }
  return nullptr;
}

bool readDefault(const std::string& path, std::string& text) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return false;
  }
  DWORD type = 0, size = 0;
  LONG r = RegQueryValueExA(key, nullptr, nullptr, &type, nullptr, &size);
  std::string data(size, '\0');
  if (r == ERROR_SUCCESS && type == REG_SZ) {
    r = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
  }
  RegCloseKey(key);
  if (r != ERROR_SUCCESS || type != REG_SZ) return false;
  text.assign(data.c_str());
  return true;
}

bool isLocaleName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

// A locale subkey of the version that still holds a kind.
bool anyKindLeft(const std::string& versionKey) {
  std::vector<std::string> locales;
  winSubkeyNames(versionKey, locales);
  for (const std::string& locale : locales) {
    std::vector<std::string> kinds;
    if (isLocaleName(locale) && winSubkeyNames(versionKey + "\\" + locale, kinds) == ERROR_SUCCESS &&
        !kinds.empty()) {
      return true;
    }
  }
  return false;
}

// The interface keys that the file lists and that name this library; an
// unreadable file removes none.
LONG removeInterfaces(const std::string& file, const std::string& libid) {
  std::ifstream in(winToPosixPath(file), std::ios::binary);
  if (!in) return ERROR_SUCCESS;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  winTypeLibraryModel model;
  if (!winParseTypeLibrary(text, model)) return ERROR_SUCCESS;
  for (const winTypeEntry& type : model.types) {
    if (type.kind != TKIND_INTERFACE && type.kind != TKIND_DISPATCH) continue;
    const std::string key = "Interface\\" + winBracedGuidText(type.guid);
    std::string owner;
    if (!readDefault(key + "\\TypeLib", owner) || ::strcasecmp(owner.c_str(), libid.c_str()) != 0) {
      continue;
    }
    const LONG r = RegDeleteTreeA(HKEY_CLASSES_ROOT, key.c_str());
    if (r != ERROR_SUCCESS && r != ERROR_FILE_NOT_FOUND) return r;
  }
  return ERROR_SUCCESS;
}

LONG removeIfEmpty(const std::string& path) {
  std::vector<std::string> names;
  if (winSubkeyNames(path, names) != ERROR_SUCCESS || !names.empty()) return ERROR_SUCCESS;
  return RegDeleteTreeA(HKEY_CLASSES_ROOT, path.c_str());
}

HRESULT unregister(const GUID& libid, WORD major, WORD minor, std::uint32_t lcid, SYSKIND kind) {
  const char* kindText = kindName(kind);
  if (!kindText) return E_INVALIDARG;
  const std::string libidText = winBracedGuidText(libid);
  const std::string libraryKey = "TypeLib\\" + libidText;
  const std::string versionKey =
      libraryKey + "\\" + std::to_string(major) + "." + std::to_string(minor);
  char locale[16];
  std::snprintf(locale, sizeof locale, "%x", static_cast<unsigned>(lcid));
  const std::string localeKey = versionKey + "\\" + locale;
  const std::string kindKey = localeKey + "\\" + kindText;
  std::string file;
  if (!readDefault(kindKey, file)) {
    std::vector<std::string> none;
    if (winSubkeyNames(kindKey, none) != ERROR_SUCCESS) return TYPE_E_LIBNOTREGISTERED;
  }
  if (LONG r = RegDeleteTreeA(HKEY_CLASSES_ROOT, kindKey.c_str())) return winHresultFromWin32(r);
  if (LONG r = removeInterfaces(file, libidText)) return winHresultFromWin32(r);
  if (LONG r = removeIfEmpty(localeKey)) return winHresultFromWin32(r);
  if (!anyKindLeft(versionKey)) {
    if (LONG r = RegDeleteTreeA(HKEY_CLASSES_ROOT, versionKey.c_str())) return winHresultFromWin32(r);
  }
  if (LONG r = removeIfEmpty(libraryKey)) return winHresultFromWin32(r);
  return S_OK;
}

}  // namespace

extern "C" HRESULT UnRegisterTypeLib(const GUID& libid, WORD major, WORD minor, std::uint32_t lcid,
                                     SYSKIND kind) {
  try {
    return unregister(libid, major, minor, lcid, kind);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}
