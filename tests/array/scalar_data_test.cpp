#include "array/scalar_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "array/array_reference.h"
#include "array_test_support.h"
#include "ry/cells.h"
#include "zanqob/native_array_exchange.h"

namespace {

class Element : public NativeArrayTest {};

Handle over(NativeArray a) { return Handle(ArrayRef::adopt(zan::NativeArrayPtr(a.release()))); }

array_ref* elementAt(array_ref* h, std::vector<size_t> s) { return array_ref_get_int(h, s.size(), s.data()); }

double realOf(array_ref* h) {
  double d = -100;
  EXPECT_EQ(array_ref_get_numeric_ryDouble(h, &d, 1), 0) << takeLastError();
  return d;
}

TEST_F(Element, SubscriptsOfAnElement) {
  Handle src = over(doubleMatrix(2, 3));
  Handle e(elementAt(src.get(), {2, 2}));
  ASSERT_NE(e, nullptr) << takeLastError();
  EXPECT_EQ(realOf(e.get()), 4);
  EXPECT_EQ(array_ref_number_of_elements(e.get()), 1u);
  EXPECT_EQ(array_ref_number_of_dimensions(e.get()), 2u);
  struct Case {
    std::vector<size_t> at;
    const char* error;  // null: the same element again
  } cases[] = {
      {{1}, nullptr},
      {{1, 1}, nullptr},
      {{2}, nullptr},
      {{1, 2}, nullptr},
      {{1, 1, 1}, "Incompatible number of dimensions"},
      {{}, "Invalid input"},
  };
  for (const Case& c : cases) {
    Handle again(elementAt(e.get(), c.at));
    std::string text = takeLastError();
    if (!c.error && (c.at == std::vector<size_t>{1} || c.at == std::vector<size_t>{1, 1})) {
      ASSERT_NE(again, nullptr) << text;
      EXPECT_EQ(realOf(again.get()), 4);
      continue;
    }
    EXPECT_EQ(again, nullptr);
    if (c.error) {
      EXPECT_EQ(text, c.error);
    } else {
      EXPECT_NE(text, "<none>");
    }
  }
  double two[2];
  EXPECT_EQ(array_ref_get_numeric_ryDouble(e.get(), two, 2), -1);
  EXPECT_EQ(takeLastError(), "Index out of bounds");
}

TEST_F(Element, SetOnEachPart) {
  NativeArray cplx(ryCreateDoubleScalar(0));
  struct Case {
    const char* name;
    bool complexTarget;
    int part;  // 0 whole, 1 real, 2 imag
    std::function<NativeArray()> value;
    const char* error;
    double re, im;
  } cases[] = {
      {"real double into real", false, 0, [] { return NativeArray(ryCreateDoubleScalar(5)); }, nullptr, 5, 0},
      {"complex double into real", false, 0, [] { return doubleMatrix(1, 1, true); },
       "Cannot access the imaginary part of a pure-real array", 3, 0},
      {"real double into complex", true, 0, [] { return NativeArray(ryCreateDoubleScalar(5)); }, nullptr, 5, 0},
      {"complex double into complex", true, 0, [] { return doubleMatrix(1, 1, true); }, nullptr, 1, -1},
      {"int8 into the imaginary part", true, 2,
       [] {
         NativeArray a(ryCreateNumericMatrix_730(1, 1, ryINT8_CLASS, ryREAL));
         *static_cast<ryInt8*>(ryGetData(a.get())) = -7;
         return a;
       },
       nullptr, 3, -7},
      {"logical into the real part", true, 1, [] { return NativeArray(ryCreateLogicalScalar(1)); }, nullptr, 1, -3},
      {"cell", false, 0, [] { return NativeArray(ryCreateCellMatrix_730(1, 1)); },
       "Attempt to access: double with pointer type: cell", 3, 0},
      {"empty", false, 0, [] { return NativeArray(ryCreateDoubleMatrix(0, 0, ryREAL)); }, "Index out of bounds", 3, 0},
  };
  for (const Case& c : cases) {
    Handle src = over(doubleMatrix(2, 2, c.complexTarget));
    Handle e(elementAt(src.get(), {1, 2}));
    ASSERT_NE(e, nullptr) << c.name;
    if (c.part) e.reset(c.part == 1 ? array_ref_real(e.get()) : array_ref_imag(e.get()));
    ASSERT_NE(e, nullptr) << c.name << takeLastError();
    Handle value = over(c.value());
    int rc = array_ref_set(e.get(), value.get());
    if (c.error) {
      EXPECT_EQ(rc, -1) << c.name;
      EXPECT_EQ(takeLastError(), c.error) << c.name;
    } else {
      EXPECT_EQ(rc, 0) << c.name << takeLastError();
    }
    ryArray* native = static_cast<ArrayRef*>(src.get())->native_array();
    EXPECT_EQ(ryGetPr(native)[2], c.re) << c.name;
    if (c.complexTarget) {
      EXPECT_EQ(ryGetPi(native)[2], c.im) << c.name;
    }
  }
  Handle src = over(doubleMatrix(2, 2));
  Handle e(elementAt(src.get(), {1, 1}));
  EXPECT_EQ(array_ref_set(e.get(), nullptr), -1);
  EXPECT_EQ(takeLastError(), "Null Pointer");
  EXPECT_EQ(array_ref_imag(e.get()), nullptr);
  EXPECT_EQ(takeLastError(), "Cannot access the imaginary part of a pure-real array");
}

// An element whose source was given a smaller or real array.
TEST_F(Element, ASourceReplacedUnderTheElement) {
  Handle src = over(doubleMatrix(10, 10, true));
  Handle last(elementAt(src.get(), {10, 10}));
  Handle whole(elementAt(src.get(), {2, 1}));
  Handle im(array_ref_imag(whole.get()));
  Handle scalar = over(NativeArray(ryCreateDoubleScalar(9)));
  ASSERT_EQ(array_ref_set(src.get(), scalar.get()), 0);
  double d = 0;
  EXPECT_EQ(array_ref_get_numeric_ryDouble(last.get(), &d, 1), -1);
  EXPECT_EQ(takeLastError(), "Attempt to access element at index 100  in array of size 1");
  EXPECT_EQ(array_ref_set_numeric_ryDouble(last.get(), &d, 1), -1);
  takeLastError();
  EXPECT_EQ(array_ref_deep_copy(last.get()), nullptr);
  takeLastError();
  EXPECT_EQ(array_ref_get_numeric_ryDouble(im.get(), &d, 1), -1);
  takeLastError();
  ryArray* native = static_cast<ArrayRef*>(src.get())->native_array();
  EXPECT_EQ(*ryGetPr(native), 9);
}

TEST_F(Element, AnElementWhoseSourceBecameACellArrayRefusesEveryWrite) {
  Handle src = over(doubleMatrix(2, 2));
  Handle element(elementAt(src.get(), {1, 1}));
  Handle cells = over(NativeArray(ryCreateCellMatrix_730(2, 2)));
  ASSERT_EQ(array_ref_set(src.get(), cells.get()), 0);
  Handle five = over(NativeArray(ryCreateDoubleScalar(5)));
  EXPECT_EQ(array_ref_set(element.get(), five.get()), -1);
  EXPECT_EQ(takeLastError(), "Attempt to access: cell with pointer type: double");
  ryArray* native = static_cast<ArrayRef*>(src.get())->native_array();
  EXPECT_EQ(ryGetClassID(native), ryCELL_CLASS);
  EXPECT_EQ(ryGetCell_730(native, 0), nullptr);
}

TEST_F(Element, VariadicSubscriptsReachTheElement) {
  size_t dims[5] = {2, 3, 1, 1, 2};
  Handle src = over(NativeArray(ryCreateNumericArray_730(5, dims, ryDOUBLE_CLASS, ryREAL)));
  ryArray* native = static_cast<ArrayRef*>(src.get())->native_array();
  for (size_t i = 0; i < 12; ++i) ryGetPr(native)[i] = static_cast<double>(i + 1);
  Handle five(gathered(src.get(), 5, size_t{2}, size_t{3}, size_t{1}, size_t{1}, size_t{2}));
  ASSERT_NE(five, nullptr) << takeLastError();
  EXPECT_EQ(realOf(five.get()), 12);
  Handle one(gathered(src.get(), 1, size_t{4}));
  ASSERT_NE(one, nullptr) << takeLastError();
  EXPECT_EQ(realOf(one.get()), 4);
  EXPECT_EQ(gathered(src.get(), 4, size_t{1}, size_t{1}, size_t{1}, size_t{1}), nullptr);
  EXPECT_EQ(takeLastError(), "Incompatible number of dimensions");
  EXPECT_EQ(gathered(src.get(), 0), nullptr);
  EXPECT_NE(takeLastError(), "<none>");
}

TEST_F(Element, DenseElementsAcrossTheBoundary) {
  NativeArray a = doubleMatrix(2, 2);  // [1 3; 2 4]
  const size_t at21[2] = {2, 1}, at31[2] = {3, 1}, at12[2] = {1, 2}, at22[2] = {2, 2};
  ryArray* out = nullptr;
  ASSERT_EQ(zanRYArrayGet(&out, a.get(), 2, at21), 0) << takeLastError();
  NativeArray got(out);
  EXPECT_EQ(*ryGetPr(got.get()), 2);
  out = nullptr;
  EXPECT_EQ(zanRYArrayGet(&out, a.get(), 2, at31), -1);
  EXPECT_EQ(takeLastError(), "index");
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(zanRYArrayGetImag(&out, a.get(), 2, at21), -1);
  EXPECT_EQ(takeLastError(), "Cannot access the imaginary part of a pure-real array");

  NativeArray five(ryCreateDoubleScalar(5));
  ASSERT_EQ(zanRYArraySet(a.get(), five.get(), 2, at12), 0) << takeLastError();
  EXPECT_EQ(std::vector<double>(ryGetPr(a.get()), ryGetPr(a.get()) + 4), (std::vector<double>{1, 2, 5, 4}));
  EXPECT_EQ(*ryGetPr(five.get()), 5);
  EXPECT_EQ(zanRYArraySetImag(a.get(), five.get(), 2, at12), -1);
  EXPECT_EQ(takeLastError(), "Cannot access the imaginary part of a pure-real array");

  NativeArray yes(ryCreateLogicalScalar(1));
  ASSERT_EQ(zanRYArraySetLogical(a.get(), yes.get(), 2, at22), 0) << takeLastError();
  EXPECT_EQ(ryGetPr(a.get())[3], 1);
  EXPECT_EQ(zanRYArraySetLogical(a.get(), five.get(), 2, at22), -1);
  EXPECT_EQ(takeLastError(), "Illegal argument");
  EXPECT_EQ(ryGetPr(a.get())[3], 1);

  NativeArray c = doubleMatrix(2, 2, true);
  ASSERT_EQ(zanRYArrayGet(&out, c.get(), 2, at21), 0);
  NativeArray whole(out);
  EXPECT_TRUE(ryIsComplex(whole.get()));
  EXPECT_EQ(*ryGetPi(whole.get()), -2);
  ASSERT_EQ(zanRYArrayGetImag(&out, c.get(), 2, at21), 0);
  NativeArray imag(out);
  EXPECT_FALSE(ryIsComplex(imag.get()));
  EXPECT_EQ(*ryGetPr(imag.get()), -2);
}

}  // namespace
