#include "array/array_reference.h"

#include <new>
#include <string>
#include <utility>

#include "array/array_access.h"
#include "array/array_data.h"
#include "array/array_exceptions.h"
#include "array/array_factories.h"
#include "array/array_to_string.h"
#include "array/cell_ref.h"
#include "array/char_buffer.h"
#include "array/failure_values.h"
#include "array/linear_index.h"
#include "array/native_array_compare.h"
#include "array/native_array_counts.h"
#include "array/native_array_creation.h"
#include "array/scalar_data.h"
#include "array/sparse_data.h"
#include "array/subscript_row.h"
#include "array/typed_copy_converter.h"
#include "array/typed_transfers.h"
#include "array/variadic_subscripts.h"
#include "core/boundary.h"
#include "core/small_object_pool.h"
#include "core/thread_attachment.h"
#include "plservices/java_mode.h"
#include "ry/ry.h"

namespace {

// A handle's array, or the empty class-0 array that stands for a missing
// one, made for as long as this object lives.
class ArrayOrEmpty {
 public:
  explicit ArrayOrEmpty(ryArray* array) : array_(array) {
    if (!array_) {
      empty_.reset(create_native_array::empty(ryUNKNOWN_CLASS));
      array_ = empty_.get();
    }
  }
  ryArray* get() const noexcept { return array_; }

 private:
  zan::NativeArrayPtr empty_;
  ryArray* array_;
};

// A new 1 x n uint64 row.
zan::NativeArrayPtr uint64Row(size_t n) {
  return checked_native_array(ryCreateNumericMatrix_730(1, n, ryUINT64_CLASS, ryREAL));
}

array_ref* subscriptIndex(ArrayRef& self, size_t dimension) {
  const ryArray* array = self.native_array();
  return ArrayRef::adopt(subscript_row(array, dimension, count_nonzeros(array)));
}

}  // namespace

void destroy_native_array(ryArray* array) {
  if (!array) return;
  if (array->class_tag() == ryOPAQUE_CLASS && srJavaUseJVM()) {
    zanThreadAttachmentScope attachment;
    attachment.attach();
    ryDestroyArray(array);
    attachment.end();
    return;
  }
  ryDestroyArray(array);
}

ArrayRef::ArrayRef(ryArray* array, bool duplicate) {
  if (!array) {
    native_ = create_native_array::empty(ryUNKNOWN_CLASS);
  } else if (duplicate) {
    native_ = checked_native_array(ryDuplicateArray(array)).release();
  } else {
    native_ = array;
  }
}

ArrayRef::ArrayRef(const ArrayRef& other)
    : array_ref(), array_data_ref(), native_(nullptr) {
  ArrayOrEmpty source(other.native_);
  native_ = checked_native_array(ryDuplicateArray(source.get())).release();
}

ArrayRef::~ArrayRef() {
  // Only reached here when release could not destroy it; a failed
  // attachment leaves the array alive rather than destroyed unattached.
  zan::guardedVoid([this] { destroy_native_array(native_); });
}

ArrayRef* ArrayRef::adopt(zan::NativeArrayPtr array) {
  ArrayRef* handle = take(array.get());
  array.release();
  return handle;
}

ArrayRef* ArrayRef::take(ryArray* array) {
  auto* handle = new (std::nothrow) ArrayRef(array, false);
  if (!handle) throw MemoryException();
  return handle;
}

int ArrayRef::addref() { return zan::addReference(refs_); }

int ArrayRef::release() {
  return zan::guardedWithLastError(-1, [this] {
    std::int32_t left = --refs_;
    if (left != 0) return left;
    try {
      destroy_native_array(native_);
    } catch (...) {
      // The array stays alive and so does its handle.
      ++refs_;
      throw;
    }
    native_ = nullptr;
    delete this;
    return 0;
  });
}

ryClassID ArrayRef::classID() {
  return zan::lockedWithLastError(ryClassID{0}, [this] { return ryGetClassID(native_array()); });
}

array_ref* ArrayRef::deep_copy() {
  return zan::lockedWithLastError(kNoArray, [this]() -> array_ref* {
    ArrayOrEmpty source(native_array());
    return adopt(checked_native_array(ryDuplicateArray(source.get())));
  });
}

void ArrayRef::detach() {
  zan::lockedWithLastError(0, [this] {
    native_ = nullptr;
    release();
    return 0;
  });
}

array_ref* ArrayRef::shared_copy() {
  return zan::lockedWithLastError(kNoArray, [this]() -> array_ref* {
    ArrayOrEmpty source(native_array());
    return adopt(checked_native_array(ryCreateSharedDataCopy(source.get())));
  });
}

