// The forwarders' guard: an operation of a host's own object that lets an
// exception out gives the export's failure value and leaves the text as the
// last error, instead of unwinding into a C caller.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "support/last_error_text.h"
#include "zanqob/array_buffer.h"
#include "zanqob/array_ref.h"
#include "zanqob/char_buffer.h"

namespace {

using zantest::takeLastError;

// How the objects below fail: a standard exception, or an int.
bool throwAnInt = false;

template <class R>
R fail() {
  if (throwAnInt) throw 7;
  throw std::runtime_error("operation failed");
}

class FailingArray : public array_ref {
 public:
  int addref() override { return fail<int>(); }
  int release() override { return fail<int>(); }
  ryClassID classID() override { return fail<ryClassID>(); }
  array_ref* deep_copy() override { return fail<array_ref*>(); }
  void detach() override { return fail<void>(); }
  array_ref* shared_copy() override { return fail<array_ref*>(); }
  array_ref* serialize() override { return fail<array_ref*>(); }
  size_t element_size() override { return fail<size_t>(); }
  size_t number_of_elements() override { return fail<size_t>(); }
  size_t number_of_nonzeros() override { return fail<size_t>(); }
  size_t maximum_nonzeros() override { return fail<size_t>(); }
  size_t number_of_dimensions() override { return fail<size_t>(); }
  array_ref* get_dimensions() override { return fail<array_ref*>(); }
  int number_of_fields() override { return fail<int>(); }
  char_buffer* get_field_name(int) override { return fail<char_buffer*>(); }
  bool is_empty() override { return fail<bool>(); }
  bool is_sparse() override { return fail<bool>(); }
  bool is_numeric() override { return fail<bool>(); }
  bool is_complex() override { return fail<bool>(); }
  int make_complex() override { return fail<int>(); }
  bool equals(array_ref*) override { return fail<bool>(); }
  int compare_to(array_ref*) override { return fail<int>(); }
  int hash_code() override { return fail<int>(); }
  char_buffer* to_string() override { return fail<char_buffer*>(); }
  array_ref* row_index() override { return fail<array_ref*>(); }
  array_ref* column_index() override { return fail<array_ref*>(); }
  array_ref* get_const_char(const char*, size_t, const size_t*) override {
    return fail<array_ref*>();
  }
  array_ref* get_int(size_t, const size_t*) override { return fail<array_ref*>(); }
  array_ref* getV_const_char(const char*, size_t, va_list) override { return fail<array_ref*>(); }
  array_ref* getV_int(size_t, va_list) override { return fail<array_ref*>(); }
  int set(array_ref*) override { return fail<int>(); }
  array_ref* real() override { return fail<array_ref*>(); }
  array_ref* imag() override { return fail<array_ref*>(); }
  int get_numeric_ryUint64(ryUint64*, size_t) override { return fail<int>(); }
  int get_numeric_ryInt64(ryInt64*, size_t) override { return fail<int>(); }
  int get_numeric_ryUint32(ryUint32*, size_t) override { return fail<int>(); }
  int get_numeric_ryInt32(ryInt32*, size_t) override { return fail<int>(); }
  int get_numeric_ryUint16(ryUint16*, size_t) override { return fail<int>(); }
  int get_numeric_ryInt16(ryInt16*, size_t) override { return fail<int>(); }
  int get_numeric_ryUint8(ryUint8*, size_t) override { return fail<int>(); }
  int get_numeric_ryInt8(ryInt8*, size_t) override { return fail<int>(); }
  int get_numeric_rySingle(rySingle*, size_t) override { return fail<int>(); }
  int get_numeric_ryDouble(ryDouble*, size_t) override { return fail<int>(); }
  int get_char(ryChar*, size_t) override { return fail<int>(); }
  int get_logical(ryLogical*, size_t) override { return fail<int>(); }
  int set_numeric_ryUint64(const ryUint64*, size_t) override { return fail<int>(); }
  int set_numeric_ryInt64(const ryInt64*, size_t) override { return fail<int>(); }
  int set_numeric_ryUint32(const ryUint32*, size_t) override { return fail<int>(); }
  int set_numeric_ryInt32(const ryInt32*, size_t) override { return fail<int>(); }
  int set_numeric_ryUint16(const ryUint16*, size_t) override { return fail<int>(); }
  int set_numeric_ryInt16(const ryInt16*, size_t) override { return fail<int>(); }
  int set_numeric_ryUint8(const ryUint8*, size_t) override { return fail<int>(); }
  int set_numeric_ryInt8(const ryInt8*, size_t) override { return fail<int>(); }
  int set_numeric_rySingle(const rySingle*, size_t) override { return fail<int>(); }
  int set_numeric_ryDouble(const ryDouble*, size_t) override { return fail<int>(); }
  int set_char(const ryChar*, size_t) override { return fail<int>(); }
  int set_logical(const ryLogical*, size_t) override { return fail<int>(); }
};

class FailingList : public array_buffer {
 public:
  int addref() override { return fail<int>(); }
  int release() override { return fail<int>(); }
  size_t size() override { return fail<size_t>(); }
  array_ref* get(size_t) override { return fail<array_ref*>(); }
  int set(size_t, array_ref*) override { return fail<int>(); }
  int add(array_ref*) override { return fail<int>(); }
  int remove(size_t) override { return fail<int>(); }
  int clear() override { return fail<int>(); }
  array_ref* to_cell(size_t, size_t) override { return fail<array_ref*>(); }
};

class FailingText : public char_buffer {
 public:
  int addref() override { return fail<int>(); }
  int release() override { return fail<int>(); }
  size_t size() override { return fail<size_t>(); }
  const char* get_buffer() override { return fail<const char*>(); }
  int set_buffer(const char*) override { return fail<int>(); }
  int compare_to(char_buffer*) override { return fail<int>(); }
};

FailingArray array;
FailingList list;
FailingText text;
const size_t kAll = ~size_t{0};

array_ref* listedInt(array_ref* a, size_t count, ...) {
  va_list ap;
  va_start(ap, count);
  array_ref* r = array_handle_getV_int(a, count, ap);
  va_end(ap);
  return r;
}

struct Case {
  const char* name;
  std::function<bool()> failed;  // the export answered its failure value
};

const Case kCases[] = {
    {"ref_count_obj_addref", [] { return ref_count_obj_addref(&array) == -1; }},
    {"array_ref_classID", [] { return array_ref_classID(&array) == 0; }},
    {"array_handle_deep_copy", [] { return array_handle_deep_copy(&array) == nullptr; }},
    {"array_ref_detach",
     [] {
       array_ref_detach(&array);
       return true;
     }},
    {"array_ref_number_of_elements", [] { return array_ref_number_of_elements(&array) == kAll; }},
    {"array_handle_number_of_fields", [] { return array_handle_number_of_fields(&array) == -1; }},
    {"array_ref_get_field_name", [] { return array_ref_get_field_name(&array, 0) == nullptr; }},
    {"array_ref_is_empty", [] { return array_ref_is_empty(&array); }},
    {"array_handle_is_complex", [] { return !array_handle_is_complex(&array); }},
    {"array_ref_equals", [] { return !array_ref_equals(&array, &array); }},
    {"array_ref_compare_to", [] { return array_ref_compare_to(&array, &array) == 0; }},
    {"array_handle_hash_code", [] { return array_handle_hash_code(&array) == 0; }},
    {"array_handle_getV_int", [] { return listedInt(&array, 2, size_t{1}, size_t{2}) == nullptr; }},
    {"array_ref_get_numeric_ryDouble",
     [] {
       double d = 0;
       return array_ref_get_numeric_ryDouble(&array, &d, 1) == -1;
     }},
    {"array_buffer_size", [] { return array_buffer_size(&list) == kAll; }},
    {"array_buffer_get", [] { return array_buffer_get(&list, 1) == nullptr; }},
    {"array_buffer_clear", [] { return array_buffer_clear(&list) == -1; }},
    {"char_buffer_size", [] { return char_buffer_size(&text) == kAll; }},
    {"char_buffer_get_buffer", [] { return char_buffer_get_buffer(&text) == nullptr; }},
    {"char_buffer_compare_to", [] { return char_buffer_compare_to(&text, &text) == -1; }},
};

TEST(ArrayForwarders, AnEscapingExceptionGivesTheFailureValueAndTheLastError) {
  for (bool anInt : {false, true}) {
    throwAnInt = anInt;
    for (const Case& c : kCases) {
      EXPECT_TRUE(c.failed()) << c.name;
      EXPECT_EQ(takeLastError(), anInt ? "Unexpected error thrown" : "operation failed") << c.name;
    }
  }
  throwAnInt = false;
}

}  // namespace
