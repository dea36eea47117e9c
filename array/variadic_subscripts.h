// Subscripts passed as a variable argument list, gathered for the
// operations that take them as a list.
#ifndef ZANQOB_ARRAY_VARIADIC_SUBSCRIPTS_H
#define ZANQOB_ARRAY_VARIADIC_SUBSCRIPTS_H

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "array/idx_buffer.h"
#include "core/boundary.h"
#include "zanqob/array_ref.h"

// Reads `count` subscripts in order and hands them to get(count, list);
// a list that cannot be gathered gives null with the last error.
template <class Get>
array_ref* with_variadic_subscripts(size_t count, va_list subscripts, Get get) noexcept {
  return zan::guardedWithLastError(static_cast<array_ref*>(nullptr), [&] {
    idx_buffer<std::uint64_t, 4> list(count);
    for (size_t i = 0; i < count; ++i) list[i] = va_arg(subscripts, size_t);
    return get(count, static_cast<const size_t*>(list.data()));
  });
}

#endif