array_ref* ArrayRef::serialize() {
  return zan::lockedWithLastError(kNoArray, [this] {
    ArrayOrEmpty source(native_array());
    return array_factory::wrap_native_array(serialized_bytes(source.get()));
  });
}

size_t ArrayRef::element_size() {
  return zan::lockedWithLastError(kNoSize, [this] { return ryGetElementSize(native_array()); });
}

size_t ArrayRef::number_of_elements() {
  return zan::lockedWithLastError(kNoSize, [this] { return ryGetNumberOfElements(native_array()); });
}

size_t ArrayRef::number_of_nonzeros() {
  return zan::lockedWithLastError(kNoSize, [this] { return count_nonzeros(native_array()); });
}

size_t ArrayRef::maximum_nonzeros() {
  return zan::lockedWithLastError(kNoSize, [this] { return count_max_nonzeros(native_array()); });
}

size_t ArrayRef::number_of_dimensions() {
  return zan::lockedWithLastError(kNoSize, [this] {
    ArrayOrEmpty array(native_array());
    return ryGetNumberOfDimensions_730(array.get());
  });
}

array_ref* ArrayRef::get_dimensions() {
  return zan::lockedWithLastError(kNoArray, [this]() -> array_ref* {
    ArrayOrEmpty array(native_array());
    size_t n = ryGetNumberOfDimensions_730(array.get());
    zan::NativeArrayPtr row = uint64Row(n);
    const size_t* dims = array.get()->get_dimensions();
    auto* out = static_cast<std::uint64_t*>(ryGetData(row.get()));
    for (size_t i = 0; i < n && dims; ++i) out[i] = dims[i];
    return adopt(std::move(row));
  });
}

int ArrayRef::number_of_fields() {
  return zan::guardedWithLastError(-1, [this] { return struct_field_count(native_array()); });
}

char_buffer* ArrayRef::get_field_name(int index) {
  return zan::lockedWithLastError(kNoText, [&]() -> char_buffer* {
    const char* name = struct_field_name(native_array(), index);
    return CharBuffer::create(name);
  });
}

bool ArrayRef::is_empty() {
  return zan::lockedWithLastError(true, [this] { return ryIsEmpty(native_array()); });
}

bool ArrayRef::is_sparse() {
  return zan::lockedWithLastError(false, [this] { return ryIsSparse(native_array()); });
}

bool ArrayRef::is_numeric() {
  return zan::lockedWithLastError(false, [this] { return ryIsNumeric(native_array()); });
}

bool ArrayRef::is_complex() {
  return zan::lockedWithLastError(false, [this] { return ryIsComplex(native_array()); });
}

int ArrayRef::make_complex() {
  return zan::lockedWithLastError(-1, [this] {
    if (ryIsNumeric(native_array())) make_native_complex(native_array());
    return 0;
  });
}

namespace {

// Runs f on this handle's array and the other's, each standing in for the
// empty array when it has none.  A handle of no array class of the library
// is a failure, not an answer.
template <class F>
auto withOther(ryArray* mine, array_ref* other, F f) {
  ArrayAccess access(other);
  ArrayOrEmpty a(mine);
  ArrayOrEmpty b(access.array());
  return f(a.get(), b.get());
}

}  // namespace

// A null other orders first and equals nothing.
bool ArrayRef::equals(array_ref* other) {
  return zan::lockedWithLastError(false, [&] {
    return other && withOther(native_array(), other, arrays_identical);
  });
}

int ArrayRef::compare_to(array_ref* other) {
  return zan::lockedWithLastError(0, [&] {
    return other ? static_cast<int>(withOther(native_array(), other, compare_arrays)) : 1;
  });
}

int ArrayRef::hash_code() {
  return zan::lockedWithLastError(0, [this] {
    ArrayOrEmpty array(native_array());
    return static_cast<int>(hash_array(array.get()));
  });
}

char_buffer* ArrayRef::to_string() {
  return zan::lockedWithLastError(kNoText, [this]() -> char_buffer* {
    std::string text;
    array_to_string(native_array(), text);
    return CharBuffer::create(std::move(text));
  });
}

array_ref* ArrayRef::row_index() {
  return zan::lockedWithLastError(kNoArray, [this] { return subscriptIndex(*this, 0); });
}

array_ref* ArrayRef::column_index() {
  return zan::lockedWithLastError(kNoArray, [this] { return subscriptIndex(*this, 1); });
}

