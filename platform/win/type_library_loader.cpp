// The library and type-information objects over a loaded library file.
#include <atomic>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string>

#include "win/oleauto.h"
#include "win/posix_path.h"
#include "win/type_library_model.h"
#include "win/utf16_codec.h"

namespace {

std::atomic<long> liveObjects{0};
std::atomic<long> liveDescriptions{0};

std::string narrow(const OLECHAR* text) {
  return winUtf16ToUtf8String(text, std::char_traits<char16_t>::length(text));
}

BSTR newBstr(const std::string& text) {
  const std::u16string wide = winUtf8ToUtf16String(text.data(), text.size());
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

bool sameNameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A type text as a chain of descriptions: one VT_PTR per pointer level.
void describeType(const std::string& text, TYPEDESC& desc) {
  VARTYPE vt = VT_EMPTY;
  unsigned pointers = 0;
  winParseTypeText(text, vt, pointers);
  TYPEDESC* at = &desc;
  for (unsigned i = 0; i < pointers; ++i) {
    at->vt = VT_PTR;
    at->lptdesc = new TYPEDESC{nullptr, VT_EMPTY};
    at = at->lptdesc;
  }
  at->vt = vt;
  at->lptdesc = nullptr;
}

void freeType(TYPEDESC& desc) {
  TYPEDESC* next = desc.vt == VT_PTR ? desc.lptdesc : nullptr;
  while (next) {
    TYPEDESC* after = next->vt == VT_PTR ? next->lptdesc : nullptr;
    delete next;
    next = after;
  }
}

// The reference count and the one query of both objects.
template <class Interface>
class ComObject : public Interface {
 public:
  ComObject() = default;
  virtual ~ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  HRESULT QueryInterface(const IID&, void**) override { return E_NOTIMPL; }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::atomic<ULONG> refs_{1};
};

class Library;

class TypeInfo final : public ComObject<ITypeInfo> {
 public:
  TypeInfo(Library* library, UINT index);
  ~TypeInfo();
  HRESULT GetTypeAttr(TYPEATTR** attr) override;
  HRESULT GetTypeComp(void**) override { return E_NOTIMPL; }
  HRESULT GetFuncDesc(UINT index, FUNCDESC** desc) override;
  HRESULT GetVarDesc(UINT, void**) override { return E_NOTIMPL; }
  HRESULT GetNames(MEMBERID memid, BSTR* names, UINT max, UINT* count) override;
  HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* ref) override;
  HRESULT GetImplTypeFlags(UINT index, INT* flags) override;
  HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) override;
  HRESULT Invoke(void*, MEMBERID, WORD, void*, void*, void*, UINT*) override { return E_NOTIMPL; }
  HRESULT GetDocumentation(MEMBERID memid, BSTR* name, BSTR* doc, DWORD* context,
                           BSTR* helpFile) override;
  HRESULT GetDllEntry(MEMBERID, INVOKEKIND, BSTR*, BSTR*, WORD*) override { return E_NOTIMPL; }
  HRESULT GetRefTypeInfo(HREFTYPE ref, ITypeInfo** info) override;
  HRESULT AddressOfMember(MEMBERID, INVOKEKIND, void**) override { return E_NOTIMPL; }
  HRESULT CreateInstance(void*, const IID&, void**) override { return E_NOTIMPL; }
  HRESULT GetMops(MEMBERID, BSTR*) override { return E_NOTIMPL; }
  HRESULT GetContainingTypeLib(ITypeLib** lib, UINT* index) override;
  void ReleaseTypeAttr(TYPEATTR* attr) override;
  void ReleaseFuncDesc(FUNCDESC* desc) override;
  void ReleaseVarDesc(void*) override {}

 private:
  const winTypeEntry& type() const;

  Library* library_;
  UINT index_;
};

class Library final : public ComObject<ITypeLib> {
 public:
  explicit Library(winTypeLibraryModel model) : model_(std::move(model)) { ++liveObjects; }
  ~Library() { --liveObjects; }
  const winTypeLibraryModel& model() const { return model_; }

