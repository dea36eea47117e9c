// Components found through their categories, and removed by their
// type-library record.
#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "comreg/component_categories.h"
#include "comreg/component_info_records.h"
#include "comreg/guid_text.h"
#include "comreg/registration_readers.h"
#include "core/boundary.h"
#include "win/last_error.h"
#include "win/oleauto.h"
#include "zanqob/com_registration.h"
#include "zanqob/component_categories.h"

namespace zan {

// The classes of the categories that `mask` selects (1 add-ins, 2 COM
// components).  No initialisation retry: the caller owns the apartment.
HRESULT EnumerateCategoryClasses(IEnumGUID** classes, unsigned int mask) {
  if (!classes) return E_INVALIDARG;
  std::vector<CATID> categories;
  if (mask & 1u) categories.push_back(XLComponentCategory);
  if (mask & 2u) categories.push_back(COMComponentCategory);
  ICatInformation* manager = nullptr;
  const HRESULT hr = CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_ICatInformation, reinterpret_cast<void**>(&manager));
  if (FAILED(hr)) return hr;
  *classes = nullptr;
  const HRESULT listed = manager->EnumClassesOfCategories(
      static_cast<ULONG>(categories.size()), categories.data(), 0, nullptr, classes);
  manager->Release();
  return listed;
}

}  // namespace zan

namespace {

// Owns what the lookup holds: the enumerator, the apartment it made, the
// list being built and one class record.
struct Lookup {
  IEnumGUID* classes = nullptr;
  bool initialised = false;
  _TYPELIB_INFO* list = nullptr;
  _COCLASS_INFO* current = nullptr;

  Lookup() = default;
  Lookup(const Lookup&) = delete;
  Lookup& operator=(const Lookup&) = delete;
  ~Lookup() {
    zan::freeClasses(current);
    zan::freeTypeLibraries(list);
    if (classes) classes->Release();
    if (initialised) CoUninitialize();
  }
};

// The enumerator, with one more attempt after a failure (in an apartment
// made here when there was none).
HRESULT openClasses(Lookup& lookup, unsigned int mask) {
  HRESULT hr = zan::EnumerateCategoryClasses(&lookup.classes, mask);
  if (SUCCEEDED(hr)) return hr;
  if (hr == CO_E_NOTINITIALIZED) {
    const HRESULT entered = CoInitialize(nullptr);
    if (FAILED(entered)) return entered;
    lookup.initialised = true;
  }
  return zan::EnumerateCategoryClasses(&lookup.classes, mask);
}

// The first token of the version-independent ProgID (leading points
// skipped) is the name.
bool named(const _COCLASS_INFO& c, const char* name) {
  if (!name) return true;
  const char* token = c.version_independent_progid;
  while (*token == '.') ++token;
  const std::size_t length = std::strcspn(token, ".");
  return *name && std::strlen(name) == length && std::strncmp(token, name, length) == 0;
}

bool described(const _TYPELIB_INFO* list, const _COCLASS_INFO& c) {
  for (; list; list = list->next) {
    if (std::strcmp(list->libid, c.libid) == 0 && list->major == c.major && list->minor == c.minor) {
      return true;
    }
  }
  return false;
}

_TYPELIB_INFO** endOf(_TYPELIB_INFO** slot) {
  while (*slot) slot = &(*slot)->next;
  return slot;
}

// The record's identifier field, when it reads back as that same text
// (braces and case aside): a truncated or damaged text names another
// identifier and must not be acted on.
bool exactIdentifier(const char* field, std::size_t size, GUID& id) {
  const std::string text(field, strnlen(field, size));
  if (zanGUIDFromString(text.c_str(), &id) != 1) return false;
  auto bare = [](std::string t) {
    if (!t.empty() && t.front() == '{') t.erase(0, 1);
    if (!t.empty() && t.back() == '}') t.pop_back();
    return t;
  };
  const std::string read = bare(zan::bracedGuidText(id));
  const std::string given = bare(text);
  return read.size() == given.size() && ::strcasecmp(read.c_str(), given.c_str()) == 0;
}

// The first real failure of the record's steps.
struct FirstFailure {
  HRESULT result = S_OK;
  void note(HRESULT hr) {
    if (SUCCEEDED(result) && FAILED(hr)) result = hr;
  }
};

void removeLibrary(const _TYPELIB_INFO& record, FirstFailure& failure) {
  GUID libid{};
  if (!exactIdentifier(record.libid, sizeof record.libid, libid)) {
    failure.note(E_INVALIDARG);
    return;
  }
  // The path is read for 64 bits, so both kinds go; a kind that was never
  // registered is no failure.
  for (SYSKIND kind : {SYS_WIN32, SYS_WIN64}) {
    const HRESULT hr = UnRegisterTypeLib(libid, record.major, record.minor, 0, kind);
    if (hr != TYPE_E_LIBNOTREGISTERED) failure.note(hr);
  }
}

void removeClass(const _COCLASS_INFO& c, FirstFailure& failure) {
  CLSID clsid{};
  if (!exactIdentifier(c.clsid, sizeof c.clsid, clsid)) {
    failure.note(E_INVALIDARG);
    return;
  }
  // Only the add-in mark: a class that is also a COM component stays one.
  zan::SetClassImplementedCategory(zan::XLComponentCategory, clsid, false);
  if (FAILED(zanUnregisterServer(&clsid, c.version_independent_progid, c.progid))) {
    failure.note(E_FAIL);
  }
}

}  // namespace

extern "C" HRESULT zanGetComponentInfo(const char* componentName, int major, int minor,
                                       int details, unsigned int categoryMask,
                                       _TYPELIB_INFO** info) noexcept {
  if (!info) return E_INVALIDARG;
  *info = nullptr;
  return zan::guardedHresult([&]() -> HRESULT {
    Lookup lookup;
    const HRESULT status = openClasses(lookup, categoryMask);
    if (FAILED(status)) return status;
    CLSID clsid{};
    ULONG fetched = 0;
    while (lookup.classes->Next(1, &clsid, &fetched) == S_OK && fetched == 1) {
      const LONG read = zan::ReadClassRegistration(clsid, &lookup.current);
      if (read == E_OUTOFMEMORY) return E_OUTOFMEMORY;
      if (read == ERROR_SUCCESS && named(*lookup.current, componentName) &&
          !described(lookup.list, *lookup.current)) {
        zanGetLIBIDInfo(lookup.current->libid, major, minor, details, endOf(&lookup.list));
      }
      zan::freeClasses(lookup.current);
      lookup.current = nullptr;
    }
    *info = lookup.list;
    lookup.list = nullptr;
    return status;
  });
}

HRESULT zanUnRegisterComponent(_TYPELIB_INFO* record) {
  if (!record) return E_INVALIDARG;
  return zan::guardedHresult([&]() -> HRESULT {
    FirstFailure failure;
    removeLibrary(*record, failure);
    for (const _COCLASS_INFO* c = record->coclasses; c; c = c->next) removeClass(*c, failure);
    return failure.result;
  });
}
