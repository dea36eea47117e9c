#include "array/array_data.h"

#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "array/array_access.h"
#include "array/array_exceptions.h"
#include "array/array_factories.h"
#include "array/array_to_string.h"
#include "array/char_buffer.h"
#include "array/failure_values.h"
#include "array/native_array_compare.h"
#include "array/native_array_creation.h"
#include "array/scalar_data.h"
#include "array/sparse_data.h"
#include "array/typed_copy_converter.h"
#include "array/typed_transfers.h"
#include "array/variadic_subscripts.h"
#include "core/boundary.h"
#include "core/native_array_ptr.h"
#include "ry/ry.h"
#include "sparse/sparse_storage.h"

namespace {

// A real array of the source's class and dimensions holding one part of it.
ryArray* partCopy(const ryArray* source, bool realPart) {
  if (ryIsSparse(source)) return copySparsePart(source, realPart);
  ryArray* copy = ryCreateNumericArray_730(ryGetNumberOfDimensions_730(source), ryGetDimensions_730(source),
                                           ryGetClassID(source), ryREAL);
  if (!copy) return nullptr;
  const void* from = realPart ? ryGetData(source) : ryGetImagData(source);
  const size_t bytes = ryGetElementSize(source) * ryGetNumberOfElements(source);
  if (bytes) std::memcpy(ryGetData(copy), from, bytes);
  return copy;
}

}  // namespace

ArrayData::ArrayData(array_data_ref* source, int part)
    : part_(part), source_(source), handle_(dynamic_cast<array_ref*>(source)) {
  source_->addref();
}

ArrayData::ArrayData(const ArrayData& other)
    : array_ref(), array_data_ref(), PoolAllocated<ArrayData>(), part_(other.part_),
      source_(other.source_), handle_(other.handle_) {
  if (source_) source_->addref();
}

ArrayData::~ArrayData() {
  if (source_) source_->release();
}

ArrayData* ArrayData::make(array_data_ref* source, int part) {
  auto* view = new (std::nothrow) ArrayData(source, part);
  if (!view) throw MemoryException();
  return view;
}

array_data_ref& ArrayData::source() const {
  if (!source_) throw NullPointerException();
  return *source_;
}

array_ref& ArrayData::source_handle() const {
  if (!handle_) throw NullPointerException();
  return *handle_;
}

int ArrayData::addref() { return zan::addReference(refs_); }

int ArrayData::release() { return zan::dropReference(refs_, this); }

ryClassID ArrayData::classID() {
  return zan::lockedWithLastError(ryClassID{0}, [this] { return source().classID(); });
}

array_ref* ArrayData::deep_copy() {
  return zan::lockedWithLastError(kNoArray, [this]() -> array_ref* {
    ArrayAccess access(static_cast<array_data_ref*>(this));
    return array_factory::wrap_held(checked_native_array(ryDuplicateArray(access.array())));
  });
}

// The reference held on the source stays with it: a detached view no
// longer knows whether its source lives.
void ArrayData::detach() {
  zan::lockedWithLastError(0, [this] {
    source_ = nullptr;
    handle_ = nullptr;
    return 0;
  });
}

array_ref* ArrayData::shared_copy() {
  return zan::lockedWithLastError(kNoArray, [this]() -> array_ref* { return make(&source(), part_); });
}

array_ref* ArrayData::serialize() {
  return zan::lockedWithLastError(kNoArray, [this] {
    ArrayAccess access(static_cast<array_data_ref*>(this));
    return array_factory::wrap_native_array(serialized_bytes(access.array()));
  });
}

size_t ArrayData::element_size() {
  return zan::lockedWithLastError(kNoSize, [this] { return source().element_size(); });
}

size_t ArrayData::number_of_elements() {
  return zan::lockedWithLastError(kNoSize, [this] { return source_handle().number_of_elements(); });
}

size_t ArrayData::number_of_nonzeros() {
  return zan::lockedWithLastError(kNoSize, [this] { return source_handle().number_of_nonzeros(); });
}

size_t ArrayData::maximum_nonzeros() {
  return zan::lockedWithLastError(kNoSize, [this] { return source_handle().maximum_nonzeros(); });
}

size_t ArrayData::number_of_dimensions() {
  return zan::lockedWithLastError(kNoSize, [this] { return source_handle().number_of_dimensions(); });
}

array_ref* ArrayData::get_dimensions() {
  return zan::lockedWithLastError(kNoArray, [this] { return source_handle().get_dimensions(); });
}

int ArrayData::number_of_fields() {
  return zan::lockedWithLastError(-1, [this] {
    source();
    return 0;
  });
}

char_buffer* ArrayData::get_field_name(int) {
  return zan::lockedWithLastError(kNoText, [this]() -> char_buffer* {
    source();
    throw FieldIndexingException();
  });
}

bool ArrayData::is_empty() {
  return zan::lockedWithLastError(true, [this] { return source_handle().is_empty(); });
}

bool ArrayData::is_sparse() {
  return zan::lockedWithLastError(false, [this] { return source().is_sparse(); });
}

bool ArrayData::is_numeric() {
  return zan::lockedWithLastError(false, [this] { return source().is_numeric(); });
}

bool ArrayData::is_complex() {
  return zan::lockedWithLastError(false, [this] { return source().is_complex(); });
}

