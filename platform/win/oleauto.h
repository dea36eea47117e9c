// The OLE Automation calls over type libraries in this library's own file
// format (TYPELIB_FORMAT.md beside this file): BSTR texts, the loading of a
// library, its registration, and the ITypeLib and ITypeInfo calls that read
// it.  Calls that nothing here needs answer E_NOTIMPL.
#ifndef ZAN_PLATFORM_WIN_OLEAUTO_H
#define ZAN_PLATFORM_WIN_OLEAUTO_H

#include <cstdint>

#include "win/com_types.h"

typedef OLECHAR* BSTR;
typedef std::uint16_t VARTYPE;
typedef std::int32_t MEMBERID;
typedef std::uint32_t HREFTYPE;
typedef std::uint32_t UINT;
typedef std::int32_t INT;
typedef std::uint16_t WORD;

#define TYPE_E_CANTLOADLIBRARY (static_cast<HRESULT>(0x80029C4Au))
#define TYPE_E_INVDATAREAD (static_cast<HRESULT>(0x80028018u))
#define TYPE_E_ELEMENTNOTFOUND (static_cast<HRESULT>(0x8002802Bu))
#define DISP_E_UNKNOWNNAME (static_cast<HRESULT>(0x80020006u))
#define TYPE_E_LIBNOTREGISTERED (static_cast<HRESULT>(0x8002801Du))
#define E_NOTIMPL (static_cast<HRESULT>(0x80004001u))
#define E_POINTER (static_cast<HRESULT>(0x80004003u))

enum VARENUM : VARTYPE {
  VT_EMPTY = 0, VT_NULL = 1, VT_I2 = 2, VT_I4 = 3, VT_R4 = 4, VT_R8 = 5, VT_CY = 6, VT_DATE = 7,
  VT_BSTR = 8, VT_DISPATCH = 9, VT_ERROR = 10, VT_BOOL = 11, VT_VARIANT = 12, VT_UNKNOWN = 13,
  VT_DECIMAL = 14, VT_I1 = 16, VT_UI1 = 17, VT_UI2 = 18, VT_UI4 = 19, VT_I8 = 20, VT_UI8 = 21,
  VT_INT = 22, VT_UINT = 23, VT_VOID = 24, VT_HRESULT = 25, VT_PTR = 26, VT_SAFEARRAY = 27,
  VT_USERDEFINED = 29, VT_LPSTR = 30, VT_LPWSTR = 31
};

enum TYPEKIND {
  TKIND_ENUM = 0, TKIND_RECORD = 1, TKIND_MODULE = 2, TKIND_INTERFACE = 3, TKIND_DISPATCH = 4,
  TKIND_COCLASS = 5, TKIND_ALIAS = 6, TKIND_UNION = 7
};

enum INVOKEKIND {
  INVOKE_FUNC = 1, INVOKE_PROPERTYGET = 2, INVOKE_PROPERTYPUT = 4, INVOKE_PROPERTYPUTREF = 8
};

enum SYSKIND { SYS_WIN16 = 0, SYS_WIN32 = 1, SYS_MAC = 2, SYS_WIN64 = 3 };

enum REGKIND { REGKIND_DEFAULT = 0, REGKIND_REGISTER = 1, REGKIND_NONE = 2 };

#define IMPLTYPEFLAG_FDEFAULT 0x1
#define IMPLTYPEFLAG_FSOURCE 0x2
#define PARAMFLAG_NONE 0x0
#define PARAMFLAG_FIN 0x1
#define PARAMFLAG_FOUT 0x2
#define PARAMFLAG_FRETVAL 0x8
#define PARAMFLAG_FOPT 0x10
#define MEMBERID_NIL (-1)

typedef struct tagTYPEDESC {
  struct tagTYPEDESC* lptdesc;  // the type pointed to, when vt is VT_PTR
  VARTYPE vt;
} TYPEDESC;

typedef struct tagPARAMDESC {
  void* pparamdescex;
  WORD wParamFlags;
} PARAMDESC;

typedef struct tagELEMDESC {
  TYPEDESC tdesc;
  PARAMDESC paramdesc;
} ELEMDESC;

typedef struct tagFUNCDESC {
  MEMBERID memid;
  INVOKEKIND invkind;
  std::int16_t cParams;
  ELEMDESC* lprgelemdescParam;
  ELEMDESC elemdescFunc;
} FUNCDESC;

typedef struct tagTYPEATTR {
  GUID guid;
  TYPEKIND typekind;
  WORD cFuncs;
  WORD cImplTypes;
  WORD wMajorVerNum;
  WORD wMinorVerNum;
} TYPEATTR;

typedef struct tagTLIBATTR {
  GUID guid;
  WORD wMajorVerNum;
  WORD wMinorVerNum;
} TLIBATTR;

class ITypeLib;

