// The fixed-size types of the COM and registry calls, and the HRESULTs they
// answer.  LONG, ULONG and HRESULT are 32 bits, never `long`, whose size
// differs here; OLECHAR is a 16-bit code unit.
#ifndef ZAN_PLATFORM_WIN_COM_TYPES_H
#define ZAN_PLATFORM_WIN_COM_TYPES_H

#include "win/guid_type.h"
#include "win/types.h"

typedef std::int32_t LONG;
typedef std::uint32_t ULONG;
typedef char16_t OLECHAR;
typedef OLECHAR* LPOLESTR;

#define S_OK (static_cast<HRESULT>(0))
#define S_FALSE (static_cast<HRESULT>(1))
#define E_UNEXPECTED (static_cast<HRESULT>(0x8000FFFFu))
#define E_FAIL (static_cast<HRESULT>(0x80004005u))
#define E_ACCESSDENIED (static_cast<HRESULT>(0x80070005u))
#define E_OUTOFMEMORY (static_cast<HRESULT>(0x8007000Eu))
#define E_INVALIDARG (static_cast<HRESULT>(0x80070057u))

#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)

#endif
