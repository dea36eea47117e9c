// The one reading of version texts ("Version" values and version key
// names): split at the first '.', points at the very start skipped; the
// decimal value of the part before it is the major, of the whole rest the
// minor, each kept in 16 bits; an absent part leaves 0.
#ifndef ZANQOB_COMREG_VERSION_TEXT_H
#define ZANQOB_COMREG_VERSION_TEXT_H

#include <cstdint>

namespace zan {

void parseVersionText(const char* text, std::uint16_t& major, std::uint16_t& minor);

}  // namespace zan

#endif
