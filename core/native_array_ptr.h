// Ownership of a native array inside the library.
#ifndef ZANQOB_CORE_NATIVE_ARRAY_PTR_H
#define ZANQOB_CORE_NATIVE_ARRAY_PTR_H

#include <memory>

#include "ry/array.h"

namespace zan {

struct NativeArrayDeleter {
  void operator()(ryArray* array) const noexcept { ryDestroyArray(array); }
};

using NativeArrayPtr = std::unique_ptr<ryArray, NativeArrayDeleter>;

}  // namespace zan

#endif
