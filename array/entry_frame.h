// The frame of every exported entry point that hands out a new object: under
// the global runtime lock, a null output is refused with "Invalid input", a
// failure becomes the last error and leaves the output unwritten.
#ifndef ZANQOB_ARRAY_ENTRY_FRAME_H
#define ZANQOB_ARRAY_ENTRY_FRAME_H

#include <utility>

#include "array/array_exceptions.h"
#include "core/boundary.h"

namespace zan {

template <class T, class F>
int arrayEntry(T** out, F&& body) noexcept {
  return enteredWithLastError<NullPointerException>(out, std::forward<F>(body));
}

}  // namespace zan

#endif
