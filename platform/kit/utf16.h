// Utility-library UTF-16 texts and conversions to and from the local code
// page, which is UTF-8 here.  Ill-formed input (bad UTF-8, unpaired
// surrogates) converts to U+FFFD.
#ifndef KIT_UTF16_H
#define KIT_UTF16_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#else
#include <uchar.h>
#endif

// Convert the n units of src.  On entry *len is the capacity of dest; at
// most that many units are written, whole characters only, and no NUL.  On
// return *len is the number of units the whole text needs, also when they did
// not all fit.  Return 0, or -1 for a null len, or a null src with n > 0, or a
// null dest with a capacity above 0.
int lcp_to_utf16_n(char16_t* dest, size_t* len, const char* src, size_t n);
int utf16_to_lcp_n(char* dest, size_t* len, const char16_t* src, size_t n);

// Units before the NUL; 0 for null.
size_t utf16_strlen(const char16_t* text);
// As strncpy: copies at most n units and pads the rest of the n with NULs.
char16_t* utf16_strncpy(char16_t* dest, const char16_t* src, size_t n);
// A copy from ktMalloc (free with ktFree); null for null or no memory.
char16_t* utf16_strdup(const char16_t* text);

#ifdef __cplusplus
}
#endif

#endif
