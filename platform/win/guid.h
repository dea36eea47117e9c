// The COM library's GUID calls: new identifiers and their braced text.
#ifndef ZAN_PLATFORM_WIN_GUID_H
#define ZAN_PLATFORM_WIN_GUID_H

#include "win/com_types.h"

extern "C" {

// A new random identifier with the version-4 and variant bits set.
// Fails with the code that winFailNextCalls("CoCreateGuid", code, n) armed,
// taken as an HRESULT.
HRESULT CoCreateGuid(GUID* guid);

// Writes "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper-case digits) and its
// terminator; answers the characters written, 39, or 0 when `max` leaves
// room for fewer.
int StringFromGUID2(const GUID* guid, LPOLESTR text, int max);

// The same text in a block of the task allocator, which the caller frees
// with CoTaskMemFree; E_OUTOFMEMORY when that allocation fails.
HRESULT StringFromCLSID(const CLSID* clsid, LPOLESTR* text);
}

#include <string>

// The braced text as bytes, and its strict reading back (38 characters,
// digits of either case): the key names of the stand-in's own calls.
std::string winBracedGuidText(const GUID& guid);
bool winParseBracedGuid(const std::string& text, GUID& guid);
bool winSameGuid(const GUID& a, const GUID& b);

#endif
