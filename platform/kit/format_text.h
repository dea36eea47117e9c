// printf-style formatting into a text of any length.
#ifndef KIT_FORMAT_TEXT_H
#define KIT_FORMAT_TEXT_H

#include <stdarg.h>

#include <string>

// Formats `args` by `format` into `out` and returns the number of
// characters; a negative value for a null or bad format, `out` left alone.
int ktFormatText(const char* format, va_list args, std::string& out);

#endif
