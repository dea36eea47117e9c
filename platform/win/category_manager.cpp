// The component categories manager: one reference-counted object with the
// register and information interfaces, over the registry store.
#include "win/category_manager.h"

#include <atomic>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "win/guid.h"
#include "win/registry.h"
#include "win/registry_reading.h"
#include "win/utf16_codec.h"

namespace {

std::atomic<long> liveObjects{0};

// Runs body(); memory running out gives E_OUTOFMEMORY, not an exception
// through a COM call.
template <class F>
HRESULT noThrow(F&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

std::string classKey(const CLSID& clsid) { return "CLSID\\" + winBracedGuidText(clsid); }
std::string marksKey(const CLSID& clsid) { return classKey(clsid) + "\\Implemented Categories"; }

bool keyExists(const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

std::vector<std::string> subkeyNames(const std::string& path) {
  std::vector<std::string> names;
  winSubkeyNames(path, names);
  return names;
}

LONG createKey(const std::string& path, HKEY* opened) {
  return RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                         KEY_ALL_ACCESS, nullptr, opened, nullptr);
}

LONG writeDescription(const CATEGORYINFO& info) {
  std::size_t units = 0;
  while (units < 128 && info.szDescription[units]) ++units;
  const std::string text = winUtf16ToUtf8String(info.szDescription, units);
  char valueName[16];
  std::snprintf(valueName, sizeof valueName, "%x", static_cast<unsigned>(info.lcid));
  HKEY key = nullptr;
  LONG r = createKey("Component Categories\\" + winBracedGuidText(info.catid), &key);
  if (r != ERROR_SUCCESS) return r;
  r = RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>(text.size() + 1));
  RegCloseKey(key);
  return r;
}

class ClassEnumerator final : public IEnumGUID {
 public:
  ClassEnumerator(std::vector<GUID> classes, std::size_t position)
      : classes_(std::move(classes)), position_(position) {
    ++liveObjects;
  }
  ClassEnumerator(const ClassEnumerator&) = delete;
  ClassEnumerator& operator=(const ClassEnumerator&) = delete;

  HRESULT QueryInterface(const IID& iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!winSameGuid(iid, IID_IUnknown) && !winSameGuid(iid, IID_IEnumGUID)) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IEnumGUID*>(this);
    return S_OK;
  }
  ULONG AddRef() override { return ++count_; }
  ULONG Release() override {
    const ULONG left = --count_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT Next(ULONG count, GUID* out, ULONG* fetched) override {
    if (!out) return E_POINTER;
    if (count != 1 && !fetched) return E_INVALIDARG;
    ULONG n = 0;
    while (n < count && position_ < classes_.size()) out[n++] = classes_[position_++];
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG count) override {
    const std::size_t left = classes_.size() - position_;
    position_ += count < left ? count : left;
    return count <= left ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    position_ = 0;
    return S_OK;
  }
  HRESULT Clone(IEnumGUID** copy) override {
    if (!copy) return E_POINTER;
    *copy = nullptr;
    return noThrow([&] {
      *copy = new ClassEnumerator(classes_, position_);
      return S_OK;
    });
  }

 private:
  ~ClassEnumerator() { --liveObjects; }

  std::vector<GUID> classes_;
  std::size_t position_;
  std::atomic<ULONG> count_{1};
};

class CategoryManager final : public ICatRegister, public ICatInformation {
 public:
  CategoryManager() { ++liveObjects; }
  CategoryManager(const CategoryManager&) = delete;
  CategoryManager& operator=(const CategoryManager&) = delete;

