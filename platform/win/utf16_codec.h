// Conversion between UTF-8 and UTF-16 texts of a given length.  Ill-formed
// input (bad UTF-8, unpaired surrogates) converts to U+FFFD.
#ifndef ZAN_PLATFORM_WIN_UTF16_CODEC_H
#define ZAN_PLATFORM_WIN_UTF16_CODEC_H

#include <cstddef>
#include <string>

// Convert the n units of src.  On entry *len is the capacity of dest; at
// most that many units are written, whole characters only, and no NUL.  On
// return *len is the number of units the whole text needs, also when they
// did not all fit.  Return 0, or -1 for a null len, or a null src with
// n > 0, or a null dest with a capacity above 0.
int winUtf8ToUtf16(char16_t* dest, std::size_t* len, const char* src, std::size_t n);
int winUtf16ToUtf8(char* dest, std::size_t* len, const char16_t* src, std::size_t n);

// The same conversions into a string of the needed length.
std::u16string winUtf8ToUtf16String(const char* src, std::size_t n);
std::string winUtf16ToUtf8String(const char16_t* src, std::size_t n);

#endif
