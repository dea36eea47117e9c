// The failures of the array interface.  Each class adds no field to
// plException: its text goes into the one shared record, so what() of a copy
// reads the same record.  Their texts are what hosts find as the last error,
// so they never change.
#ifndef ZANQOB_ARRAY_ARRAY_EXCEPTIONS_H
#define ZANQOB_ARRAY_ARRAY_EXCEPTIONS_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "ry/types.h"
#include "zanqob/pl_exception.h"

// Lower-case name of a class id; "unknown" for 0, 5 and anything above 18.
const char* class_id_name(ryClassID id) noexcept;

// "[v1,v2,...]" in plain decimal whatever the global locale; "[]" for a count
// of 0 and "" for a null list.
std::string dims_to_string(const std::uint64_t* values, std::size_t count);

class ArrayConvertException : public plException {
 public:
  ArrayConvertException();
  ArrayConvertException(ryClassID target, ryClassID source);
  // A null name reads "unspecified".
  ArrayConvertException(ryClassID target, const char* sourceName);
  ArrayConvertException(const char* targetName, ryClassID source);
};

class NullPointerException : public plException {
 public:
  NullPointerException();
  explicit NullPointerException(const char* text);
};

class IndexOutOfBoundsException : public plException {
 public:
  IndexOutOfBoundsException();
  explicit IndexOutOfBoundsException(const char* text);
  IndexOutOfBoundsException(std::uint64_t index, std::uint64_t size);
  // Both lists hold `count` values; a null list gives the plain text.
  IndexOutOfBoundsException(const std::uint64_t* subscripts, const std::uint64_t* dims,
                            std::size_t count);
};

class ComplexAccessException : public plException {
 public:
  ComplexAccessException();
};

class IllegalArgumentException : public plException {
 public:
  IllegalArgumentException();
  explicit IllegalArgumentException(const char* text);
};

class FieldIndexingException : public plException {
 public:
  FieldIndexingException();
};

class TypeMismatchException : public plException {
 public:
  TypeMismatchException(ryClassID accessed, ryClassID offered);
};

// Raised by nothing in the library; kept with its text for callers.
class ArrayStoreException : public plException {
 public:
  ArrayStoreException(ryClassID first, ryClassID second);
};

class SparseNotSupportedException : public plException {
 public:
  explicit SparseNotSupportedException(ryClassID id);
};

class ComplexNotSupportedException : public plException {
 public:
  explicit ComplexNotSupportedException(ryClassID id);
};

class MemoryException : public plException {
 public:
  MemoryException();
};

class SparseInvalidInitialDataException : public plException {
 public:
  SparseInvalidInitialDataException();
};

class SparseInvalidNzmaxException : public plException {
 public:
  SparseInvalidNzmaxException();
};

#endif
