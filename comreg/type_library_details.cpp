#include "comreg/type_library_details.h"

#include <cstring>
#include <memory>

#include "comreg/component_info_records.h"
#include "comreg/registration_readers.h"
#include "comreg/type_info_readers.h"
#include "kit/allocator.h"
#include "kit/utf16.h"
#include "win/last_error.h"
#include "win/oleauto.h"

namespace zan {

namespace {

struct KtFree {
  void operator()(void* block) const { ktFree(block); }
};

template <class T>
struct Released {
  void operator()(T* object) const { object->Release(); }
};

using TypeInfoPtr = std::unique_ptr<ITypeInfo, Released<ITypeInfo>>;

// A type's attributes, released with the object.
class TypeAttributes {
 public:
  explicit TypeAttributes(ITypeInfo* info) : info_(info) {
    if (FAILED(info->GetTypeAttr(&attr_))) attr_ = nullptr;
  }
  ~TypeAttributes() {
    if (attr_) info_->ReleaseTypeAttr(attr_);
  }
  TypeAttributes(const TypeAttributes&) = delete;
  TypeAttributes& operator=(const TypeAttributes&) = delete;
  const TYPEATTR* get() const { return attr_; }

 private:
  ITypeInfo* info_;
  TYPEATTR* attr_ = nullptr;
};

bool isInterface(TYPEKIND kind) { return kind == TKIND_INTERFACE || kind == TKIND_DISPATCH; }

void addInterface(_TYPELIB_INFO& record, const IID& iid) {
  _INTERFACE_INFO** slot = FindInterfaceInfo(&record.interfaces, iid);
  if (!*slot) ReadInterfaceRegistration(iid, slot);
}

void readClass(ITypeInfo* info, const TYPEATTR& attr, _TYPELIB_INFO& record) {
  _COCLASS_INFO** slot = &record.coclasses;
  while (*slot) slot = &(*slot)->next;
  if (ReadClassRegistration(attr.guid, slot) != ERROR_SUCCESS) return;
  _COCLASS_INFO& c = **slot;
  INT flags = 0;
  for (UINT i = 0; i < attr.cImplTypes; ++i) {
    info->GetImplTypeFlags(i, &flags);  // not looked at: the last value read stays
    HREFTYPE ref = 0;
    ITypeInfo* raw = nullptr;
    if (FAILED(info->GetRefTypeOfImplType(i, &ref)) || FAILED(info->GetRefTypeInfo(ref, &raw))) {
      continue;
    }
    TypeInfoPtr implemented(raw);
    TypeAttributes implementedAttr(raw);
    if (!implementedAttr.get() || !isInterface(implementedAttr.get()->typekind)) continue;
    addInterface(record, implementedAttr.get()->guid);
    if (flags & IMPLTYPEFLAG_FSOURCE) {
      ReadTypeInfoMethods(raw, &c.events);
    } else {
      ReadTypeInfoMethods(raw, &c.methods);
      ReadTypeInfoProperties(raw, &c.properties);
    }
  }
}

}  // namespace

HRESULT LoadTypeLibDetails(const char* path, _TYPELIB_INFO* record) {
  if (!path || !record) return E_INVALIDARG;
  const std::size_t bytes = std::strlen(path);
  std::size_t length = 0;
  if (bytes == 0 || lcp_to_utf16_n(nullptr, &length, path, bytes) != 0 || length == 0) {
    return E_FAIL;
  }
  std::unique_ptr<char16_t, KtFree> wide(static_cast<char16_t*>(ktMalloc(2 * length + 2)));
  if (!wide) return E_OUTOFMEMORY;
  std::size_t room = length;
  lcp_to_utf16_n(wide.get(), &room, path, bytes);
  wide.get()[length] = 0;

  ITypeLib* raw = nullptr;
  HRESULT hr = LoadTypeLibEx(wide.get(), REGKIND_NONE, &raw);
  if (FAILED(hr)) return hr;
  std::unique_ptr<ITypeLib, Released<ITypeLib>> library(raw);
  TLIBATTR* libAttr = nullptr;
  hr = library->GetLibAttr(&libAttr);
  if (FAILED(hr)) return hr;
  record->major = libAttr->wMajorVerNum;
  record->minor = libAttr->wMinorVerNum;
  for (UINT i = 0; i < library->GetTypeInfoCount(); ++i) {
    ITypeInfo* rawInfo = nullptr;
    if (FAILED(library->GetTypeInfo(i, &rawInfo))) continue;
    TypeInfoPtr info(rawInfo);
    TypeAttributes attr(rawInfo);
    if (!attr.get()) continue;
    if (attr.get()->typekind == TKIND_COCLASS) {
      readClass(rawInfo, *attr.get(), *record);
    } else if (isInterface(attr.get()->typekind)) {
      addInterface(*record, attr.get()->guid);
    }
  }
  library->ReleaseTLibAttr(libAttr);
  return S_OK;
}

}  // namespace zan
