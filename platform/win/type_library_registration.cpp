// The registry keys of a type library, laid out as the system registers
// them.  Tests set up their registry with it.
#include <string>

#include "win/guid.h"
#include "win/oleauto.h"
#include "win/registry.h"
#include "win/utf16_codec.h"

namespace {

std::string narrowText(const OLECHAR* text) {
  if (!text) return {};
  return winUtf16ToUtf8String(text, std::char_traits<char16_t>::length(text));
}

// Makes the key and, when `text` is given, sets `valueName` to it.
LONG setKey(const std::string& path, const char* valueName, const std::string* text) {
  HKEY key = nullptr;
  LONG r = RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (r != ERROR_SUCCESS) return r;
  if (text) {
    r = RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text->c_str()),
                       static_cast<DWORD>(text->size() + 1));
  }
  RegCloseKey(key);
  return r;
}

// The name of the library (-1) or of one of its types.
std::string nameOf(ITypeLib* lib, INT index) {
  BSTR name = nullptr;
  if (FAILED(lib->GetDocumentation(index, &name, nullptr, nullptr, nullptr))) return {};
  const std::string out = narrowText(name);
  SysFreeString(name);
  return out;
}

}  // namespace

extern "C" HRESULT RegisterTypeLib(ITypeLib* lib, const OLECHAR* path, const OLECHAR*) {
  if (!lib || !path) return E_INVALIDARG;
  TLIBATTR* attr = nullptr;
  HRESULT hr = lib->GetLibAttr(&attr);
  if (FAILED(hr)) return hr;
  const std::string libid = winBracedGuidText(attr->guid);
  const std::string version =
      std::to_string(attr->wMajorVerNum) + "." + std::to_string(attr->wMinorVerNum);
  lib->ReleaseTLibAttr(attr);
  const std::string versionKey = "TypeLib\\" + libid + "\\" + version;
  const std::string libraryName = nameOf(lib, -1);
  const std::string file = narrowText(path);
  if (setKey(versionKey, nullptr, &libraryName) != ERROR_SUCCESS ||
      setKey(versionKey + "\\0\\win64", nullptr, &file) != ERROR_SUCCESS) {
    return E_ACCESSDENIED;
  }
  for (UINT i = 0; i < lib->GetTypeInfoCount(); ++i) {
    TYPEKIND kind = TKIND_ENUM;
    ITypeInfo* info = nullptr;
    if (FAILED(lib->GetTypeInfoType(i, &kind)) ||
        (kind != TKIND_INTERFACE && kind != TKIND_DISPATCH) || FAILED(lib->GetTypeInfo(i, &info))) {
      continue;
    }
    TYPEATTR* typeAttr = nullptr;
    hr = info->GetTypeAttr(&typeAttr);
    if (SUCCEEDED(hr)) {
      const std::string key = "Interface\\" + winBracedGuidText(typeAttr->guid);
      const std::string name = nameOf(lib, static_cast<INT>(i));
      info->ReleaseTypeAttr(typeAttr);
      if (setKey(key, nullptr, &name) != ERROR_SUCCESS ||
          setKey(key + "\\TypeLib", nullptr, &libid) != ERROR_SUCCESS ||
          setKey(key + "\\TypeLib", "Version", &version) != ERROR_SUCCESS) {
        hr = E_ACCESSDENIED;
      }
    }
    info->Release();
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}
