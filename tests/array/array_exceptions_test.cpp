#include "array/array_exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <locale>
#include <string>

#include "core/pool_probe.h"

namespace {

const std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// Groups digits in threes with ',' as some host locales do.
struct Grouping : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
};

class ScopedGlobalLocale {
 public:
  ScopedGlobalLocale() : old_(std::locale::global(std::locale(std::locale::classic(), new Grouping))) {}
  ~ScopedGlobalLocale() { std::locale::global(old_); }

 private:
  std::locale old_;
};

struct TextCase {
  const char* name;
  std::function<plException()> make;
  const char* text;
};

const std::uint64_t kSubs[] = {2, 3};
const std::uint64_t kDims[] = {1, 1};

const TextCase kTexts[] = {
    {"convert", [] { return ArrayConvertException(); }, "Array conversion error"},
    {"convert ids", [] { return ArrayConvertException(ryINT32_CLASS, ryDOUBLE_CLASS); },
     "Cannot convert type: double to type: int32"},
    {"convert source name", [] { return ArrayConvertException(ryCELL_CLASS, "numeric"); },
     "Cannot convert type: numeric to type: cell"},
    {"convert null source name",
     [] { return ArrayConvertException(ryCELL_CLASS, static_cast<const char*>(nullptr)); },
     "Cannot convert type: unspecified to type: cell"},
    {"convert target name", [] { return ArrayConvertException("numeric", ryCHAR_CLASS); },
     "Cannot convert type: char to type: numeric"},
    {"convert null target name",
     [] { return ArrayConvertException(static_cast<const char*>(nullptr), ryDOUBLE_CLASS); },
     "Cannot convert type: double to type: unspecified"},
    {"null pointer", [] { return NullPointerException(); }, "Null Pointer"},
    {"null pointer text", [] { return NullPointerException("Invalid input"); }, "Invalid input"},
    {"null pointer null text", [] { return NullPointerException(nullptr); }, "Unspecified error"},
    {"index", [] { return IndexOutOfBoundsException(); }, "Index out of bounds"},
    {"index text", [] { return IndexOutOfBoundsException("Attempt to index into an empty array"); },
     "Attempt to index into an empty array"},
    {"index null text", [] { return IndexOutOfBoundsException(nullptr); }, "Unspecified error"},
    {"index and size", [] { return IndexOutOfBoundsException(7, 5); },
     "Attempt to access element at index 7  in array of size 5"},
    {"index and size at the limit", [] { return IndexOutOfBoundsException(kMax, 1000); },
     "Attempt to access element at index 18446744073709551615  in array of size 1000"},
    {"subscripts", [] { return IndexOutOfBoundsException(kSubs, kDims, 2); },
     "Attempt to access element at index [2,3] in array of dimensions [1,1]"},
    {"null subscripts", [] { return IndexOutOfBoundsException(nullptr, kDims, 2); },
     "Index out of bounds"},
    {"null dimensions", [] { return IndexOutOfBoundsException(kSubs, nullptr, 2); },
     "Index out of bounds"},
    {"complex access", [] { return ComplexAccessException(); },
     "Cannot access the imaginary part of a pure-real array"},
    {"illegal argument", [] { return IllegalArgumentException(); }, "Illegal argument"},
    {"illegal argument text", [] { return IllegalArgumentException("source array"); },
     "source array"},
    {"illegal argument null text", [] { return IllegalArgumentException(nullptr); },
     "Unspecified error"},
    {"field indexing", [] { return FieldIndexingException(); },
     "Field name indexing not supported for this type"},
    {"type mismatch", [] { return TypeMismatchException(ryUINT8_CLASS, ryCELL_CLASS); },
     "Attempt to access: uint8 with pointer type: cell"},
    {"array store", [] { return ArrayStoreException(ryLOGICAL_CLASS, rySTRUCT_CLASS); },
     "Cannot initialize type: logical with type: struct"},
    {"sparse", [] { return SparseNotSupportedException(ryCHAR_CLASS); },
     "Sparse not support for type: char"},
    {"sparse unknown", [] { return SparseNotSupportedException(42); },
     "Sparse not support for type: unknown"},
    {"complex", [] { return ComplexNotSupportedException(ryINT16_CLASS); },
     "Complex not support for type: int16"},
    {"memory", [] { return MemoryException(); }, "Memory allocation error"},
    {"sparse initial data", [] { return SparseInvalidInitialDataException(); },
     "While creating sparse matrix: row index array, column index array,and initial value "
     "array must all be either NULL or non-NULL"},
    {"sparse nzmax", [] { return SparseInvalidNzmaxException(); },
     "While creating sparse matrix: initial non-zero elements greater than maximum non-zero"},
};

TEST(ArrayExceptions, TextsUnderAnyGlobalLocale) {
  for (bool grouped : {false, true}) {
    ScopedGlobalLocale* guard = grouped ? new ScopedGlobalLocale : nullptr;
    for (const TextCase& c : kTexts)
      EXPECT_STREQ(c.make().what(), c.text) << c.name << (grouped ? " (grouping locale)" : "");
    delete guard;
  }
}

TEST(ArrayExceptions, ClassIdNames) {
  const char* expected[] = {"unknown", "cell",   "struct", "logical", "char",    "unknown",
                            "double",  "single", "int8",   "uint8",   "int16",   "uint16",
                            "int32",   "uint32", "int64",  "uint64",  "function", "opaque",
                            "object",  "unknown"};
  for (ryClassID id = 0; id <= 19; ++id) EXPECT_STREQ(class_id_name(id), expected[id]) << id;
  EXPECT_STREQ(class_id_name(42), "unknown");
  EXPECT_STREQ(class_id_name(-1), "unknown");
}

TEST(ArrayExceptions, DimsToString) {
  const std::uint64_t values[] = {2, 3, kMax, 1000};
  ScopedGlobalLocale grouped;
  EXPECT_EQ(dims_to_string(nullptr, 3), "");
  EXPECT_EQ(dims_to_string(values, 0), "[]");
  EXPECT_EQ(dims_to_string(values, 2), "[2,3]");
  EXPECT_EQ(dims_to_string(values + 2, 2), "[18446744073709551615,1000]");
}

TEST(ArrayExceptions, CopiesShareTheRecordAndGiveItBack) {
  long before = liveRecords();
  for (const TextCase& c : kTexts) {
    {
      plException original = c.make();
      EXPECT_EQ(liveRecords(), before + 1) << c.name;  // exactly one record per exception
      plException copy(original);
      EXPECT_EQ(copy.what(), original.what()) << c.name;  // the same record, not a copy
    }
    EXPECT_EQ(liveRecords(), before) << c.name;
  }
}

TEST(ArrayExceptions, CaughtAsTheStandardException) {
  try {
    throw IndexOutOfBoundsException(7, 5);
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Attempt to access element at index 7  in array of size 5");
  }
}

}  // namespace
