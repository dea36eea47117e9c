// Text arrays: UTF-8 in and out, UTF-16 held (one ryChar per code unit).
// Invalid UTF-8 becomes U+FFFD; unpaired surrogates come out as U+FFFD.
#ifndef RY_STRINGS_H
#define RY_STRINGS_H

#include "ry/types.h"

#ifdef __cplusplus
extern "C" {
#endif

// A 1 x N char row of the text; null for a null text.
ryArray* ryCreateString(const char* text);
// The same from the first n bytes of text (a null text only with n 0).
ryArray* ryCreateStringFromNChars_730(const char* text, size_t n);
// One row per text, padded with blanks to the longest; a null entry is an
// empty text; count 0 gives 0 x 0.
ryArray* ryCreateCharMatrixFromStrings_730(size_t count, const char** texts);

// The array's characters in storage order as a new UTF-8 text (free it with
// ryFree); null when the array is not a char array.
char* ryArrayToString(const ryArray* array);
// Copies that text into buffer (size bytes, NUL-terminated, never cut inside
// a character).  0 when all of it fitted; 1 when the array is not a char
// array, the buffer is null or too small (a cut text is still stored).
int ryGetString_730(const ryArray* array, char* buffer, size_t size);

#ifdef __cplusplus
}
#endif

#endif
