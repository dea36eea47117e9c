// Registering and removing one class of either component category.
#include "comreg/component_categories.h"
#include "core/boundary.h"
#include "zanqob/com_registration.h"
#include "zanqob/component_categories.h"

namespace {

struct Category {
  const CATID& id;
  const OLECHAR* description;
};

const Category kAddIns{zan::XLComponentCategory, u"Zelcor Excel Forge Components"};
const Category kComComponents{zan::COMComponentCategory, u"Zelcor COM Forge Components"};

HRESULT registerComponent(const Category& category, const char* moduleName, const CLSID* clsid,
                          const GUID* libid, std::uint16_t major, std::uint16_t minor,
                          const char* friendlyName, const char* versionIndependentProgId,
                          const char* progId) {
  return zan::guardedHresult([&]() -> HRESULT {
    if (!zan::ComponentCategoryKeyExists(category.id)) {
      const HRESULT hr = zan::RegisterComponentCategory(category.id, category.description);
      if (FAILED(hr)) return hr;
    }
    const HRESULT hr = zanRegisterServer(moduleName, clsid, libid, major, minor, friendlyName,
                                         versionIndependentProgId, progId, "Both");
    if (FAILED(hr)) return hr;
    return zan::SetClassImplementedCategory(category.id, *clsid, true);
  });
}

HRESULT unregisterComponent(const Category& category, const CLSID* clsid,
                            const char* versionIndependentProgId, const char* progId) {
  if (!clsid) return E_INVALIDARG;
  return zan::guardedHresult([&]() -> HRESULT {
    // A mark that cannot be taken away must not keep the server keys.
    zan::SetClassImplementedCategory(category.id, *clsid, false);
    return zanUnregisterServer(clsid, versionIndependentProgId, progId);
  });
}

}  // namespace

extern "C" HRESULT zanRegisterZelCorXLComponent(const char* moduleName, const CLSID* clsid,
                                                const GUID* libid, std::uint16_t major,
                                                std::uint16_t minor, const char* friendlyName,
                                                const char* versionIndependentProgId,
                                                const char* progId) noexcept {
  return registerComponent(kAddIns, moduleName, clsid, libid, major, minor, friendlyName,
                           versionIndependentProgId, progId);
}

extern "C" HRESULT zanRegisterZelCorCOMComponent(const char* moduleName, const CLSID* clsid,
                                                 const GUID* libid, std::uint16_t major,
                                                 std::uint16_t minor, const char* friendlyName,
                                                 const char* versionIndependentProgId,
                                                 const char* progId) noexcept {
  return registerComponent(kComComponents, moduleName, clsid, libid, major, minor, friendlyName,
                           versionIndependentProgId, progId);
}

extern "C" HRESULT zanUnRegisterZelCorXLComponent(const CLSID* clsid,
                                                  const char* versionIndependentProgId,
                                                  const char* progId) noexcept {
  return unregisterComponent(kAddIns, clsid, versionIndependentProgId, progId);
}

extern "C" HRESULT zanUnRegisterZelCorCOMComponent(const CLSID* clsid,
                                                   const char* versionIndependentProgId,
                                                   const char* progId) noexcept {
  return unregisterComponent(kComComponents, clsid, versionIndependentProgId, progId);
}
