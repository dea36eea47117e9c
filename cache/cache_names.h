// Names the cache turns into folders under its root.
#ifndef ZAN_CACHE_CACHE_NAMES_H
#define ZAN_CACHE_CACHE_NAMES_H

#include <string_view>

// True when the text can only ever name one entry directly inside a folder:
// not empty, not "." or "..", no separator of either kind, no control
// character, and no white space at either end (the index trims those away).
// Component keys and index folder names must pass before the cache builds a
// path from them, so that nothing outside the cache is ever removed.
bool zanIsSafeCacheName(std::string_view name);

#endif