array_ref* ArrayRef::get_const_char(const char* field, size_t count, const size_t* subscripts) {
  return zan::lockedWithLastError(kNoArray, [&]() -> array_ref* {
    if (ryGetClassID(native_array()) != rySTRUCT_CLASS) throw FieldIndexingException();
    return CellRef::make(native_array(), field_index(field, count, subscripts));
  });
}

array_ref* ArrayRef::get_int(size_t count, const size_t* subscripts) {
  return zan::lockedWithLastError(kNoArray, [&]() -> array_ref* {
    // An element of a container is reached through its own copy of the
    // container, not through a reference on this handle.
    if (is_container_class(ryGetClassID(native_array())))
      return CellRef::make(native_array(), read_index(count, subscripts));

    // Complex arrays give both parts; a sparse element is named by row and
    // column.
    const int part = ryIsComplex(native_array()) ? ArrayData::both : ArrayData::real_part;
    if (ryIsSparse(native_array())) return SparseData::make(this, count, subscripts, part);
    return ScalarData::make(this, read_index(count, subscripts), part);
  });
}

array_ref* ArrayRef::getV_const_char(const char* field, size_t count, va_list subscripts) {
  return with_variadic_subscripts(count, subscripts, [&](size_t n, const size_t* list) {
    return get_const_char(field, n, list);
  });
}

array_ref* ArrayRef::getV_int(size_t count, va_list subscripts) {
  return with_variadic_subscripts(count, subscripts,
                                  [&](size_t n, const size_t* list) { return get_int(n, list); });
}

// The copy is taken before the old array goes, so a value that is this
// handle or part of it leaves a copy of the former contents; a failure
// keeps them.
int ArrayRef::set(array_ref* value) {
  return zan::lockedWithLastError(-1, [&] {
    if (!value) throw NullPointerException();
    ArrayAccess access(value);
    zan::NativeArrayPtr copy = access.array() ? checked_native_array(ryDuplicateArray(access.array()))
                                              : zan::NativeArrayPtr(create_native_array::empty(ryUNKNOWN_CLASS));
    destroy_native_array(native_);
    native_ = copy.release();
    return 0;
  });
}

namespace {

void refuseContainerParts(const ryArray* array) {
  ryClassID id = ryGetClassID(array);
  if (is_container_class(id)) throw ArrayConvertException("numeric", id);
}

}  // namespace

array_ref* ArrayRef::real() {
  return zan::lockedWithLastError(kNoArray, [this]() -> array_ref* {
    refuseContainerParts(native_array());
    return ArrayData::make(this, ArrayData::real_part);
  });
}

array_ref* ArrayRef::imag() {
  return zan::lockedWithLastError(kNoArray, [this]() -> array_ref* {
    refuseContainerParts(native_array());
    if (!is_complex()) throw ComplexAccessException();
    return ArrayData::make(this, ArrayData::imag_part);
  });
}

#define ZAN_DEFINE_TRANSFER(id, T, name)                                        \
  int ArrayRef::get_##name(T* buffer, size_t length) {                          \
    plLock lock;                                                                \
    return typed_copy_converter<id>::read(*this, buffer, length);               \
  }                                                                             \
  int ArrayRef::set_##name(const T* buffer, size_t length) {                    \
    plLock lock;                                                                \
    return typed_copy_converter<id>::write(*this, buffer, length);              \
  }
ZAN_TYPED_TRANSFERS(ZAN_DEFINE_TRANSFER)
#undef ZAN_DEFINE_TRANSFER

ryArray* ArrayRef::native_array() { return native_; }

size_t ArrayRef::number_of_data_elements() {
  return zan::lockedWithLastError(kNoSize, [this] { return count_data_elements(native_array()); });
}

size_t ArrayRef::write_index(size_t count, const size_t* subscripts) {
  return checked_linear_index(native_array(), count, subscripts);
}

size_t ArrayRef::field_index(const char* field, size_t count, const size_t* subscripts) {
  return checked_linear_index(static_cast<const ryArray*>(native_array()), field, count, subscripts);
}

size_t ArrayRef::find_index(bool* found, size_t count, const size_t* subscripts) {
  return checked_linear_index(found, native_array(), count, subscripts);
}

size_t ArrayRef::read_index(size_t count, const size_t* subscripts) {
  bool found = false;
  return find_index(&found, count, subscripts);
}

void* ArrayRef::real_data() { return ryGetData(native_array()); }

void* ArrayRef::imag_data() { return ryGetImagData(native_array()); }

void* ArrayRef::read_data() { return real_data(); }

void* ArrayRef::write_data() { return real_data(); }

void ArrayRef::get_native_array(ryArray** array, int* owned) {
  *array = native_array();
  *owned = 0;
}
