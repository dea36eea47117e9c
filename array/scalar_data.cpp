#include "array/scalar_data.h"

#include <cstring>
#include <utility>

#include "array/array_access.h"
#include "array/array_exceptions.h"
#include "array/array_factories.h"
#include "array/failure_values.h"
#include "array/native_array_creation.h"
#include "core/boundary.h"
#include "core/native_array_ptr.h"
#include "ry/ry.h"

namespace {

void checkElementSubscripts(size_t count, const size_t* s) {
  if (count == 0 || !s) throw NullPointerException("Invalid input");
  if (count == 1) {
    if (s[0] != 1) throw IndexOutOfBoundsException(s[0], 1);
    return;
  }
  if (count > 2) throw IndexOutOfBoundsException("Incompatible number of dimensions");
  const std::uint64_t one[2] = {1, 1};
  if (s[0] != 1 || s[1] != 1) throw IndexOutOfBoundsException(s, one, 2);
}

}  // namespace

ScalarData::ScalarData(array_data_ref* source, std::uint64_t index, int part)
    : ArrayData(source, part), index_(index) {}

ScalarData* ScalarData::make(array_data_ref* source, std::uint64_t index, int part) {
  auto* element = new (std::nothrow) ScalarData(source, index, part);
  if (!element) throw MemoryException();
  return element;
}

ScalarData* ScalarData::clone(int part) const { return copy_of(*this, part); }

void* ScalarData::element_of(void* base) {
  const size_t stored = source().number_of_data_elements();
  if (index_ >= stored) throw IndexOutOfBoundsException(index_ + 1, stored);
  if (!base) return nullptr;
  return static_cast<unsigned char*>(base) + index_ * source().element_size();
}

array_ref* ScalarData::shared_copy() {
  return zan::lockedWithLastError(kNoArray, [this]() -> array_ref* {
    source();
    return clone(part_);
  });
}

size_t ScalarData::number_of_elements() {
  return zan::lockedWithLastError(kNoSize, [this] { return source(), size_t{1}; });
}

size_t ScalarData::number_of_nonzeros() { return number_of_elements(); }

size_t ScalarData::maximum_nonzeros() { return number_of_elements(); }

size_t ScalarData::number_of_dimensions() {
  return zan::lockedWithLastError(kNoSize, [this] { return source(), size_t{2}; });
}

array_ref* ScalarData::get_dimensions() {
  return zan::lockedWithLastError(kNoArray, [this] {
    source();
    zan::NativeArrayPtr dims = checked_native_array(ryCreateNumericMatrix_730(1, 2, ryINT32_CLASS, ryREAL));
    auto* d = static_cast<std::int32_t*>(ryGetData(dims.get()));
    d[0] = d[1] = 1;
    return array_factory::wrap_held(std::move(dims));
  });
}

bool ScalarData::is_sparse() {
  return zan::lockedWithLastError(false, [this] { return source(), false; });
}

array_ref* ScalarData::row_index() {
  return zan::lockedWithLastError(kNoArray, [this] {
    source();
    return numeric_array_factory::get_instance()->create_scalar(std::int32_t{1});
  });
}

array_ref* ScalarData::column_index() { return row_index(); }

array_ref* ScalarData::get_const_char(const char*, size_t, const size_t*) {
  return zan::lockedWithLastError(kNoArray, [this]() -> array_ref* {
    throw ArrayConvertException("numeric", source().classID());
  });
}

array_ref* ScalarData::get_int(size_t count, const size_t* subscripts) {
  return zan::lockedWithLastError(kNoArray, [&]() -> array_ref* {
    source();
    checkElementSubscripts(count, subscripts);
    return clone(part_);
  });
}

int ScalarData::set(array_ref* value) {
  return zan::lockedWithLastError(-1, [&] {
    if (!value) throw NullPointerException();
    const ryClassID mine = source().classID();
    ArrayAccess access(value);
    const ryArray* v = access.array();
    const ryClassID theirs = ryGetClassID(v);
    // The source may have been given a cell or struct array since this
    // element was taken: nothing converts into that.
    if (!ryHoldsPlainElements(theirs) || !ryHoldsPlainElements(mine)) throw TypeMismatchException(mine, theirs);
    if (ryGetNumberOfElements(v) == 0 || !ryGetData(v)) throw IndexOutOfBoundsException();
    const bool complexValue = ryIsComplex(v);
    if (part_ != both && complexValue) throw ComplexAccessException();
    // The write side of this element: where a sparse source makes room.
    void* target = write_data();
    if (!ryConvertBufferToType(target, mine, ryGetData(v), theirs, 1)) throw TypeMismatchException(mine, theirs);
    if (part_ == both && is_complex()) {
      void* im = imag_data();
      if (!im) throw ComplexAccessException();
      if (complexValue) {
        if (!ryConvertBufferToType(im, mine, ryGetImagData(v), theirs, 1)) throw TypeMismatchException(mine, theirs);
      } else {
        std::memset(im, 0, source().element_size());
      }
    }
    return 0;
  });
}

array_ref* ScalarData::real() {
  return zan::lockedWithLastError(kNoArray, [this]() -> array_ref* {
    source();
    return clone(part_ == imag_part ? imag_part : real_part);
  });
}

array_ref* ScalarData::imag() {
  return zan::lockedWithLastError(kNoArray, [this]() -> array_ref* {
    if (!source().is_complex() || part_ != both) throw ComplexAccessException();
    return clone(imag_part);
  });
}

size_t ScalarData::number_of_data_elements() { return source(), size_t{1}; }

size_t ScalarData::write_index(size_t, const size_t*) { return source(), index_; }

size_t ScalarData::field_index(const char*, size_t, const size_t*) { return source(), index_; }

size_t ScalarData::find_index(bool*, size_t, const size_t*) { return source(), index_; }

size_t ScalarData::read_index(size_t, const size_t*) { return source(), index_; }

void* ScalarData::real_data() { return element_of(source().real_data()); }

void* ScalarData::imag_data() { return element_of(source().imag_data()); }

ryArray* ScalarData::element_copy(ryClassID id, std::size_t size, const void* re, const void* im) {
  zan::NativeArrayPtr made = checked_native_array(ryCreateNumericMatrix_730(1, 1, id, im ? ryCOMPLEX : ryREAL));
  std::memcpy(ryGetData(made.get()), re, size);
  if (im) std::memcpy(ryGetImagData(made.get()), im, size);
  return made.release();
}

void ScalarData::get_native_array(ryArray** array, int* owned) {
  const ryClassID id = source().classID();
  const size_t size = source().element_size();
  void* re = part_ == imag_part ? read_data() : real_data();
  void* im = part_ == both ? imag_data() : nullptr;
  *array = element_copy(id, size, re, im);
  *owned = 1;
}
