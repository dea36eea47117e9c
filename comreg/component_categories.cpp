#include "comreg/component_categories.h"

#include <string>

#include "comreg/guid_text.h"
#include "comreg/registry_key.h"
#include "kit/utf16.h"

namespace zan {

const CATID XLComponentCategory = {0x5A4E0001, 0xC0A7, 0x4E1B,
                                   {0x9F, 0x2D, 0x3C, 0x41, 0xA0, 0xB7, 0xE8, 0x01}};
const CATID COMComponentCategory = {0x5A4E0002, 0xC0A7, 0x4E1B,
                                    {0x9F, 0x2D, 0x3C, 0x41, 0xA0, 0xB7, 0xE8, 0x02}};

namespace {

constexpr LCID kEnglishLocale = 1033;

HRESULT createRegister(ICatRegister** manager) {
  return CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER,
                          IID_ICatRegister, reinterpret_cast<void**>(manager));
}

}  // namespace

CategoryRegister::CategoryRegister() : status_(createRegister(&manager_)) {
  if (status_ != CO_E_NOTINITIALIZED) return;
  status_ = CoInitialize(nullptr);
  if (FAILED(status_)) return;
  initialised_ = true;
  status_ = createRegister(&manager_);
}

CategoryRegister::~CategoryRegister() {
  if (manager_) manager_->Release();
  if (initialised_) CoUninitialize();
}

bool ComponentCategoryKeyExists(const CATID& category) {
  const std::string path = "Component Categories\\" + bracedGuidText(category);
  RegistryKey key;
  return RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_QUERY_VALUE, key.out()) ==
         ERROR_SUCCESS;
}

HRESULT RegisterComponentCategory(const CATID& category, const OLECHAR* description) {
  CategoryRegister manager;
  if (FAILED(manager.status())) return manager.status();
  CATEGORYINFO info{};
  info.catid = category;
  info.lcid = kEnglishLocale;
  utf16_strncpy(info.szDescription, description ? description : u"", 128);
  return manager->RegisterCategories(1, &info);
}

HRESULT SetClassImplementedCategory(const CATID& category, const CLSID& clsid, bool mark) {
  CategoryRegister manager;
  if (FAILED(manager.status())) return manager.status();
  CATID list[1] = {category};
  return mark ? manager->RegisterClassImplCategories(clsid, 1, list)
              : manager->UnRegisterClassImplCategories(clsid, 1, list);
}

}  // namespace zan