class ITypeInfo {
 public:
  virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  virtual HRESULT GetTypeAttr(TYPEATTR** attr) = 0;
  virtual HRESULT GetTypeComp(void** comp) = 0;
  virtual HRESULT GetFuncDesc(UINT index, FUNCDESC** desc) = 0;
  virtual HRESULT GetVarDesc(UINT index, void** desc) = 0;
  // A property's names are those of its get accessor; the right-hand value
  // of a put has no name.
  virtual HRESULT GetNames(MEMBERID memid, BSTR* names, UINT max, UINT* count) = 0;
  virtual HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* ref) = 0;
  virtual HRESULT GetImplTypeFlags(UINT index, INT* flags) = 0;
  virtual HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) = 0;
  virtual HRESULT Invoke(void*, MEMBERID, WORD, void*, void*, void*, UINT*) = 0;
  virtual HRESULT GetDocumentation(MEMBERID memid, BSTR* name, BSTR* doc, DWORD* context,
                                   BSTR* helpFile) = 0;
  virtual HRESULT GetDllEntry(MEMBERID, INVOKEKIND, BSTR*, BSTR*, WORD*) = 0;
  virtual HRESULT GetRefTypeInfo(HREFTYPE ref, ITypeInfo** info) = 0;
  virtual HRESULT AddressOfMember(MEMBERID, INVOKEKIND, void**) = 0;
  virtual HRESULT CreateInstance(void*, const IID&, void**) = 0;
  virtual HRESULT GetMops(MEMBERID, BSTR*) = 0;
  virtual HRESULT GetContainingTypeLib(ITypeLib** lib, UINT* index) = 0;
  virtual void ReleaseTypeAttr(TYPEATTR* attr) = 0;
  virtual void ReleaseFuncDesc(FUNCDESC* desc) = 0;
  virtual void ReleaseVarDesc(void* desc) = 0;

 protected:
  ~ITypeInfo() = default;
};

class ITypeLib {
 public:
  virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  virtual UINT GetTypeInfoCount() = 0;
  virtual HRESULT GetTypeInfo(UINT index, ITypeInfo** info) = 0;
  virtual HRESULT GetTypeInfoType(UINT index, TYPEKIND* kind) = 0;
  virtual HRESULT GetTypeInfoOfGuid(const GUID& guid, ITypeInfo** info) = 0;
  virtual HRESULT GetLibAttr(TLIBATTR** attr) = 0;
  virtual HRESULT GetTypeComp(void** comp) = 0;
  // Index -1 is the library itself.
  virtual HRESULT GetDocumentation(INT index, BSTR* name, BSTR* doc, DWORD* context,
                                   BSTR* helpFile) = 0;
  virtual HRESULT IsName(LPOLESTR name, ULONG hash, BOOL* found) = 0;
  virtual HRESULT FindName(LPOLESTR, ULONG, ITypeInfo**, MEMBERID*, std::uint16_t*) = 0;
  virtual void ReleaseTLibAttr(TLIBATTR* attr) = 0;

 protected:
  ~ITypeLib() = default;
};

extern "C" {

// A 16-bit text with its length in the four bytes before it; null for null
// or no memory.  Null is ignored by the free.
BSTR SysAllocString(const OLECHAR* text);
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);

// Loads the library file at `path`; REGKIND_NONE registers nothing.
// TYPE_E_CANTLOADLIBRARY when the file cannot be opened, TYPE_E_INVDATAREAD
// when it is not in the format.
HRESULT LoadTypeLibEx(const OLECHAR* path, REGKIND kind, ITypeLib** lib);

// Writes the library's keys under HKEY_CLASSES_ROOT: "TypeLib\{libid}\M.m"
// with its name and "0\win64" with `path`, and "Interface\{iid}" with its
// name, "TypeLib" (the library) and "Version" for each of its interfaces.
// For setting up tests: nothing in the library calls it.
HRESULT RegisterTypeLib(ITypeLib* lib, const OLECHAR* path, const OLECHAR* helpDir);

// Removes the entry "TypeLib\{libid}\M.m\LCID\KIND" of one system kind
// (the locale in hexadecimal, KIND "win32", "win64", ...) and, when the
// library file it names can be read, the "Interface\{iid}" keys of the
// interfaces that file lists and that lead back to this library.  The
// locale key goes once empty, the version key once no kind is left under
// any locale, the library key once no version is left.
// TYPE_E_LIBNOTREGISTERED when the kind's entry is missing.
HRESULT UnRegisterTypeLib(const GUID& libid, WORD major, WORD minor, std::uint32_t lcid,
                          SYSKIND kind);

// Test counts: BSTRs, library and type-information objects, and the
// attributes and descriptions handed out and not yet released.
long winLiveBstrCount(void);
long winLiveTypeObjectCount(void);
long winLiveTypeDescriptionCount(void);
}

#endif
