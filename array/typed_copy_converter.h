// The typed element transfers of every array object: `length` elements
// between a host buffer and the start of the object's data, as raw bytes
// when the buffer's type is the array's class and through the native
// library's conversion otherwise.  Each returns 0, or -1 with the failure
// as the calling thread's last error; a success leaves the last error as it
// was, and a failure leaves the buffer or the array untouched.
#ifndef ZANQOB_ARRAY_TYPED_COPY_CONVERTER_H
#define ZANQOB_ARRAY_TYPED_COPY_CONVERTER_H

#include <cstddef>

#include "array/array_data_ref.h"
#include "ry/types.h"

// Element type of each class that a host buffer may hold.
template <ryClassID Id>
struct element_of;
template <> struct element_of<ryDOUBLE_CLASS> { using type = ryDouble; };
template <> struct element_of<rySINGLE_CLASS> { using type = rySingle; };
template <> struct element_of<ryINT8_CLASS> { using type = ryInt8; };
template <> struct element_of<ryUINT8_CLASS> { using type = ryUint8; };
template <> struct element_of<ryINT16_CLASS> { using type = ryInt16; };
template <> struct element_of<ryUINT16_CLASS> { using type = ryUint16; };
template <> struct element_of<ryINT32_CLASS> { using type = ryInt32; };
template <> struct element_of<ryUINT32_CLASS> { using type = ryUint32; };
template <> struct element_of<ryINT64_CLASS> { using type = ryInt64; };
template <> struct element_of<ryUINT64_CLASS> { using type = ryUint64; };
template <> struct element_of<ryCHAR_CLASS> { using type = ryChar; };
template <> struct element_of<ryLOGICAL_CLASS> { using type = ryLogical; };

// Refusals, in this order: a null buffer ("Illegal argument"), a length
// above the stored values ("Index out of bounds"), an array class without
// plain elements (cell, struct, function, opaque, object, 0, 5 or unknown:
// the conversion failure to "numeric", "char" or "logical").  A length of 0
// then succeeds without asking for the data.
template <ryClassID Id>
struct typed_copy_converter {
  using T = typename element_of<Id>::type;
  static int read(array_data_ref& array, T* buffer, std::size_t length) noexcept;
  static int write(array_data_ref& array, const T* buffer, std::size_t length) noexcept;
};

#endif
