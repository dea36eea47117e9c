#include "zanqob/array_creation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "array/array_exceptions.h"
#include "array/array_factories.h"
#include "array/array_reference.h"
#include "array_test_support.h"
#include "zanqob/array_list.h"

namespace {

class Creation : public NativeArrayTest {};

ryArray* nativeOf(array_ref* h) { return static_cast<ArrayRef*>(h)->native_array(); }

std::vector<std::uint64_t> dimsOf(array_ref* h) {
  Handle d(array_ref_get_dimensions(h));
  std::vector<std::uint64_t> v(array_ref_number_of_elements(d.get()));
  array_ref_get_numeric_ryUint64(d.get(), v.data(), v.size());
  return v;
}

template <class T>
std::vector<T> valuesOf(array_ref* h, int (*read)(array_ref*, T*, size_t)) {
  std::vector<T> v(array_ref_number_of_nonzeros(h));
  EXPECT_EQ(read(h, v.data(), v.size()), 0);
  return v;
}

using Maker = std::function<int(array_ref**)>;

void noop(int, ryArray**, int, const ryArray**) {}

const size_t kFour[1] = {4};
const size_t kIdx3[3] = {1, 2, 3};
const size_t kCol2[1] = {2};
const double kVals3[3] = {1.5, 2.5, 3.5};
const ryLogical kTrue3[3] = {1, 1, 1};
const char* kTwoNames[2] = {"a", "b"};

// Every entry point, each with arguments that succeed.
std::vector<std::pair<const char*, Maker>> everyEntry() {
  return {
      {"zanGetEmptyArray", [](array_ref** o) { return zanGetEmptyArray(o, ryDOUBLE_CLASS); }},
      {"zanGetMatrix", [](array_ref** o) { return zanGetMatrix(o, 2, 3, ryDOUBLE_CLASS, 0); }},
      {"zanGetArray", [](array_ref** o) { return zanGetArray(o, 1, kFour, ryCELL_CLASS, 0); }},
      {"zanGetNumericMatrix", [](array_ref** o) { return zanGetNumericMatrix(o, 2, 2, ryINT8_CLASS, 0); }},
      {"zanGetNumericArray", [](array_ref** o) { return zanGetNumericArray(o, 1, kFour, ryUINT32_CLASS, 1); }},
      {"zanGetScalarDouble", [](array_ref** o) { return zanGetScalarDouble(o, 1, 2, 1); }},
      {"zanGetScalarSingle", [](array_ref** o) { return zanGetScalarSingle(o, 1, 2, 0); }},
      {"zanGetScalarInt8", [](array_ref** o) { return zanGetScalarInt8(o, -1, 2, 0); }},
      {"zanGetScalarUint8", [](array_ref** o) { return zanGetScalarUint8(o, 1, 2, 0); }},
      {"zanGetScalarInt16", [](array_ref** o) { return zanGetScalarInt16(o, 1, 2, 0); }},
      {"zanGetScalarUint16", [](array_ref** o) { return zanGetScalarUint16(o, 1, 2, 0); }},
      {"zanGetScalarInt32", [](array_ref** o) { return zanGetScalarInt32(o, 1, 2, 0); }},
      {"zanGetScalarUint32", [](array_ref** o) { return zanGetScalarUint32(o, 1, 2, 0); }},
      {"zanGetScalarInt64", [](array_ref** o) { return zanGetScalarInt64(o, 1, 2, 0); }},
      {"zanGetScalarUint64", [](array_ref** o) { return zanGetScalarUint64(o, 1, 2, 1); }},
      {"zanGetCharMatrix", [](array_ref** o) { return zanGetCharMatrix(o, 2, 2); }},
      {"zanGetCharArray", [](array_ref** o) { return zanGetCharArray(o, 1, kFour); }},
      {"zanGetScalarChar", [](array_ref** o) { return zanGetScalarChar(o, u'x'); }},
      {"zanGetString", [](array_ref** o) { return zanGetString(o, "text"); }},
      {"zanGetCharMatrixFromStrings", [](array_ref** o) { return zanGetCharMatrixFromStrings(o, 2, kTwoNames); }},
      {"zanGetLogicalMatrix", [](array_ref** o) { return zanGetLogicalMatrix(o, 2, 2); }},
      {"zanGetLogicalArray", [](array_ref** o) { return zanGetLogicalArray(o, 1, kFour); }},
      {"zanGetScalarLogical", [](array_ref** o) { return zanGetScalarLogical(o, 1); }},
      {"zanGetCellMatrix", [](array_ref** o) { return zanGetCellMatrix(o, 2, 2); }},
      {"zanGetCellArray", [](array_ref** o) { return zanGetCellArray(o, 1, kFour); }},
      {"zanGetStructMatrix", [](array_ref** o) { return zanGetStructMatrix(o, 1, 2, 2, kTwoNames); }},
      {"zanGetStructArray", [](array_ref** o) { return zanGetStructArray(o, 1, kFour, 2, kTwoNames); }},
      {"zanGetLogicalSparse",
       [](array_ref** o) { return zanGetLogicalSparse(o, 3, kIdx3, 3, kIdx3, 3, kTrue3, 3, 3, 3); }},
      {"zanGetLogicalSparseInferRowsCols",
       [](array_ref** o) { return zanGetLogicalSparseInferRowsCols(o, 3, kIdx3, 1, kCol2, 3, kTrue3, 3); }},
      {"zanGetNumericSparse",
       [](array_ref** o) {
         return zanGetNumericSparse(o, 3, kIdx3, 3, kIdx3, 3, kVals3, nullptr, 3, 3, 3, ryDOUBLE_CLASS, 0);
       }},
      {"zanGetNumericSparseInferRowsCols",
       [](array_ref** o) {
         return zanGetNumericSparseInferRowsCols(o, 3, kIdx3, 3, kIdx3, 3, kVals3, kVals3, 3, ryDOUBLE_CLASS, 1);
       }},
      {"zanDeserializeArray",
       [](array_ref** o) {
         array_ref* bytes = nullptr;
         zanGetScalarDouble(&bytes, 4, 0, 0);
         Handle scalar(bytes);
         Handle serial(array_ref_serialize(scalar.get()));
         array_ref* s = serial.get();
         return zanDeserializeArray(o, &s);
       }},
  };
}

TEST_F(Creation, EveryEntryMakesAnArrayAndRefusesANullOutput) {
  for (auto& [name, make] : everyEntry()) {
    SCOPED_TRACE(name);
    array_ref* out = nullptr;
    ASSERT_EQ(make(&out), 0) << takeLastError();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(takeLastError(), "<none>");
    Handle made(out);
    EXPECT_EQ(make(nullptr), -1);
    EXPECT_EQ(takeLastError(), "Invalid input");
  }
}

TEST_F(Creation, EveryEntryReportsANativeArrayThatCannotBeMade) {
  for (auto& [name, make] : everyEntry()) {
    if (std::string(name) == "zanDeserializeArray") continue;  // its own table below
    SCOPED_TRACE(name);
    auto* sentinel = reinterpret_cast<array_ref*>(0x1);
    array_ref* out = sentinel;
    long headers = ryLiveHeaderCount();
    ryFailNextCreation();
    EXPECT_EQ(make(&out), -1);
    EXPECT_EQ(out, sentinel);
    // Sparse construction reports a missing array with a bare standard
    // exception of its own.
    bool sparse = std::string(name).find("Sparse") != std::string::npos;
    EXPECT_EQ(takeLastError(), sparse ? "std::exception" : "Memory allocation error");
    EXPECT_EQ(ryLiveHeaderCount(), headers);
  }
}

struct Shape {
  ryClassID id;
  std::vector<std::uint64_t> dims;
  bool complex;
  int fields;
};

void expectShape(const Maker& make, const Shape& s) {
  array_ref* out = nullptr;
  ASSERT_EQ(make(&out), 0) << takeLastError();
  Handle h(out);
  EXPECT_EQ(array_ref_classID(h.get()), s.id);
  EXPECT_EQ(dimsOf(h.get()), s.dims);
  EXPECT_EQ(array_ref_is_complex(h.get()), s.complex);
  EXPECT_EQ(array_ref_number_of_fields(h.get()), s.fields);
}

TEST_F(Creation, TheClassSwitchAndTheDimensionRule) {
  struct Row {
    const char* name;
    Maker make;
    Shape shape;
  } rows[] = {
      {"matrix double complex", [](array_ref** o) { return zanGetMatrix(o, 2, 3, 6, 1); }, {6, {2, 3}, true, 0}},
      {"matrix logical ignores complexity", [](array_ref** o) { return zanGetMatrix(o, 2, 3, 3, 1); }, {3, {2, 3}, false, 0}},
      {"matrix struct", [](array_ref** o) { return zanGetMatrix(o, 2, 3, 2, 0); }, {2, {2, 3}, false, 0}},
      {"matrix class 16", [](array_ref** o) { return zanGetMatrix(o, 2, 3, 16, 0); }, {16, {0, 0}, false, 0}},
      {"matrix char", [](array_ref** o) { return zanGetMatrix(o, 1, 2, 4, 0); }, {4, {1, 2}, false, 0}},
      {"array cell one dimension", [](array_ref** o) { return zanGetArray(o, 1, kFour, 1, 0); }, {1, {1, 4}, false, 0}},
      {"array cell no dimensions", [](array_ref** o) { return zanGetArray(o, 0, kFour, 1, 0); }, {1, {0, 0}, false, 0}},
      {"array uint16 null list", [](array_ref** o) { return zanGetArray(o, 3, nullptr, 11, 1); }, {11, {0, 0}, true, 0}},
      {"array class 0", [](array_ref** o) { return zanGetArray(o, 1, kFour, 0, 0); }, {0, {0, 0}, false, 0}},
      {"empty struct", [](array_ref** o) { return zanGetEmptyArray(o, 2); }, {2, {0, 0}, false, 0}},
      {"empty class 5", [](array_ref** o) { return zanGetEmptyArray(o, 5); }, {5, {0, 0}, false, 0}},
      {"struct names null", [](array_ref** o) { return zanGetStructMatrix(o, 2, 3, 2, nullptr); }, {2, {2, 3}, false, 0}},
      {"struct count -1", [](array_ref** o) { return zanGetStructMatrix(o, 2, 3, -1, kTwoNames); }, {2, {2, 3}, false, 0}},
      {"struct two fields", [](array_ref** o) { return zanGetStructArray(o, 1, kFour, 2, kTwoNames); }, {2, {1, 4}, false, 2}},
      {"struct no dimensions", [](array_ref** o) { return zanGetStructArray(o, 0, nullptr, 2, kTwoNames); }, {2, {0, 0}, false, 0}},
      {"numeric array", [](array_ref** o) { return zanGetNumericArray(o, 1, kFour, 12, 0); }, {12, {1, 4}, false, 0}},
      {"char matrix from strings", [](array_ref** o) { return zanGetCharMatrixFromStrings(o, 2, kTwoNames); }, {4, {2, 1}, false, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    expectShape(r.make, r.shape);
  }
}

TEST_F(Creation, ScalarsHoldTheirValues) {
  array_ref* out = nullptr;
  ASSERT_EQ(zanGetScalarDouble(&out, 1.0, 2.0, 0), 0);
  Handle real(out);
  EXPECT_FALSE(array_ref_is_complex(real.get()));
  EXPECT_EQ(ryGetPr(nativeOf(real.get()))[0], 1.0);
  ASSERT_EQ(zanGetScalarDouble(&out, 1.0, 2.0, 7), 0);
  Handle complex(out);
  EXPECT_TRUE(array_ref_is_complex(complex.get()));
  EXPECT_EQ(ryGetPi(nativeOf(complex.get()))[0], 2.0);
  ASSERT_EQ(zanGetScalarUint16(&out, 65535, 0, 0), 0);
  Handle u16(out);
  EXPECT_EQ(array_ref_classID(u16.get()), ryUINT16_CLASS);
  EXPECT_EQ(static_cast<ryUint16*>(ryGetData(nativeOf(u16.get())))[0], 65535);
  ASSERT_EQ(zanGetScalarInt8(&out, -7, 0, 0), 0);
  Handle i8(out);
  EXPECT_EQ(static_cast<ryInt8*>(ryGetData(nativeOf(i8.get())))[0], -7);
  ASSERT_EQ(zanGetScalarChar(&out, u'Z'), 0);
  Handle ch(out);
  EXPECT_EQ(ryGetChars(nativeOf(ch.get()))[0], u'Z');
  ASSERT_EQ(zanGetScalarLogical(&out, 1), 0);
  Handle lg(out);
  EXPECT_EQ(ryGetLogicals(nativeOf(lg.get()))[0], 1);
  ASSERT_EQ(zanGetString(&out, nullptr), 0);
  Handle nullText(out);
  ASSERT_EQ(zanGetString(&out, ""), 0);
  Handle emptyText(out);
  EXPECT_TRUE(array_ref_equals(nullText.get(), emptyText.get()));
}

TEST_F(Creation, RefusalsKeepTheOutputAndSayWhy) {
  struct Row {
    const char* name;
    Maker make;
    std::string error;
  } rows[] = {
      {"2^40 x 2^40", [](array_ref** o) { return zanGetMatrix(o, size_t{1} << 40, size_t{1} << 40, 6, 0); },
       "Memory allocation error"},
      {"numeric matrix of cells", [](array_ref** o) { return zanGetNumericMatrix(o, 2, 2, 1, 0); },
       "Memory allocation error"},
      {"sparse of logical class", [](array_ref** o) {
         return zanGetNumericSparse(o, 3, kIdx3, 3, kIdx3, 3, kVals3, nullptr, 3, 3, 3, 3, 0);
       }, "Sparse not support for type: logical"},
      {"inferred sparse of single class", [](array_ref** o) {
         return zanGetNumericSparseInferRowsCols(o, 3, kIdx3, 3, kIdx3, 3, kVals3, nullptr, 3, 7, 0);
       }, "Sparse not support for type: single"},
      {"sparse without entries, nothing made", [](array_ref** o) {
         ryFailNextCreation();
         return zanGetNumericSparse(o, 0, nullptr, 0, nullptr, 0, nullptr, nullptr, 2, 2, 1, 6, 0);
       }, "Memory allocation error"},
      {"strings null list", [](array_ref** o) { return zanGetCharMatrixFromStrings(o, 2, nullptr); },
       "Invalid input"},
      {"deserialize null address", [](array_ref** o) { return zanDeserializeArray(o, nullptr); }, "Invalid input"},
      {"deserialize null stored", [](array_ref** o) {
         array_ref* none = nullptr;
         return zanDeserializeArray(o, &none);
       }, "Invalid input"},
      {"deserialize a double", [](array_ref** o) {
         array_ref* d = nullptr;
         zanGetScalarDouble(&d, 1, 0, 0);
         Handle h(d);
         return zanDeserializeArray(o, &d);
       }, TypeMismatchException(ryUINT8_CLASS, ryDOUBLE_CLASS).what()},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* sentinel = reinterpret_cast<array_ref*>(0x1);
    array_ref* out = sentinel;
    EXPECT_EQ(r.make(&out), -1);
    EXPECT_EQ(out, sentinel);
    EXPECT_EQ(takeLastError(), r.error);
  }
  const char* withNull[3] = {"ab", nullptr, "c"};
  array_ref* out = nullptr;
  ASSERT_EQ(zanGetCharMatrixFromStrings(&out, 3, withNull), 0);
  Handle rows3(out);
  EXPECT_EQ(dimsOf(rows3.get()), (std::vector<std::uint64_t>{3, 2}));
}

Handle uint8Row(const std::vector<std::uint8_t>& bytes, size_t rows, size_t cols) {
  array_ref* out = nullptr;
  EXPECT_EQ(zanGetNumericMatrix(&out, rows, cols, ryUINT8_CLASS, 0), 0);
  if (!bytes.empty()) {
    EXPECT_EQ(array_ref_set_numeric_ryUint8(out, bytes.data(), bytes.size()), 0);
  }
  return Handle(out);
}

TEST_F(Creation, DeserializeReadsOnlyTheBytesHeld) {
  array_ref* source = nullptr;
  ASSERT_EQ(zanGetMatrix(&source, 2, 3, ryDOUBLE_CLASS, 1), 0);
  Handle original(source);
  Handle bytes(array_factory::serialize_array(original.get()));
  ASSERT_TRUE(bytes);
  array_ref* stored = bytes.get();
  array_ref* out = nullptr;
  ASSERT_EQ(zanDeserializeArray(&out, &stored), 0);
  Handle back(out);
  EXPECT_TRUE(array_ref_equals(back.get(), original.get()));

  std::vector<std::uint8_t> all(array_ref_number_of_elements(bytes.get()));
  array_ref_get_numeric_ryUint8(bytes.get(), all.data(), all.size());
  struct Row {
    const char* name;
    Handle bytes;
    const char* error;  // null: the empty class-0 array
  } rows[] = {
      {"no bytes", uint8Row({}, 0, 0), nullptr},
      {"0 x N", uint8Row({}, 0, 64), nullptr},
      {"N x 1: one byte", uint8Row(all, all.size(), 1), "Invalid argument"},
      {"corrupt", uint8Row(std::vector<std::uint8_t>(all.size(), 0x5A), 1, all.size()), "Invalid argument"},
      {"cut short", uint8Row(std::vector<std::uint8_t>(all.begin(), all.end() - 1), 1, all.size() - 1),
       "Invalid argument"},
  };
  for (Row& r : rows) {
    SCOPED_TRACE(r.name);
    array_ref* in = r.bytes.get();
    array_ref* result = nullptr;
    int rc = zanDeserializeArray(&result, &in);
    Handle got(result);
    if (r.error) {
      EXPECT_EQ(rc, -1);
      EXPECT_EQ(takeLastError(), r.error);
    } else {
      ASSERT_EQ(rc, 0) << takeLastError();
      EXPECT_EQ(array_ref_classID(got.get()), 0);
      EXPECT_TRUE(array_ref_is_empty(got.get()));
    }
  }
}

TEST_F(Creation, WrapChoosesByClassAndRefusesWhatNoFactoryServes) {
  NativeArray arrays[] = {
      NativeArray(ryCreateDoubleScalar(1)), NativeArray(ryCreateLogicalScalar(1)),
      NativeArray(ryCreateString("c")), NativeArray(ryCreateCellMatrix_730(1, 1)),
      structArray(1, 1, {"f"}), NativeArray(zanCreateSimpleFunctionHandle(noop)),
      NativeArray(ryCreateTaggedTestArray(ryOPAQUE_CLASS, 25)),
  };
  for (NativeArray& a : arrays) {
    ryClassID id = ryGetClassID(a.get());
    Handle h(array_factory::wrap_native_array(a.release()));
    ASSERT_TRUE(h);
    EXPECT_EQ(array_ref_classID(h.get()), id);
  }
  Handle none(array_factory::wrap_native_array(nullptr));
  EXPECT_EQ(array_ref_classID(none.get()), 0);
  EXPECT_TRUE(array_ref_is_empty(none.get()));
  for (int tag : {19, 40}) {
    NativeArray odd(ryCreateTaggedTestArray(tag, 25));
    EXPECT_EQ(array_factory::wrap_native_array(odd.get()), nullptr);
    EXPECT_EQ(ryGetClassID(odd.get()), 25);  // still the caller's
  }
}

TEST_F(Creation, SparseArraysReadBack) {
  array_ref* out = nullptr;
  const size_t rows[3] = {3, 1, 2}, cols[3] = {1, 2, 2};
  const double values[3] = {30, 10, 20};
  ASSERT_EQ(zanGetNumericSparse(&out, 3, rows, 3, cols, 3, values, nullptr, 3, 2, 4, 6, 0), 0);
  Handle s(out);
  EXPECT_TRUE(array_ref_is_sparse(s.get()));
  EXPECT_EQ(array_ref_maximum_nonzeros(s.get()), 4u);
  Handle r(array_ref_row_index(s.get())), c(array_ref_column_index(s.get()));
  EXPECT_EQ(valuesOf<ryUint64>(r.get(), array_ref_get_numeric_ryUint64), (std::vector<ryUint64>{3, 1, 2}));
  EXPECT_EQ(valuesOf<ryUint64>(c.get(), array_ref_get_numeric_ryUint64), (std::vector<ryUint64>{1, 2, 2}));
  EXPECT_EQ(valuesOf<ryDouble>(s.get(), array_ref_get_numeric_ryDouble), (std::vector<ryDouble>{30, 10, 20}));
  EXPECT_EQ(valuesOf<ryInt8>(s.get(), array_ref_get_numeric_ryInt8), (std::vector<ryInt8>{30, 10, 20}));

  // A single column index serves every entry, for logical and double alike.
  ASSERT_EQ(zanGetLogicalSparseInferRowsCols(&out, 3, kIdx3, 1, kCol2, 3, kTrue3, 3), 0);
  Handle logical(out);
  ASSERT_EQ(zanGetNumericSparseInferRowsCols(&out, 3, kIdx3, 1, kCol2, 3, kVals3, nullptr, 3, 6, 0), 0);
  Handle numeric(out);
  for (array_ref* h : {logical.get(), numeric.get()}) {
    EXPECT_EQ(dimsOf(h), (std::vector<std::uint64_t>{3, 2}));
    Handle cc(array_ref_column_index(h));
    EXPECT_EQ(valuesOf<ryUint64>(cc.get(), array_ref_get_numeric_ryUint64), (std::vector<ryUint64>{2, 2, 2}));
  }
  EXPECT_EQ(valuesOf<ryLogical>(logical.get(), array_ref_get_logical), (std::vector<ryLogical>{1, 1, 1}));
}

}  // namespace
