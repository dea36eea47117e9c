// An id reference of a manifest names no element of the kind it must name.
// Deliberately no text and no base: only the load functions catch it.
#ifndef ZANQOB_MANIFEST_ELEMENT_NOT_FOUND_ERROR_H
#define ZANQOB_MANIFEST_ELEMENT_NOT_FOUND_ERROR_H

namespace zan {

class ElementNotFoundError {};

}  // namespace zan

#endif