  UINT GetTypeInfoCount() override { return static_cast<UINT>(model_.types.size()); }
  HRESULT GetTypeInfo(UINT index, ITypeInfo** info) override {
    if (!info) return E_INVALIDARG;
    *info = nullptr;
    if (index >= model_.types.size()) return TYPE_E_ELEMENTNOTFOUND;
    *info = new (std::nothrow) TypeInfo(this, index);
    return *info ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT GetTypeInfoType(UINT index, TYPEKIND* kind) override {
    if (!kind) return E_INVALIDARG;
    if (index >= model_.types.size()) return TYPE_E_ELEMENTNOTFOUND;
    *kind = model_.types[index].kind;
    return S_OK;
  }
  HRESULT GetTypeInfoOfGuid(const GUID&, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetLibAttr(TLIBATTR** attr) override {
    if (!attr) return E_INVALIDARG;
    *attr = new (std::nothrow) TLIBATTR{model_.libid, model_.major, model_.minor};
    if (!*attr) return E_OUTOFMEMORY;
    ++liveDescriptions;
    return S_OK;
  }
  HRESULT GetTypeComp(void**) override { return E_NOTIMPL; }
  HRESULT GetDocumentation(INT index, BSTR* name, BSTR*, DWORD*, BSTR*) override {
    if (index < -1 || index >= static_cast<INT>(model_.types.size())) {
      return TYPE_E_ELEMENTNOTFOUND;
    }
    if (name) *name = newBstr(index < 0 ? model_.name : model_.types[index].name);
    return S_OK;
  }
  HRESULT IsName(LPOLESTR, ULONG, BOOL*) override { return E_NOTIMPL; }
  HRESULT FindName(LPOLESTR, ULONG, ITypeInfo**, MEMBERID*, std::uint16_t*) override {
    return E_NOTIMPL;
  }
  void ReleaseTLibAttr(TLIBATTR* attr) override {
    if (!attr) return;
    --liveDescriptions;
    delete attr;
  }

 private:
  winTypeLibraryModel model_;
};

TypeInfo::TypeInfo(Library* library, UINT index) : library_(library), index_(index) {
  library_->AddRef();
  ++liveObjects;
}

TypeInfo::~TypeInfo() {
  --liveObjects;
  library_->Release();
}

const winTypeEntry& TypeInfo::type() const { return library_->model().types[index_]; }

HRESULT TypeInfo::GetTypeAttr(TYPEATTR** attr) {
  if (!attr) return E_INVALIDARG;
  const winTypeEntry& t = type();
  const winTypeLibraryModel& m = library_->model();
  *attr = new (std::nothrow) TYPEATTR{t.guid, t.kind, static_cast<WORD>(t.functions.size()),
                                      static_cast<WORD>(t.implemented.size()), m.major, m.minor};
  if (!*attr) return E_OUTOFMEMORY;
  ++liveDescriptions;
  return S_OK;
}

void TypeInfo::ReleaseTypeAttr(TYPEATTR* attr) {
  if (!attr) return;
  --liveDescriptions;
  delete attr;
}

HRESULT TypeInfo::GetFuncDesc(UINT index, FUNCDESC** desc) {
  if (!desc) return E_INVALIDARG;
  *desc = nullptr;
  const winTypeEntry& t = type();
  if (index >= t.functions.size()) return TYPE_E_ELEMENTNOTFOUND;
  const winTypeFunction& f = t.functions[index];
  auto out = std::make_unique<FUNCDESC>();
  out->memid = f.memid;
  out->invkind = f.invkind;
  out->cParams = static_cast<std::int16_t>(f.params.size());
  out->lprgelemdescParam = f.params.empty() ? nullptr : new ELEMDESC[f.params.size()]{};
  for (std::size_t i = 0; i < f.params.size(); ++i) {
    describeType(f.params[i].type, out->lprgelemdescParam[i].tdesc);
    out->lprgelemdescParam[i].paramdesc.wParamFlags = f.params[i].flags;
  }
  describeType(f.resultType, out->elemdescFunc.tdesc);
  *desc = out.release();
  ++liveDescriptions;
  return S_OK;
}

void TypeInfo::ReleaseFuncDesc(FUNCDESC* desc) {
  if (!desc) return;
  --liveDescriptions;
  for (std::int16_t i = 0; i < desc->cParams; ++i) freeType(desc->lprgelemdescParam[i].tdesc);
  delete[] desc->lprgelemdescParam;
  freeType(desc->elemdescFunc.tdesc);
  delete desc;
}

HRESULT TypeInfo::GetNames(MEMBERID memid, BSTR* names, UINT max, UINT* count) {
  if (!names || !count) return E_INVALIDARG;
  *count = 0;
  const winTypeFunction* named = nullptr;
  bool put = false;
  for (const winTypeFunction& f : type().functions) {
    if (f.memid != memid) continue;
    if (f.invkind == INVOKE_FUNC || f.invkind == INVOKE_PROPERTYGET) {
      named = &f;
      put = false;
      break;
    }
    if (!named) {
      named = &f;
      put = true;
    }
  }
  if (!named) return TYPE_E_ELEMENTNOTFOUND;
  // The right-hand value of a put accessor has no name.
  std::size_t params = named->params.size();
  if (put && params > 0) --params;
  for (std::size_t i = 0; i <= params && *count < max; ++i) {
    names[*count] = newBstr(i == 0 ? named->name : named->params[i - 1].name);
    ++*count;
  }
  return S_OK;
}

HRESULT TypeInfo::GetRefTypeOfImplType(UINT index, HREFTYPE* ref) {
  if (!ref) return E_INVALIDARG;
  const winTypeEntry& t = type();
  if (index >= t.implemented.size()) return TYPE_E_ELEMENTNOTFOUND;
  *ref = t.implemented[index].type;
  return S_OK;
}

HRESULT TypeInfo::GetImplTypeFlags(UINT index, INT* flags) {
  if (!flags) return E_INVALIDARG;
  const winTypeEntry& t = type();
  if (index >= t.implemented.size()) return TYPE_E_ELEMENTNOTFOUND;
  *flags = t.implemented[index].flags;
  return S_OK;
}

HRESULT TypeInfo::GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  const std::string wanted = narrow(names[0]);
  for (const winTypeFunction& f : type().functions) {
    if (sameNameNoCase(f.name, wanted)) {
      ids[0] = f.memid;
      for (UINT i = 1; i < count; ++i) ids[i] = MEMBERID_NIL;
      return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    }
  }
  for (UINT i = 0; i < count; ++i) ids[i] = MEMBERID_NIL;
  return DISP_E_UNKNOWNNAME;
}

HRESULT TypeInfo::GetDocumentation(MEMBERID memid, BSTR* name, BSTR*, DWORD*, BSTR*) {
  const std::string* found = memid == MEMBERID_NIL ? &type().name : nullptr;
  for (const winTypeFunction& f : type().functions) {
    if (!found && f.memid == memid) found = &f.name;
  }
  if (!found) return TYPE_E_ELEMENTNOTFOUND;
  if (name) *name = newBstr(*found);
  return S_OK;
}

HRESULT TypeInfo::GetRefTypeInfo(HREFTYPE ref, ITypeInfo** info) {
  return library_->GetTypeInfo(ref, info);
}

HRESULT TypeInfo::GetContainingTypeLib(ITypeLib** lib, UINT* index) {
  if (lib) {
    library_->AddRef();
    *lib = library_;
  }
  if (index) *index = index_;
  return S_OK;
}

}  // namespace

extern "C" HRESULT LoadTypeLibEx(const OLECHAR* path, REGKIND kind, ITypeLib** lib) {
  if (!path || !lib) return E_INVALIDARG;
  *lib = nullptr;
  std::ifstream in(winToPosixPath(narrow(path)), std::ios::binary);
  if (!in) return TYPE_E_CANTLOADLIBRARY;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  winTypeLibraryModel model;
  if (!winParseTypeLibrary(text, model)) return TYPE_E_INVDATAREAD;
  auto library = new (std::nothrow) Library(std::move(model));
  if (!library) return E_OUTOFMEMORY;
  if (kind == REGKIND_REGISTER) {
    const HRESULT registered = RegisterTypeLib(library, path, nullptr);
    if (FAILED(registered)) {
      library->Release();
      return registered;
    }
  }
  *lib = library;
  return S_OK;
}

extern "C" long winLiveTypeObjectCount(void) { return liveObjects.load(); }
extern "C" long winLiveTypeDescriptionCount(void) { return liveDescriptions.load(); }
