/* COM identifiers as text.  The braced text is the registry's form:
 * "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with upper-case digits, 38
 * characters; the bare text is the same without its braces. */
#ifndef ZANQOB_GUID_H
#define ZANQOB_GUID_H

#include <stdint.h>

#include "zanqob/export.h"

/* The platform's COM headers declare the same types under the same guard
 * macros, so that one program sees one type whichever comes first. */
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

/* Write the braced text: with a length of 39 or more the 38 characters and
 * a terminator; with 1 to 38 only the first `length` characters, without a
 * terminator; nothing with a length of 0 or less, a null identifier or a
 * null buffer. */
ZANQOB_C_API void zanCLSIDtochar(const CLSID* clsid, char* buffer, int32_t length) ZANQOB_NOEXCEPT;
ZANQOB_C_API void zanGUIDtochar(const GUID* guid, char* buffer, int32_t length) ZANQOB_NOEXCEPT;

/* Reads an identifier from hexadecimal groups; braces, blanks and hyphens
 * may stand between them.  1 when all 16 bytes were read; 0 for a null
 * output (untouched), a null text (output zeroed), or a text that ends
 * early (the groups read so far are kept, the rest are zero). */
ZANQOB_C_API int zanGUIDFromString(const char* text, GUID* guid) ZANQOB_NOEXCEPT;

#ifdef __cplusplus
/* A new identifier as bare text (36 characters and a terminator) in
 * `buffer`, which is answered; null for a null buffer, a length below 39 or
 * when no identifier can be made.  C++ linkage. */
ZANQOB_API const char* zanGenerateGUID(char* buffer, uint32_t length);
#endif

#endif