int ArrayData::make_complex() {
  return zan::lockedWithLastError(-1, [this]() -> int {
    source();
    throw ComplexAccessException();
  });
}

namespace {

// f(this view's array, the other's array); a null other equals nothing and
// orders last, as with the array handles.
template <class R, class F>
R againstOther(array_data_ref* self, array_ref* other, R nullAnswer, F f) {
  if (!other) return nullAnswer;
  ArrayAccess theirs(other);
  ArrayAccess mine(self);
  return static_cast<R>(f(mine.array(), theirs.array()));
}

}  // namespace

bool ArrayData::equals(array_ref* other) {
  return zan::lockedWithLastError(false, [&] {
    source();
    return againstOther(this, other, false, arrays_identical);
  });
}

int ArrayData::compare_to(array_ref* other) {
  return zan::lockedWithLastError(0, [&] {
    source();
    return againstOther(this, other, 1, compare_arrays);
  });
}

int ArrayData::hash_code() {
  return zan::lockedWithLastError(0, [this] {
    ArrayAccess access(static_cast<array_data_ref*>(this));
    return static_cast<int>(hash_array(access.array()));
  });
}

char_buffer* ArrayData::to_string() {
  return zan::lockedWithLastError(kNoText, [this]() -> char_buffer* {
    ArrayAccess access(static_cast<array_data_ref*>(this));
    std::string text;
    array_to_string(access.array(), text);
    return CharBuffer::create(std::move(text));
  });
}

array_ref* ArrayData::row_index() {
  return zan::lockedWithLastError(kNoArray, [this] { return source_handle().row_index(); });
}

array_ref* ArrayData::column_index() {
  return zan::lockedWithLastError(kNoArray, [this] { return source_handle().column_index(); });
}

array_ref* ArrayData::get_const_char(const char*, size_t, const size_t*) {
  return zan::lockedWithLastError(kNoArray, [this]() -> array_ref* {
    source();
    throw FieldIndexingException();
  });
}

array_ref* ArrayData::get_int(size_t count, const size_t* subscripts) {
  return zan::lockedWithLastError(kNoArray, [&]() -> array_ref* {
    if (source().is_sparse()) return SparseData::make(this, count, subscripts, part_);
    return ScalarData::make(this, read_index(count, subscripts), part_);
  });
}

array_ref* ArrayData::getV_const_char(const char* field, size_t count, va_list subscripts) {
  return with_variadic_subscripts(count, subscripts, [&](size_t n, const size_t* list) {
    return get_const_char(field, n, list);
  });
}

array_ref* ArrayData::getV_int(size_t count, va_list subscripts) {
  return with_variadic_subscripts(count, subscripts,
                                  [&](size_t n, const size_t* list) { return get_int(n, list); });
}

int ArrayData::set(array_ref*) {
  return zan::lockedWithLastError(-1, [this]() -> int {
    source();
    throw ArrayConvertException();
  });
}

// The real part of the imaginary part is that imaginary part.
array_ref* ArrayData::real() {
  return zan::lockedWithLastError(kNoArray, [this]() -> array_ref* {
    return make(&source(), part_ == imag_part ? imag_part : real_part);
  });
}

array_ref* ArrayData::imag() {
  return zan::lockedWithLastError(kNoArray, [this]() -> array_ref* {
    source();
    throw ComplexAccessException();
  });
}

#define ZAN_DEFINE_TRANSFER(id, T, name)                                          \
  int ArrayData::get_##name(T* buffer, size_t length) {                           \
    plLock lock;                                                                  \
    return typed_copy_converter<id>::read(*this, buffer, length);                 \
  }                                                                               \
  int ArrayData::set_##name(const T* buffer, size_t length) {                     \
    plLock lock;                                                                  \
    return typed_copy_converter<id>::write(*this, buffer, length);                \
  }
ZAN_TYPED_TRANSFERS(ZAN_DEFINE_TRANSFER)
#undef ZAN_DEFINE_TRANSFER

size_t ArrayData::number_of_data_elements() { return source().number_of_data_elements(); }

size_t ArrayData::write_index(size_t count, const size_t* subscripts) {
  return source().write_index(count, subscripts);
}

size_t ArrayData::field_index(const char* field, size_t count, const size_t* subscripts) {
  return source().field_index(field, count, subscripts);
}

size_t ArrayData::find_index(bool* found, size_t count, const size_t* subscripts) {
  return source().find_index(found, count, subscripts);
}

size_t ArrayData::read_index(size_t count, const size_t* subscripts) {
  return source().read_index(count, subscripts);
}

void* ArrayData::real_data() { return source().real_data(); }

void* ArrayData::imag_data() { return source().imag_data(); }

// The imaginary part is asked for afresh: the source may have become real.
void* ArrayData::read_data() {
  if (part_ != imag_part) return real_data();
  void* data = imag_data();
  if (!data) throw ComplexAccessException();
  return data;
}

void* ArrayData::write_data() { return read_data(); }

void ArrayData::get_native_array(ryArray** array, int* owned) {
  if (part_ == both) return source().get_native_array(array, owned);
  const bool complex = source().is_complex();
  if (!complex) {
    if (part_ == imag_part) throw ComplexAccessException();
    return source().get_native_array(array, owned);
  }
  ArrayAccess access(&source());
  ryArray* copy = partCopy(access.array(), part_ == real_part);
  if (!copy) throw MemoryException();
  *array = copy;
  *owned = 1;
}
