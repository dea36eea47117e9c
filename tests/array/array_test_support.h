// Shared by the array handle tests: the last error as a text, owning
// pointers for handles and texts, and a few native arrays.
#ifndef ZAN_TESTS_ARRAY_ARRAY_TEST_SUPPORT_H
#define ZAN_TESTS_ARRAY_ARRAY_TEST_SUPPORT_H

#include <memory>
#include <string>
#include <vector>

#include "support/native_array_fixture.h"
#include "zanqob/array_ref.h"
#include "zanqob/last_error.h"

// The calling thread's last error text, taken out of the slot; "" for none.
inline std::string takeLastError() {
  error_info* e = nullptr;
  zancppGetLastError(&e);
  if (!e) return "";
  const char* m = error_info_get_message(e);
  std::string text = m ? m : "";
  ref_count_obj_release(e);
  return text;
}

struct HandleRelease {
  void operator()(ref_count_obj* h) const { ref_count_obj_release(h); }
};
using Handle = std::unique_ptr<array_ref, HandleRelease>;
using Text = std::unique_ptr<char_buffer, HandleRelease>;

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

#endif
