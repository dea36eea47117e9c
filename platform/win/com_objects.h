// COM activation over the in-process objects of this stand-in: apartments
// per thread, CoCreateInstance, and the standard component categories
// manager, whose calls read and write the registry store (registry.h) in
// the system's layout:
//   "Component Categories\{catid}" value "409": a category's description
//     (the locale in lower-case hexadecimal, the text as UTF-8);
//   "CLSID\{clsid}\Implemented Categories\{catid}": a class's mark.
#ifndef ZAN_PLATFORM_WIN_COM_OBJECTS_H
#define ZAN_PLATFORM_WIN_COM_OBJECTS_H

#include "win/com_types.h"

#define E_NOINTERFACE (static_cast<HRESULT>(0x80004002u))
#define CO_E_NOTINITIALIZED (static_cast<HRESULT>(0x800401F0u))
#define RPC_E_CHANGED_MODE (static_cast<HRESULT>(0x80010106u))
#define REGDB_E_CLASSNOTREG (static_cast<HRESULT>(0x80040154u))
#ifndef E_NOTIMPL
#define E_NOTIMPL (static_cast<HRESULT>(0x80004001u))
#endif
#ifndef E_POINTER
#define E_POINTER (static_cast<HRESULT>(0x80004003u))
#endif

#define CLSCTX_INPROC_SERVER 0x1u

enum COINIT { COINIT_MULTITHREADED = 0x0, COINIT_APARTMENTTHREADED = 0x2 };

typedef GUID CATID;
typedef std::uint32_t LCID;

typedef struct tagCATEGORYINFO {
  CATID catid;
  LCID lcid;
  OLECHAR szDescription[128];
} CATEGORYINFO;

class IUnknown {
 public:
  virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

class IEnumGUID : public IUnknown {
 public:
  // S_OK when all `count` came, else S_FALSE with what came in `fetched`.
  virtual HRESULT Next(ULONG count, GUID* out, ULONG* fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumGUID** copy) = 0;

 protected:
  ~IEnumGUID() = default;
};

class ICatRegister : public IUnknown {
 public:
  virtual HRESULT RegisterCategories(ULONG count, CATEGORYINFO* infos) = 0;
  virtual HRESULT UnRegisterCategories(ULONG count, CATID* ids) = 0;
  virtual HRESULT RegisterClassImplCategories(const CLSID& clsid, ULONG count, CATID* ids) = 0;
  virtual HRESULT UnRegisterClassImplCategories(const CLSID& clsid, ULONG count, CATID* ids) = 0;
  virtual HRESULT RegisterClassReqCategories(const CLSID& clsid, ULONG count, CATID* ids) = 0;
  virtual HRESULT UnRegisterClassReqCategories(const CLSID& clsid, ULONG count, CATID* ids) = 0;

 protected:
  ~ICatRegister() = default;
};

class ICatInformation : public IUnknown {
 public:
  virtual HRESULT EnumCategories(LCID lcid, void** categories) = 0;
  virtual HRESULT GetCategoryDesc(const CATID& id, LCID lcid, OLECHAR** description) = 0;
  // The classes under "CLSID\", in key order, that carry the mark of at
  // least one of the `implemented` categories, as the store held them now.
  // Required categories are not looked at.
  virtual HRESULT EnumClassesOfCategories(ULONG implementedCount, const CATID* implemented,
                                          ULONG requiredCount, const CATID* required,
                                          IEnumGUID** classes) = 0;
  virtual HRESULT IsClassOfCategories(const CLSID& clsid, ULONG implementedCount,
                                      const CATID* implemented, ULONG requiredCount,
                                      const CATID* required) = 0;
  virtual HRESULT EnumImplCategoriesOfClass(const CLSID& clsid, IEnumGUID** ids) = 0;
  virtual HRESULT EnumReqCategoriesOfClass(const CLSID& clsid, IEnumGUID** ids) = 0;

 protected:
  ~ICatInformation() = default;
};

extern "C" {

extern const CLSID CLSID_StdComponentCategoriesMgr;
extern const IID IID_IUnknown;
extern const IID IID_IEnumGUID;
extern const IID IID_ICatRegister;
extern const IID IID_ICatInformation;

// Enter the calling thread into an apartment (CoInitialize: single-threaded).
// S_OK the first time, S_FALSE for each repeat in the same mode (each to be
// balanced), RPC_E_CHANGED_MODE for another mode (nothing counted).
HRESULT CoInitialize(void* reserved);
HRESULT CoInitializeEx(void* reserved, DWORD mode);
// Balances one successful initialisation; nothing on a thread without one.
void CoUninitialize(void);

// Only the standard category manager, in-process: CO_E_NOTINITIALIZED on a
// thread without an apartment, REGDB_E_CLASSNOTREG for any other class or
// context, E_NOINTERFACE for an interface it lacks, CLASS_E_NOAGGREGATION
// for an outer object.  winFailNextCalls("CoCreateInstance", hr, n) makes
// the next n calls answer hr.
HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, DWORD context, const IID& iid,
                         void** object);

// Test hooks.
// The calling thread's initialisations not yet balanced (0 without an
// apartment), and its mode (-1 without an apartment).
int winComInitCount(void);
int winComApartmentMode(void);
// Category managers and their enumerators alive in this process.
long winLiveComObjectCount(void);
}

#define CLASS_E_NOAGGREGATION (static_cast<HRESULT>(0x80040110u))

#endif
