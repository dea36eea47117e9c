#include "array/cell_ref.h"

#include <new>
#include <utility>

#include "array/array_access.h"
#include "array/array_exceptions.h"
#include "array/native_array_counts.h"
#include "array/native_array_creation.h"
#include "core/boundary.h"
#include "ry/ry.h"

namespace {

ryArray* sharedContainer(ryArray* container) {
  return container ? checked_native_array(ryCreateSharedDataCopy(container)).release() : nullptr;
}

bool isContainer(const ryArray* array) { return is_container_class(ryGetClassID(array)); }

}  // namespace

CellRef::CellRef(ryArray* container) : CellRef(container, 0) {}

CellRef::CellRef(ryArray* container, size_t index) : ArrayRef(), index_(index) {
  native_ = sharedContainer(container);
}

CellRef::CellRef(const CellRef& other) : ArrayRef(), index_(other.index_) {
  native_ = sharedContainer(other.native_);
}

CellRef* CellRef::make(ryArray* container, size_t index) {
  auto* reference = new (std::nothrow) CellRef(container, index);
  if (!reference) throw MemoryException();
  return reference;
}

ryArray* CellRef::native_array() { return ryGetCell_730(native_, index_); }

void CellRef::no_slot() const {
  const size_t slots = isContainer(native_) ? count_data_elements(native_) : 0;
  throw IndexOutOfBoundsException(index_ + 1, slots);
}

void CellRef::store(zan::NativeArrayPtr element) {
  if (rySetCell_730(native_, index_, element.get()) == 0) {
    element.release();
    return;
  }
  // The slot exists, so the refusal is the library's guard against a
  // container reachable from itself; a deep copy shares nothing with it.
  zan::NativeArrayPtr copy = checked_native_array(ryDuplicateArray(element.get()));
  element.reset();
  if (rySetCell_730(native_, index_, copy.get()) != 0) no_slot();
  copy.release();
}

// The old element goes only once the new one is in its slot, so a value
// that is the element itself, or part of it, is still alive when copied.
int CellRef::set(array_ref* value) {
  return zan::lockedWithLastError(-1, [&] {
    if (!value) throw NullPointerException();
    if (!isContainer(native_) || index_ >= count_data_elements(native_)) no_slot();
    ryArray* old = native_array();
    ArrayAccess access(value);
    store(access.array() ? checked_native_array(ryCreateSharedDataCopy(access.array()))
                         : zan::NativeArrayPtr(create_native_array::empty(ryUNKNOWN_CLASS)));
    destroy_native_array(old);
    return 0;
  });
}
