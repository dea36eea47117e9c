#include "array/typed_copy_converter.h"

#include <cstring>

#include "array/array_exceptions.h"
#include "core/boundary.h"
#include "ry/convert.h"

namespace {

[[noreturn]] void refuseClass(ryClassID target, ryClassID source) {
  if (target == ryCHAR_CLASS || target == ryLOGICAL_CLASS) throw ArrayConvertException(target, source);
  throw ArrayConvertException("numeric", source);
}

// Steps shared by both directions; the array's class when the transfer is
// to take place, after which the data may be asked for.
ryClassID checkTransfer(array_data_ref& array, const void* buffer, std::size_t length,
                        ryClassID target) {
  if (!buffer) throw IllegalArgumentException();
  if (length > array.number_of_data_elements()) throw IndexOutOfBoundsException();
  ryClassID c = array.classID();
  if (!ryHoldsPlainElements(c)) refuseClass(target, c);
  return c;
}

}  // namespace

template <ryClassID Id>
int typed_copy_converter<Id>::read(array_data_ref& array, T* buffer, std::size_t length) noexcept {
  return zan::guardedWithLastError(-1, [&] {
    ryClassID c = checkTransfer(array, buffer, length, Id);
    if (length == 0) return 0;
    if (c == Id) {
      std::memcpy(buffer, array.read_data(), length * sizeof(T));
    } else if (!ryConvertBufferToType(buffer, Id, array.read_data(), c, length)) {
      refuseClass(Id, c);
    }
    return 0;
  });
}

template <ryClassID Id>
int typed_copy_converter<Id>::write(array_data_ref& array, const T* buffer,
                                    std::size_t length) noexcept {
  return zan::guardedWithLastError(-1, [&] {
    ryClassID c = checkTransfer(array, buffer, length, Id);
    if (length == 0) return 0;
    if (c == Id) {
      std::memcpy(array.write_data(), buffer, length * sizeof(T));
    } else if (!ryConvertBufferToType(array.write_data(), c, buffer, Id, length)) {
      refuseClass(Id, c);
    }
    return 0;
  });
}

template struct typed_copy_converter<ryDOUBLE_CLASS>;
template struct typed_copy_converter<rySINGLE_CLASS>;
template struct typed_copy_converter<ryINT8_CLASS>;
template struct typed_copy_converter<ryUINT8_CLASS>;
template struct typed_copy_converter<ryINT16_CLASS>;
template struct typed_copy_converter<ryUINT16_CLASS>;
template struct typed_copy_converter<ryINT32_CLASS>;
template struct typed_copy_converter<ryUINT32_CLASS>;
template struct typed_copy_converter<ryINT64_CLASS>;
template struct typed_copy_converter<ryUINT64_CLASS>;
template struct typed_copy_converter<ryCHAR_CLASS>;
template struct typed_copy_converter<ryLOGICAL_CLASS>;
