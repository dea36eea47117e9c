// The exchange of native arrays with handles and the element functions over
// native arrays.  Dense elements are reached through the handles' own
// element and part views over a borrowed handle; sparse ones through the
// sparse element functions.
#include "zanqob/native_array_exchange.h"

#include <type_traits>

#include "array/array_access.h"
#include "array/array_exceptions.h"
#include "array/array_factories.h"
#include "array/array_reference.h"
#include "array/entry_frame.h"
#include "array/held_reference.h"
#include "array/native_array_counts.h"
#include "array/subscript_row.h"
#include "core/boundary.h"
#include "core/native_array_ptr.h"
#include "ry/ry.h"
#include "sparse/sparse_element.h"
#include "zanqob/pl_exception.h"

static_assert(std::is_same<size_t, std::uint64_t>::value,
              "host subscripts are handed to the sparse element functions as they are");

namespace {

enum class Part { whole, real, imag };

// A new handle owning `array`, null for a class no handle serves; a failure
// leaves the array with the caller.
array_ref* handleOver(ryArray* array) {
  return array_factory::places(array) ? ArrayRef::take(array) : nullptr;
}

// A temporary handle over a caller's array, detached on every path so that
// the array is never destroyed by it.
class BorrowedHandle {
 public:
  BorrowedHandle(const ryArray* array, const char* refusal) {
    try {
      if (array) handle_ = handleOver(const_cast<ryArray*>(array));
    } catch (...) {
    }
    if (!handle_) throw IllegalArgumentException(refusal);
  }
  ~BorrowedHandle() { handle_->detach(); }
  BorrowedHandle(const BorrowedHandle&) = delete;
  BorrowedHandle& operator=(const BorrowedHandle&) = delete;

  array_ref* get() const noexcept { return handle_; }

 private:
  array_ref* handle_ = nullptr;
};

// The failure of an operation that stored its own last error, passed on.
[[noreturn]] void passOnStoredError() { plException::raise_error(); }

// The element, or the view of its part; the element is given back once the
// view holds what it needs.
Held<array_ref> elementPart(array_ref* source, size_t count, const size_t* subscripts, Part part) {
  Held<array_ref> element(source->get_int(count, subscripts));
  if (!element) throw IllegalArgumentException("index");
  if (part == Part::whole) return element;
  Held<array_ref> view(part == Part::real ? element->real() : element->imag());
  if (!view) passOnStoredError();
  return view;
}

// A shared-data copy of the object's native array, null when it has none.
ryArray* sharedCopyOf(array_ref* object) {
  ArrayAccess access(object);
  if (!access.array()) return nullptr;
  ryArray* copy = ryCreateSharedDataCopy(access.array());
  if (!copy) throw MemoryException();
  return copy;
}

int getElement(ryArray** out, const ryArray* source, size_t count, const size_t* subscripts, Part part) {
  return zan::arrayEntry(out, [&]() -> ryArray* {
    if (!source) throw IllegalArgumentException("source array");
    if (ryIsSparse(source)) return sparseGetElement(source, count, subscripts, part != Part::imag);
    BorrowedHandle borrowed(source, "source array");
    Held<array_ref> element = elementPart(borrowed.get(), count, subscripts, part);
    return sharedCopyOf(element.get());
  });
}

int setElement(ryArray* target, const ryArray* value, size_t count, const size_t* subscripts, Part part) {
  return zan::lockedWithLastError(-1, [&] {
    if (!target) throw IllegalArgumentException("target array");
    if (ryIsSparse(target)) {
      sparseSetElement(value, target, count, subscripts, part != Part::imag);
      return 0;
    }
    BorrowedHandle borrowedTarget(target, "target array");
    BorrowedHandle borrowedValue(value, "source element");
    Held<array_ref> element = elementPart(borrowedTarget.get(), count, subscripts, part);
    if (element->set(borrowedValue.get()) != 0) passOnStoredError();
    return 0;
  });
}

}  // namespace

extern "C" {

ZANQOB_API int zanryArray2ArrayHandle(array_ref** out, ryArray* array) noexcept {
  return zan::arrayEntry(out, [&] {
    if (!array) throw NullPointerException("Invalid input");
    return handleOver(array);
  });
}

ZANQOB_API int zanArrayHandle2ryArray(ryArray** out, array_ref* handle) noexcept {
  return zan::arrayEntry(out, [&] {
    if (!handle) throw NullPointerException("Invalid input");
    zan::NativeArrayPtr copy(sharedCopyOf(handle));
    if (handle->release() < 0) passOnStoredError();
    return copy.release();
  });
}

ZANQOB_API int zanRYArrayGetIndexArrays(ryArray** rows, ryArray** columns, const ryArray* array) noexcept {
  return zan::lockedWithLastError(-1, [&] {
    if (!rows || !columns) throw NullPointerException("Invalid input");
    const size_t n = count_nonzeros(array);
    zan::NativeArrayPtr r = subscript_row(array, 0, n);
    zan::NativeArrayPtr c = subscript_row(array, 1, n);
    *rows = r.release();
    *columns = c.release();
    return 0;
  });
}

ZANQOB_API int zanRYArrayGet(ryArray** out, const ryArray* source, size_t count, const size_t* subscripts) noexcept {
  return getElement(out, source, count, subscripts, Part::whole);
}

ZANQOB_API int zanRYArrayGetReal(ryArray** out, const ryArray* source, size_t count,
                                 const size_t* subscripts) noexcept {
  return getElement(out, source, count, subscripts, Part::real);
}

ZANQOB_API int zanRYArrayGetImag(ryArray** out, const ryArray* source, size_t count,
                                 const size_t* subscripts) noexcept {
  return getElement(out, source, count, subscripts, Part::imag);
}

ZANQOB_API int zanRYArraySet(ryArray* target, const ryArray* value, size_t count, const size_t* subscripts) noexcept {
  return setElement(target, value, count, subscripts, Part::whole);
}

ZANQOB_API int zanRYArraySetReal(ryArray* target, const ryArray* value, size_t count,
                                 const size_t* subscripts) noexcept {
  return setElement(target, value, count, subscripts, Part::real);
}

ZANQOB_API int zanRYArraySetImag(ryArray* target, const ryArray* value, size_t count,
                                 const size_t* subscripts) noexcept {
  return setElement(target, value, count, subscripts, Part::imag);
}

ZANQOB_API int zanRYArraySetLogical(ryArray* target, const ryArray* value, size_t count,
                                    const size_t* subscripts) noexcept {
  return zan::lockedWithLastError(-1, [&] {
    if (!target) throw IllegalArgumentException("target array");
    if (!value) throw IllegalArgumentException("source element");
    if (ryIsSparse(target)) {
      sparseSetElement(value, target, count, subscripts, true);
      return 0;
    }
    BorrowedHandle borrowed(target, "target array");
    const ryLogical* flags = ryGetLogicals(value);
    Held<array_ref> element = elementPart(borrowed.get(), count, subscripts, Part::whole);
    if (element->set_logical(flags, 1) != 0) passOnStoredError();
    return 0;
  });
}

}  // extern "C"
