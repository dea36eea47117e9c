#include "zanqob/array_list.h"

#include <cstddef>

#include "core/boundary.h"
#include "core/native_array_ptr.h"
#include "ry/ry.h"

namespace {

// Null when a copy of a non-null entry cannot be made or stored.
ryArray* cellOfSharedCopies(int n, ryArray* const* list) {
  const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
  const std::size_t dims[2] = {count ? std::size_t{1} : std::size_t{0}, count};
  zan::NativeArrayPtr cell(ryCreateCellArray_730(2, dims));
  if (!cell || !list) return cell.release();
  for (std::size_t i = 0; i < count; ++i) {
    if (!list[i]) continue;
    zan::NativeArrayPtr copy(ryCreateSharedDataCopy(list[i]));
    if (!copy || rySetCell_730(cell.get(), i, copy.get()) != 0) return nullptr;
    copy.release();
  }
  return cell.release();
}

}  // namespace

extern "C" ZANQOB_API void zanFreeArrayList(int n, ryArray** list) noexcept {
  if (!list || n < 1) return;
  for (int i = 0; i < n; ++i) {
    ryDestroyArray(list[i]);
    list[i] = nullptr;
  }
}

extern "C" ZANQOB_API ryArray* zanCreateCellArrayFromArrayList(int n, ryArray** list) noexcept {
  return zan::guarded<ryArray*>(nullptr, [&] { return cellOfSharedCopies(n, list); });
}

extern "C" ZANQOB_API ryArray* zanCreateSharedCopy(const ryArray* array) noexcept {
  return array ? ryCreateSharedDataCopy(array) : nullptr;
}

extern "C" ZANQOB_API ryArray* zanCreateEmptyArray(void) noexcept {
  return ryCreateNumericMatrix_730(0, 0, ryUNKNOWN_CLASS, ryREAL);
}
