// The braced text of an identifier, as the COM library gives it, narrowed
// to bytes.  The text is pure ASCII, so it is narrowed here, not by the C
// library, whose wide characters are 32-bit on this system.
#ifndef ZANQOB_COMREG_GUID_TEXT_H
#define ZANQOB_COMREG_GUID_TEXT_H

#include <cstddef>
#include <string>

#include "win/com_types.h"

namespace zan {

// Characters of the braced text, without its terminator.
inline constexpr std::size_t kBracedGuidLength = 38;

// Copies the code units of `text` up to its terminator into at most `limit`
// bytes; the terminator is written only when it fits, as wcstombs does.
void narrowAscii(const OLECHAR* text, char* out, std::size_t limit);

// From StringFromGUID2.
std::string bracedGuidText(const GUID& guid);
// From StringFromCLSID; throws std::bad_alloc when its allocation fails.
std::string bracedClsidText(const CLSID& clsid);

}  // namespace zan

#endif
