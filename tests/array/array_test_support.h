// Shared by the array handle tests: the last error as a text, owning
// pointers for handles and texts, and a few native arrays.
#ifndef ZAN_TESTS_ARRAY_ARRAY_TEST_SUPPORT_H
#define ZAN_TESTS_ARRAY_ARRAY_TEST_SUPPORT_H

#include <cstdarg>
#include <memory>
#include <string>
#include <vector>

#include "support/last_error_text.h"
#include "support/native_array_fixture.h"
#include "zanqob/array_ref.h"
#include "zanqob/last_error.h"

using zantest::takeLastError;

struct HandleRelease {
  void operator()(ref_count_obj* h) const { ref_count_obj_release(h); }
};
using Handle = std::unique_ptr<array_ref, HandleRelease>;
using Text = std::unique_ptr<char_buffer, HandleRelease>;

// The element that getV_int answers for the subscripts given after count.
inline array_ref* gathered(array_ref* h, size_t count, ...) {
  va_list args;
  va_start(args, count);
  array_ref* r = array_ref_getV_int(h, count, args);
  va_end(args);
  return r;
}

inline std::string textOf(char_buffer* b) { return b ? char_buffer_get_buffer(b) : "<null>"; }

// A 2 x 3 double matrix holding 1..6 in storage order.
inline NativeArray doubleMatrix(size_t rows = 2, size_t cols = 3, bool complex = false) {
  NativeArray a(ryCreateNumericMatrix_730(rows, cols, ryDOUBLE_CLASS, complex ? ryCOMPLEX : ryREAL));
  for (size_t i = 0; i < rows * cols; ++i) {
    ryGetPr(a.get())[i] = static_cast<double>(i + 1);
    if (complex) ryGetPi(a.get())[i] = -static_cast<double>(i + 1);
  }
  return a;
}

// A rows x cols struct array with the given fields, values unset.
inline NativeArray structArray(size_t rows, size_t cols, std::vector<const char*> fields) {
  return NativeArray(ryCreateStructMatrix_730(rows, cols, static_cast<int>(fields.size()),
                                              fields.empty() ? nullptr : fields.data()));
}

// A host's own handle: no data side.
class HostHandle final : public array_ref {
 public:
  int addref() override { return 1; }
  int release() override { return 0; }
#define ZAN_UNUSED(sig) sig override { return {}; }
  ZAN_UNUSED(ryClassID classID())
  ZAN_UNUSED(array_ref* deep_copy())
  void detach() override {}
  ZAN_UNUSED(array_ref* shared_copy())
  ZAN_UNUSED(array_ref* serialize())
  ZAN_UNUSED(size_t element_size())
  ZAN_UNUSED(size_t number_of_elements())
  ZAN_UNUSED(size_t number_of_nonzeros())
  ZAN_UNUSED(size_t maximum_nonzeros())
  ZAN_UNUSED(size_t number_of_dimensions())
  ZAN_UNUSED(array_ref* get_dimensions())
  ZAN_UNUSED(int number_of_fields())
  ZAN_UNUSED(char_buffer* get_field_name(int))
  ZAN_UNUSED(bool is_empty())
  ZAN_UNUSED(bool is_sparse())
  ZAN_UNUSED(bool is_numeric())
  ZAN_UNUSED(bool is_complex())
  ZAN_UNUSED(int make_complex())
  ZAN_UNUSED(bool equals(array_ref*))
  ZAN_UNUSED(int compare_to(array_ref*))
  ZAN_UNUSED(int hash_code())
  ZAN_UNUSED(char_buffer* to_string())
  ZAN_UNUSED(array_ref* row_index())
  ZAN_UNUSED(array_ref* column_index())
  ZAN_UNUSED(array_ref* get_const_char(const char*, size_t, const size_t*))
  ZAN_UNUSED(array_ref* get_int(size_t, const size_t*))
  ZAN_UNUSED(array_ref* getV_const_char(const char*, size_t, va_list))
  ZAN_UNUSED(array_ref* getV_int(size_t, va_list))
  ZAN_UNUSED(int set(array_ref*))
  ZAN_UNUSED(array_ref* real())
  ZAN_UNUSED(array_ref* imag())
  ZAN_UNUSED(int get_numeric_ryUint64(ryUint64*, size_t))
  ZAN_UNUSED(int get_numeric_ryInt64(ryInt64*, size_t))
  ZAN_UNUSED(int get_numeric_ryUint32(ryUint32*, size_t))
  ZAN_UNUSED(int get_numeric_ryInt32(ryInt32*, size_t))
  ZAN_UNUSED(int get_numeric_ryUint16(ryUint16*, size_t))
  ZAN_UNUSED(int get_numeric_ryInt16(ryInt16*, size_t))
  ZAN_UNUSED(int get_numeric_ryUint8(ryUint8*, size_t))
  ZAN_UNUSED(int get_numeric_ryInt8(ryInt8*, size_t))
  ZAN_UNUSED(int get_numeric_rySingle(rySingle*, size_t))
  ZAN_UNUSED(int get_numeric_ryDouble(ryDouble*, size_t))
  ZAN_UNUSED(int get_char(ryChar*, size_t))
  ZAN_UNUSED(int get_logical(ryLogical*, size_t))
  ZAN_UNUSED(int set_numeric_ryUint64(const ryUint64*, size_t))
  ZAN_UNUSED(int set_numeric_ryInt64(const ryInt64*, size_t))
  ZAN_UNUSED(int set_numeric_ryUint32(const ryUint32*, size_t))
  ZAN_UNUSED(int set_numeric_ryInt32(const ryInt32*, size_t))
  ZAN_UNUSED(int set_numeric_ryUint16(const ryUint16*, size_t))
  ZAN_UNUSED(int set_numeric_ryInt16(const ryInt16*, size_t))
  ZAN_UNUSED(int set_numeric_ryUint8(const ryUint8*, size_t))
  ZAN_UNUSED(int set_numeric_ryInt8(const ryInt8*, size_t))
  ZAN_UNUSED(int set_numeric_rySingle(const rySingle*, size_t))
  ZAN_UNUSED(int set_numeric_ryDouble(const ryDouble*, size_t))
  ZAN_UNUSED(int set_char(const ryChar*, size_t))
  ZAN_UNUSED(int set_logical(const ryLogical*, size_t))
#undef ZAN_UNUSED
};

#endif
