// What a ProgID may be: the name of one key directly under the root that
// is not one of the root keys that registration itself keeps.
#ifndef ZANQOB_COMREG_PROG_ID_H
#define ZANQOB_COMREG_PROG_ID_H

namespace zan {

// Non-null, non-empty, at most 255 bytes, no backslash and no control
// character, and not "CLSID", "TypeLib", "Interface" or "Component
// Categories" in any case.
bool isUsableProgId(const char* progId);

}  // namespace zan

#endif
