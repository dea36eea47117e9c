// The atomic reference count of the objects that cross the C++ array
// interface: 1 at creation; addref answers the count after the increment,
// release the count after the decrement, destroying the object at 0.  A
// failure while destroying becomes the last error and answers -1.
#ifndef ZANQOB_CORE_REFERENCE_COUNT_H
#define ZANQOB_CORE_REFERENCE_COUNT_H

#include <atomic>
#include <cstdint>

#include "core/boundary.h"
#include "zanqob/ref_count_obj.h"

namespace zan {

using ReferenceCount = std::atomic<std::int32_t>;

inline int addReference(ReferenceCount& count) noexcept { return ++count; }

// `self` is deleted through its virtual destructor when the last reference
// goes.
inline int dropReference(ReferenceCount& count, ref_count_obj* self) noexcept {
  return guardedWithLastError(-1, [&] {
    std::int32_t left = --count;
    if (left == 0) delete self;
    return left;
  });
}

}  // namespace zan

#endif
