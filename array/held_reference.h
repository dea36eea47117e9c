// One reference on a library object, given back when the holder goes.
#ifndef ZANQOB_ARRAY_HELD_REFERENCE_H
#define ZANQOB_ARRAY_HELD_REFERENCE_H

#include <memory>

#include "zanqob/ref_count_obj.h"

struct ReleaseReference {
  void operator()(ref_count_obj* object) const noexcept { object->release(); }
};

template <class T>
using Held = std::unique_ptr<T, ReleaseReference>;

#endif
