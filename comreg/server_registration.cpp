// Registration and removal of one COM server class.
#include <cstdio>
#include <cstring>
#include <string>

#include <strings.h>

#include "comreg/classes_root_keys.h"
#include "comreg/guid_text.h"
#include "comreg/prog_id.h"
#include "core/boundary.h"
#include "win/guid.h"
#include "win/last_error.h"
#include "win/module_handle.h"
#include "zanqob/com_registration.h"

namespace {

// Bytes of the module path, its terminator included.
constexpr DWORD kModulePathCapacity = 512;

// Every key path that the work will build fits its buffer.
bool pathsFit(std::initializer_list<std::string> paths) {
  for (const std::string& p : paths) {
    if (p.size() + 1 > zan::kKeyPathCapacity) return false;
  }
  return true;
}

// Both ProgIDs name a key of their own, and every path built from them fits.
bool usableProgIds(const char* versionIndependentProgId, const char* progId) {
  return zan::isUsableProgId(versionIndependentProgId) && zan::isUsableProgId(progId) &&
         pathsFit({std::string(versionIndependentProgId) + "\\CurVer",
                   std::string(versionIndependentProgId) + "\\CLSID",
                   std::string(progId) + "\\CLSID"});
}

// The module's full path; false when it cannot be read or does not fit.
bool modulePath(HMODULE module, std::string& path) {
  char buffer[kModulePathCapacity];
  const DWORD length = GetModuleFileNameA(module, buffer, kModulePathCapacity);
  if (length == 0 || length >= kModulePathCapacity) return false;
  path.assign(buffer, length);
  return true;
}

struct Registration {
  const char* moduleName;
  std::string modulePath;
  std::string classText;
  std::string libraryText;
  std::string version;
  const char* friendlyName;
  const char* versionIndependentProgId;
  const char* progId;
  const char* threadingModel;
};

// The writes in their order; the first that fails ends the work.
bool writeAll(const Registration& r) {
  using zan::CreateClassesRootKey;
  using zan::SetClassesRootNamedValue;
  const std::string classKey = "CLSID\\" + r.classText;
  const bool localServer = std::strstr(r.moduleName, ".exe") != nullptr;
  const char* text = r.modulePath.c_str();
  return CreateClassesRootKey(classKey, nullptr, r.friendlyName) &&
         (localServer
              ? CreateClassesRootKey(classKey, "LocalServer32", text)
              : CreateClassesRootKey(classKey, "InprocServer32", text) &&
                    SetClassesRootNamedValue(classKey + "\\InprocServer32", "ThreadingModel",
                                             r.threadingModel)) &&
         CreateClassesRootKey(classKey, "ProgID", r.progId) &&
         CreateClassesRootKey(classKey, "VersionIndependentProgID", r.versionIndependentProgId) &&
         CreateClassesRootKey(classKey, "TypeLib", r.libraryText.c_str()) &&
         SetClassesRootNamedValue(classKey + "\\TypeLib", "Version", r.version.c_str()) &&
         CreateClassesRootKey(r.versionIndependentProgId, nullptr, r.friendlyName) &&
         CreateClassesRootKey(r.versionIndependentProgId, "CLSID", r.classText.c_str()) &&
         CreateClassesRootKey(r.versionIndependentProgId, "CurVer", r.progId) &&
         CreateClassesRootKey(r.progId, nullptr, r.friendlyName) &&
         CreateClassesRootKey(r.progId, "CLSID", r.classText.c_str());
}

// A ProgID key is removed only when it leads back to this class; another
// class's key, or any other key of that name, stays.
bool leadsTo(const char* progId, const std::string& classText) {
  std::string named;
  return zan::ReadClassesRootDefaultText(std::string(progId) + "\\CLSID", named) &&
         ::strcasecmp(named.c_str(), classText.c_str()) == 0;
}

bool removed(LONG result) { return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND; }

}  // namespace

extern "C" HRESULT zanRegisterServer(const char* moduleName, const CLSID* clsid,
                                     const GUID* libid, std::uint16_t major, std::uint16_t minor,
                                     const char* friendlyName,
                                     const char* versionIndependentProgId, const char* progId,
                                     const char* threadingModel) noexcept {
  return zan::guardedHresult([&]() -> HRESULT {
    if (!moduleName || !clsid || !libid || !usableProgIds(versionIndependentProgId, progId)) {
      return E_INVALIDARG;
    }
    HMODULE module = GetModuleHandleA(moduleName);
    if (!module) return E_FAIL;
    Registration r{moduleName, {}, {}, {}, {}, friendlyName, versionIndependentProgId, progId,
                   threadingModel};
    if (!modulePath(module, r.modulePath)) return E_UNEXPECTED;
    r.classText = zan::bracedClsidText(*clsid);
    r.libraryText = zan::bracedGuidText(*libid);
    char version[16];
    std::snprintf(version, sizeof version, "%u.%u", unsigned{major}, unsigned{minor});
    r.version = version;
    return writeAll(r) ? S_OK : E_ACCESSDENIED;
  });
}

extern "C" HRESULT zanUnregisterServer(const CLSID* clsid, const char* versionIndependentProgId,
                                       const char* progId) noexcept {
  return zan::guardedHresult([&]() -> HRESULT {
    if (!clsid || !usableProgIds(versionIndependentProgId, progId)) return E_INVALIDARG;
    const std::string classText = zan::bracedClsidText(*clsid);
    const std::string classKey = "CLSID\\" + classText;
    if (!removed(zan::DeleteRegistryKeyTree(HKEY_CLASSES_ROOT, classKey.c_str()))) return E_FAIL;
    for (const char* name : {versionIndependentProgId, progId}) {
      if (leadsTo(name, classText) && !removed(zan::DeleteRegistryKeyTree(HKEY_CLASSES_ROOT, name))) {
        return E_FAIL;
      }
    }
    return S_OK;
  });
}
