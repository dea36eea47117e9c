// Names in the line formats of the stand-ins' files: printable ASCII other
// than '%' stands for itself, every other byte (the blank included) is
// "%XX" with upper-case digits, so a name is one blank-free field.
#ifndef ZAN_PLATFORM_WIN_NAME_ESCAPE_H
#define ZAN_PLATFORM_WIN_NAME_ESCAPE_H

#include <string>

std::string winEscapeName(const std::string& name);
// The inverse, refusing every other spelling.
bool winUnescapeName(const std::string& text, std::string& name);

#endif