  HRESULT QueryInterface(const IID& iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (winSameGuid(iid, IID_IUnknown) || winSameGuid(iid, IID_ICatRegister)) {
      *object = static_cast<ICatRegister*>(this);
    } else if (winSameGuid(iid, IID_ICatInformation)) {
      *object = static_cast<ICatInformation*>(this);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++count_; }
  ULONG Release() override {
    const ULONG left = --count_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT RegisterCategories(ULONG count, CATEGORYINFO* infos) override {
    if (count && !infos) return E_INVALIDARG;
    return noThrow([&] {
      for (ULONG i = 0; i < count; ++i) {
        if (LONG r = writeDescription(infos[i])) return winHresultFromWin32(r);
      }
      return S_OK;
    });
  }

  HRESULT RegisterClassImplCategories(const CLSID& clsid, ULONG count, CATID* ids) override {
    if (count && !ids) return E_INVALIDARG;
    return noThrow([&] {
      for (ULONG i = 0; i < count; ++i) {
        HKEY key = nullptr;
        if (LONG r = createKey(marksKey(clsid) + "\\" + winBracedGuidText(ids[i]), &key)) {
          return winHresultFromWin32(r);
        }
        RegCloseKey(key);
      }
      return S_OK;
    });
  }

  // A mark that is not there is no failure; the last one takes its empty
  // "Implemented Categories" key with it.
  HRESULT UnRegisterClassImplCategories(const CLSID& clsid, ULONG count, CATID* ids) override {
    if (count && !ids) return E_INVALIDARG;
    return noThrow([&] {
      const std::string marks = marksKey(clsid);
      for (ULONG i = 0; i < count; ++i) {
        const LONG r = RegDeleteTreeA(HKEY_CLASSES_ROOT,
                                      (marks + "\\" + winBracedGuidText(ids[i])).c_str());
        if (r != ERROR_SUCCESS && r != ERROR_FILE_NOT_FOUND) return winHresultFromWin32(r);
      }
      if (keyExists(marks) && subkeyNames(marks).empty()) {
        if (LONG r = RegDeleteKeyA(HKEY_CLASSES_ROOT, marks.c_str())) return winHresultFromWin32(r);
      }
      return S_OK;
    });
  }

  HRESULT EnumClassesOfCategories(ULONG implementedCount, const CATID* implemented, ULONG,
                                  const CATID*, IEnumGUID** classes) override {
    if (!classes) return E_POINTER;
    *classes = nullptr;
    if (implementedCount && !implemented) return E_INVALIDARG;
    return noThrow([&] {
      std::vector<GUID> found;
      for (const std::string& name : subkeyNames("CLSID")) {
        GUID clsid{};
        if (!winParseBracedGuid(name, clsid)) continue;
        const std::string marks = "CLSID\\" + name + "\\Implemented Categories\\";
        for (ULONG i = 0; i < implementedCount; ++i) {
          if (keyExists(marks + winBracedGuidText(implemented[i]))) {
            found.push_back(clsid);
            break;
          }
        }
      }
      *classes = new ClassEnumerator(std::move(found), 0);
      return S_OK;
    });
  }

  HRESULT UnRegisterCategories(ULONG, CATID*) override { return E_NOTIMPL; }
  HRESULT RegisterClassReqCategories(const CLSID&, ULONG, CATID*) override { return E_NOTIMPL; }
  HRESULT UnRegisterClassReqCategories(const CLSID&, ULONG, CATID*) override { return E_NOTIMPL; }
  HRESULT EnumCategories(LCID, void** categories) override {
    if (categories) *categories = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetCategoryDesc(const CATID&, LCID, OLECHAR** description) override {
    if (description) *description = nullptr;
    return E_NOTIMPL;
  }
  HRESULT IsClassOfCategories(const CLSID&, ULONG, const CATID*, ULONG, const CATID*) override {
    return E_NOTIMPL;
  }
  HRESULT EnumImplCategoriesOfClass(const CLSID&, IEnumGUID** ids) override {
    if (ids) *ids = nullptr;
    return E_NOTIMPL;
  }
  HRESULT EnumReqCategoriesOfClass(const CLSID&, IEnumGUID** ids) override {
    if (ids) *ids = nullptr;
    return E_NOTIMPL;
  }

 private:
  ~CategoryManager() { --liveObjects; }

  std::atomic<ULONG> count_{1};
};

}  // namespace

HRESULT winCreateCategoryManager(const IID& iid, void** object) {
  auto manager = new (std::nothrow) CategoryManager;
  if (!manager) return E_OUTOFMEMORY;
  const HRESULT hr = static_cast<ICatRegister*>(manager)->QueryInterface(iid, object);
  static_cast<ICatRegister*>(manager)->Release();
  return hr;
}

extern "C" long winLiveComObjectCount(void) { return liveObjects.load(); }
