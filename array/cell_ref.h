// The handle of one element of a cell array, or of one field value of one
// element of a struct array.  It answers as that element and `set` replaces
// the element inside its container.  It keeps the container alive by a
// shared-data copy of its own, not by a reference on the handle it came
// from, so that handle may be released first.
#ifndef ZANQOB_ARRAY_CELL_REF_H
#define ZANQOB_ARRAY_CELL_REF_H

#include <cstddef>

#include "array/array_reference.h"
#include "ry/types.h"
#include "core/pool_allocated.h"

// Cell and struct arrays: the classes whose elements are arrays.
inline bool is_container_class(ryClassID id) { return id == ryCELL_CLASS || id == rySTRUCT_CLASS; }

class CellRef : public ArrayRef, private PoolAllocated<CellRef> {
 public:
  // Each holds a new shared-data copy of the container (none for a null
  // one); MemoryException when the copy cannot be made.  The index is the
  // element's slot among the container's stored values.
  explicit CellRef(ryArray* container);
  CellRef(ryArray* container, size_t index);
  CellRef(const CellRef& other);
  CellRef& operator=(const CellRef&) = delete;

  // A new reference from the pool; MemoryException when it yields nothing.
  static CellRef* make(ryArray* container, size_t index);

  using PoolAllocated<CellRef>::operator new;
  using PoolAllocated<CellRef>::operator delete;

  int set(array_ref* value) override;
  // The element in its slot; null when it was never set.
  ryArray* native_array() override;

 protected:
  ~CellRef() override = default;

 private:
  // Stores the element in the slot, taking it over; a value that holds the
  // container's own data is stored as a deep copy instead.
  void store(zan::NativeArrayPtr element);
  [[noreturn]] void no_slot() const;

  size_t index_ = 0;
};

#endif
