// Base of the classes whose objects live in the small-object pool.  Only the
// non-throwing new exists, so no object is ever constructed on null; each
// block goes back with the size it was taken with.
#ifndef ZANQOB_CORE_POOL_ALLOCATED_H
#define ZANQOB_CORE_POOL_ALLOCATED_H

#include <cstddef>
#include <new>

#include "core/small_object_pool.h"

template <class T>
class PoolAllocated {
 public:
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return pool_operator_new(size);
  }
  // Reached only when T's constructor throws, so the size is T's own.
  static void operator delete(void* p, const std::nothrow_t&) noexcept {
    pool_operator_delete(p, sizeof(T));
  }
  static void operator delete(void* p, std::size_t size) noexcept { pool_operator_delete(p, size); }

 protected:
  PoolAllocated() = default;
  ~PoolAllocated() = default;
};

#endif
