#include "comreg/type_info_readers.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "comreg/component_info_records.h"
#include "comreg/guid_text.h"
#include "kit/utf16.h"

namespace zan {

namespace {

// A type library's name narrowed into a 256-byte field: at most 255 bytes,
// cut on a character boundary, so the field keeps its terminator.
void narrowName(const OLECHAR* name, char (&field)[256]) {
  std::memset(field, 0, sizeof field);
  if (!name) return;
  std::size_t room = sizeof field - 1;
  utf16_to_lcp_n(field, &room, name, utf16_strlen(name));
}

// The variant type reached through the pointer levels, and their count.
void resolveType(const TYPEDESC& desc, std::uint16_t& type, std::uint32_t& depth) {
  const TYPEDESC* at = &desc;
  depth = 0;
  while (at->vt == VT_PTR && at->lptdesc) {
    ++depth;
    at = at->lptdesc;
  }
  type = at->vt;
}

bool isObjectBaseName(const OLECHAR* name) {
  static const char16_t* const bases[] = {u"QueryInterface", u"AddRef",       u"Release",
                                          u"GetTypeInfoCount", u"GetTypeInfo", u"GetIDsOfNames",
                                          u"Invoke"};
  for (const char16_t* base : bases) {
    if (std::u16string_view(name) == base) return true;
  }
  return false;
}

// The names of one function, freed with the object.
class FunctionNames {
 public:
  explicit FunctionNames(std::size_t room) : names_(room, nullptr) {}
  ~FunctionNames() {
    for (BSTR n : names_) SysFreeString(n);
  }
  FunctionNames(const FunctionNames&) = delete;
  FunctionNames& operator=(const FunctionNames&) = delete;
  BSTR* data() { return names_.data(); }
  UINT count = 0;

 private:
  std::vector<BSTR> names_;
};

// One function read into a method record; the status is that of its last
// step.  `*made` is null when the record could not be allocated.
HRESULT readAccessor(ITypeInfo* info, const TYPEATTR& attr, const FUNCDESC& desc,
                     FunctionNames& names, _METHOD_INFO** made) {
  *made = newInfoRecord<_METHOD_INFO>();
  if (!*made) return E_OUTOFMEMORY;
  _METHOD_INFO& m = **made;
  narrowName(names.data()[0], m.name);
  m.param_count = names.count - 1;
  HRESULT status = info->GetIDsOfNames(names.data(), 1, &m.dispid);
  const std::string iid = bracedGuidText(attr.guid);
  std::memcpy(m.iid, iid.c_str(), iid.size() + 1);
  resolveType(desc.elemdescFunc.tdesc, m.return_type, m.return_pointer_depth);
  _PARAM_INFO** tail = &m.params;
  for (UINT k = 1; k < names.count; ++k) {
    if (!names.data()[k]) continue;
    _PARAM_INFO* p = newInfoRecord<_PARAM_INFO>();
    if (!p) return E_OUTOFMEMORY;
    narrowName(names.data()[k], p->name);
    if (static_cast<int>(k) <= desc.cParams) {
      const ELEMDESC& element = desc.lprgelemdescParam[k - 1];
      p->flags = element.paramdesc.wParamFlags;
      resolveType(element.tdesc, p->type, p->pointer_depth);
    }
    *tail = p;
    tail = &p->next;
    status = S_OK;
  }
  return status;
}

// The frame both readers share: type attributes, then each function whose
// names came back offered to `take`, which answers the status of its steps
// and counts the records it made.
template <class List, class Take>
HRESULT readFunctions(ITypeInfo* info, List** slot, void (*freeList)(List*), Take take) {
  if (!info || !slot) return E_INVALIDARG;
  freeList(*slot);
  *slot = nullptr;
  TYPEATTR* attr = nullptr;
  HRESULT status = info->GetTypeAttr(&attr);
  if (FAILED(status)) return status;
  int records = 0;
  for (UINT i = 0; i < attr->cFuncs && status != E_OUTOFMEMORY; ++i) {
    FUNCDESC* desc = nullptr;
    status = info->GetFuncDesc(i, &desc);
    if (FAILED(status) || !desc) continue;
    FunctionNames names(static_cast<std::size_t>(desc->cParams) + 1);
    status = info->GetNames(desc->memid, names.data(), desc->cParams + 1, &names.count);
    if (SUCCEEDED(status) && names.count > 0) status = take(*attr, *desc, names, status, records);
    info->ReleaseFuncDesc(desc);
  }
  info->ReleaseTypeAttr(attr);
  if (FAILED(status) || records == 0) {
    freeList(*slot);
    *slot = nullptr;
  }
  return status;
}

}  // namespace

HRESULT ReadTypeInfoMethods(ITypeInfo* info, _METHOD_INFO** slot) {
  _METHOD_INFO** tail = slot;
  return readFunctions(info, slot, freeMethods,
                       [&](const TYPEATTR& attr, const FUNCDESC& desc, FunctionNames& names,
                           HRESULT status, int& records) {
                         if (desc.invkind != INVOKE_FUNC || isObjectBaseName(names.data()[0])) {
                           return status;
                         }
                         _METHOD_INFO* m = nullptr;
                         status = readAccessor(info, attr, desc, names, &m);
                         if (m) {
                           *tail = m;
                           tail = &m->next;
                           ++records;
                         }
                         return status;
                       });
}

HRESULT ReadTypeInfoProperties(ITypeInfo* info, _PROPERTY_INFO** slot) {
  return readFunctions(
      info, slot, freeProperties,
      [&](const TYPEATTR& attr, const FUNCDESC& desc, FunctionNames& names, HRESULT status,
          int& records) {
        const bool get = desc.invkind == INVOKE_PROPERTYGET;
        const bool put = desc.invkind == INVOKE_PROPERTYPUT || desc.invkind == INVOKE_PROPERTYPUTREF;
        if ((!get && !put) || std::u16string_view(names.data()[0]) == u"PLFlags") return status;
        _METHOD_INFO* accessor = nullptr;
        status = readAccessor(info, attr, desc, names, &accessor);
        if (status == E_OUTOFMEMORY) freeMethods(accessor);
        if (!accessor || status == E_OUTOFMEMORY) return status;
        _PROPERTY_INFO** at = slot;
        while (*at && std::strcmp((*at)->name, accessor->name) != 0) at = &(*at)->next;
        if (!*at) {
          *at = newInfoRecord<_PROPERTY_INFO>();
          if (!*at) {
            freeMethods(accessor);
            return E_OUTOFMEMORY;
          }
          std::memcpy((*at)->name, accessor->name, sizeof accessor->name);
          (*at)->dispid = accessor->dispid;
          std::memcpy((*at)->iid, accessor->iid, sizeof accessor->iid);
          ++records;
          status = S_OK;
        }
        _METHOD_INFO*& place = get ? (*at)->getter : (*at)->setter;
        if (!place) {
          place = accessor;
        } else {
          freeMethods(accessor);
        }
        return status;
      });
}

}  // namespace zan
