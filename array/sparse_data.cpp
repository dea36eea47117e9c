#include "array/sparse_data.h"

#include <algorithm>
#include <cstring>

#include "array/array_access.h"
#include "array/array_exceptions.h"
#include "core/small_object_pool.h"
#include "ry/ry.h"

namespace {

// The 1-based row and column of the stored element at `position`.
void rowAndColumnOf(const ryArray* array, std::uint64_t position, std::uint64_t* row, std::uint64_t* column) {
  const std::uint64_t* ir = ryGetIr_730(array);
  const std::uint64_t* jc = ryGetJc_730(array);
  const std::uint64_t* end = jc + ryGetN(array) + 1;
  *row = ir[position] + 1;
  // The column whose range jc[c] .. jc[c+1] holds the position.
  *column = static_cast<std::uint64_t>(std::upper_bound(jc, end, position) - jc);
}

}  // namespace

SparseData::SparseData(array_data_ref* source, bool found, std::uint64_t index, std::uint64_t row,
                       std::uint64_t column, int part)
    : ScalarData(source, index, part), row_(row), column_(column) {
  found_ = found;
}

SparseData::SparseData(const SparseData& other)
    : ScalarData(other), PoolAllocated<SparseData>(), row_(other.row_), column_(other.column_) {}

SparseData::~SparseData() { drop_zero_element(); }

SparseData* SparseData::make(array_data_ref* source, size_t count, const size_t* subscripts, int part) {
  bool found = false;
  const std::uint64_t index = source->find_index(&found, count, subscripts);
  // The checks above leave a list of one position among the stored values,
  // or of the row and column.
  std::uint64_t row = count > 1 ? subscripts[0] : 1;
  std::uint64_t column = count > 1 ? subscripts[1] : 1;
  if (count == 1) {
    ArrayAccess access(source);
    if (!access.array() || !ryIsSparse(access.array())) throw IndexOutOfBoundsException();
    rowAndColumnOf(access.array(), index, &row, &column);
  }
  auto* element = new (std::nothrow) SparseData(source, found, index, row, column, part);
  if (!element) throw MemoryException();
  return element;
}

ScalarData* SparseData::clone(int part) const { return copy_of(*this, part); }

bool SparseData::look_up() {
  const size_t at[2] = {row_, column_};
  bool found = false;
  index_ = source().find_index(&found, 2, at);
  found_ = found;
  return found;
}

void SparseData::require_part() {
  if (part_ == imag_part && !source().imag_data()) throw ComplexAccessException();
}

void* SparseData::zero_element() {
  const std::size_t size = source().element_size();
  if (zero_ && zero_size_ != size) drop_zero_element();
  if (!zero_) {
    zero_ = pool_operator_new(size);
    if (!zero_) throw MemoryException();
    zero_size_ = size;
    std::memset(zero_, 0, size);
  }
  return zero_;
}

void SparseData::drop_zero_element() noexcept {
  pool_operator_delete(zero_, zero_size_);
  zero_ = nullptr;
  zero_size_ = 0;
}

// The index operations answer for the caller's subscripts, as the source's
// do; the view's own element is looked up by every data access.
size_t SparseData::write_index(size_t count, const size_t* subscripts) {
  return index_ = source().write_index(count, subscripts);
}

size_t SparseData::field_index(const char* field, size_t count, const size_t* subscripts) {
  return index_ = source().field_index(field, count, subscripts);
}

size_t SparseData::find_index(bool* found, size_t count, const size_t* subscripts) {
  return index_ = source().find_index(found, count, subscripts);
}

size_t SparseData::read_index(size_t count, const size_t* subscripts) {
  return index_ = source().read_index(count, subscripts);
}

void* SparseData::read_data() {
  require_part();
  if (!look_up()) return zero_element();
  return ArrayData::read_data();
}

void* SparseData::write_data() {
  require_part();
  const size_t at[2] = {row_, column_};
  index_ = source().write_index(2, at);
  found_ = true;
  return ArrayData::read_data();
}

void SparseData::get_native_array(ryArray** array, int* owned) {
  const ryClassID id = source().classID();
  const std::size_t size = source().element_size();
  const bool complex = part_ == both && source().imag_data();
  const void* re = read_data();
  const void* im = complex ? (found_ ? imag_data() : zero_element()) : nullptr;
  *array = element_copy(id, size, re, im);
  *owned = 1;
}
