#include "array/array_exceptions.h"

#include <charconv>
#include <limits>

namespace {

void appendDecimal(std::string& out, std::uint64_t value) {
  char digits[std::numeric_limits<std::uint64_t>::digits10 + 2];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

const char* orUnspecified(const char* name) { return name ? name : "unspecified"; }

// The whole text is built before the record is made from it.
std::string convertText(const char* source, const char* target) {
  return std::string("Cannot convert type: ") + source + " to type: " + target;
}

std::string indexText(std::uint64_t index, std::uint64_t size) {
  std::string text = "Attempt to access element at index ";
  appendDecimal(text, index);
  text += "  in array of size ";
  appendDecimal(text, size);
  return text;
}

std::string subscriptText(const std::uint64_t* subscripts, const std::uint64_t* dims,
                          std::size_t count) {
  if (!subscripts || !dims) return "Index out of bounds";
  return "Attempt to access element at index " + dims_to_string(subscripts, count) +
         " in array of dimensions " + dims_to_string(dims, count);
}

std::string withName(const char* head, ryClassID id) { return head + std::string(class_id_name(id)); }

}  // namespace

const char* class_id_name(ryClassID id) noexcept {
  static const char* const names[] = {
      "unknown", "cell",   "struct", "logical", "char",   "unknown", "double",
      "single",  "int8",   "uint8",  "int16",   "uint16", "int32",   "uint32",
      "int64",   "uint64", "function", "opaque", "object"};
  if (id < 0 || id >= static_cast<ryClassID>(sizeof names / sizeof names[0])) return "unknown";
  return names[id];
}

std::string dims_to_string(const std::uint64_t* values, std::size_t count) {
  if (!values) return std::string();
  std::string text = "[";
  for (std::size_t i = 0; i < count; ++i) {
    if (i) text += ',';
    appendDecimal(text, values[i]);
  }
  text += ']';
  return text;
}

ArrayConvertException::ArrayConvertException() : plException("Array conversion error") {}
ArrayConvertException::ArrayConvertException(ryClassID target, ryClassID source)
    : plException(convertText(class_id_name(source), class_id_name(target)).c_str()) {}
ArrayConvertException::ArrayConvertException(ryClassID target, const char* sourceName)
    : plException(convertText(orUnspecified(sourceName), class_id_name(target)).c_str()) {}
ArrayConvertException::ArrayConvertException(const char* targetName, ryClassID source)
    : plException(convertText(class_id_name(source), orUnspecified(targetName)).c_str()) {}

NullPointerException::NullPointerException() : plException("Null Pointer") {}
NullPointerException::NullPointerException(const char* text) : plException(text) {}

IndexOutOfBoundsException::IndexOutOfBoundsException() : plException("Index out of bounds") {}
IndexOutOfBoundsException::IndexOutOfBoundsException(const char* text) : plException(text) {}
IndexOutOfBoundsException::IndexOutOfBoundsException(std::uint64_t index, std::uint64_t size)
    : plException(indexText(index, size).c_str()) {}
IndexOutOfBoundsException::IndexOutOfBoundsException(const std::uint64_t* subscripts,
                                                     const std::uint64_t* dims,
                                                     std::size_t count)
    : plException(subscriptText(subscripts, dims, count).c_str()) {}

ComplexAccessException::ComplexAccessException()
    : plException("Cannot access the imaginary part of a pure-real array") {}

IllegalArgumentException::IllegalArgumentException() : plException("Illegal argument") {}
IllegalArgumentException::IllegalArgumentException(const char* text) : plException(text) {}

FieldIndexingException::FieldIndexingException()
    : plException("Field name indexing not supported for this type") {}

TypeMismatchException::TypeMismatchException(ryClassID accessed, ryClassID offered)
    : plException((withName("Attempt to access: ", accessed) + " with pointer type: " +
                   class_id_name(offered))
                      .c_str()) {}

ArrayStoreException::ArrayStoreException(ryClassID first, ryClassID second)
    : plException((withName("Cannot initialize type: ", first) + " with type: " +
                   class_id_name(second))
                      .c_str()) {}

SparseNotSupportedException::SparseNotSupportedException(ryClassID id)
    : plException(withName("Sparse not support for type: ", id).c_str()) {}

ComplexNotSupportedException::ComplexNotSupportedException(ryClassID id)
    : plException(withName("Complex not support for type: ", id).c_str()) {}

MemoryException::MemoryException() : plException("Memory allocation error") {}

SparseInvalidInitialDataException::SparseInvalidInitialDataException()
    : plException(
          "While creating sparse matrix: row index array, column index array,and initial value "
          "array must all be either NULL or non-NULL") {}

SparseInvalidNzmaxException::SparseInvalidNzmaxException()
    : plException(
          "While creating sparse matrix: initial non-zero elements greater than maximum "
          "non-zero") {}
