// Activation: only the standard category manager exists, in-process.
#include "win/category_manager.h"
#include "win/fault_injection.h"
#include "win/guid.h"
#include "win/last_error.h"

extern "C" {
const CLSID CLSID_StdComponentCategoriesMgr = {0x0002E005, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IUnknown = {0x00000000, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IEnumGUID = {0x0002E000, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_ICatRegister = {0x0002E012, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_ICatInformation = {0x0002E013, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
}

extern "C" HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, DWORD context,
                                    const IID& iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (winInjectedFailure("CoCreateInstance")) return static_cast<HRESULT>(GetLastError());
  if (winComInitCount() == 0) return CO_E_NOTINITIALIZED;
  if (!winSameGuid(clsid, CLSID_StdComponentCategoriesMgr) || !(context & CLSCTX_INPROC_SERVER)) {
    return REGDB_E_CLASSNOTREG;
  }
  if (outer) return CLASS_E_NOAGGREGATION;
  return winCreateCategoryManager(iid, object);
}
