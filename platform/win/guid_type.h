/* The 16-byte COM identifier and the 32-bit HRESULT.  The exported headers
 * of the library declare the same types under the same guard macros, so
 * whichever is included first defines them and both name one type.  Plain C
 * on purpose. */
#ifndef ZAN_PLATFORM_WIN_GUID_TYPE_H
#define ZAN_PLATFORM_WIN_GUID_TYPE_H

#include <stdint.h>

#ifndef GUID_DEFINED
#define GUID_DEFINED
typedef struct _GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  unsigned char Data4[8];
} GUID;
#endif

#ifndef CLSID_DEFINED
#define CLSID_DEFINED
typedef GUID CLSID;
typedef GUID IID;
#endif

#ifndef _HRESULT_DEFINED
#define _HRESULT_DEFINED
typedef int32_t HRESULT;
#endif

#endif
