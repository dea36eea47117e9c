#include "array/array_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "array/array_reference.h"
#include "array_test_support.h"

namespace {

class PartView : public NativeArrayTest {};

// A handle over a 2 x 2 double array 1..4, imaginary -1..-4 when complex;
// sparse: a 3 x 2 array storing (3,1) = 7 - 7i and (1,2) = 8 - 8i.
Handle source(bool sparse, bool complex) {
  if (!sparse) return Handle(ArrayRef::adopt(zan::NativeArrayPtr(doubleMatrix(2, 2, complex).release())));
  ryArray* a = ryCreateSparse_730(3, 2, 2, complex ? ryCOMPLEX : ryREAL);
  size_t* jc = ryGetJc_730(a);
  jc[0] = 0, jc[1] = 1, jc[2] = 2;
  ryGetIr_730(a)[0] = 2, ryGetIr_730(a)[1] = 0;
  ryGetPr(a)[0] = 7, ryGetPr(a)[1] = 8;
  if (complex) ryGetPi(a)[0] = -7, ryGetPi(a)[1] = -8;
  return Handle(ArrayRef::adopt(zan::NativeArrayPtr(a)));
}

std::vector<double> doubles(array_ref* h, size_t n) {
  std::vector<double> v(n);
  EXPECT_EQ(array_ref_get_numeric_ryDouble(h, v.data(), n), 0) << takeLastError();
  return v;
}

int refsOf(array_ref* h) {
  ref_count_obj_addref(h);
  return ref_count_obj_release(h);
}

TEST_F(PartView, PartsOfFullAndSparseSources) {
  struct Case {
    const char* name;
    bool sparse, complex;
    int pick;  // 0 real, 1 imag, 2 real of imag, 3 real of real
    bool ok;
    std::vector<double> values;
    int owned;
  } cases[] = {
      {"real of real full", false, false, 0, true, {1, 2, 3, 4}, 0},
      {"imag of real full", false, false, 1, false, {}, 0},
      {"real of complex full", false, true, 0, true, {1, 2, 3, 4}, 1},
      {"imag of complex full", false, true, 1, true, {-1, -2, -3, -4}, 1},
      {"real of an imaginary view", false, true, 2, true, {-1, -2, -3, -4}, 1},
      {"real of a real view", false, true, 3, true, {1, 2, 3, 4}, 1},
      {"real of real sparse", true, false, 0, true, {7, 8}, 0},
      {"real of complex sparse", true, true, 0, true, {7, 8}, 1},
      {"imag of complex sparse", true, true, 1, true, {-7, -8}, 1},
  };
  for (const Case& c : cases) {
    Handle src = source(c.sparse, c.complex);
    const int before = refsOf(src.get());
    Handle view(c.pick == 1 || c.pick == 2 ? array_ref_imag(src.get()) : array_ref_real(src.get()));
    if (!c.ok) {
      EXPECT_EQ(view, nullptr) << c.name;
      EXPECT_EQ(takeLastError(), "Cannot access the imaginary part of a pure-real array") << c.name;
      continue;
    }
    ASSERT_NE(view, nullptr) << c.name;
    if (c.pick >= 2) view.reset(array_ref_real(view.get()));
    ASSERT_NE(view, nullptr) << c.name;
    EXPECT_EQ(refsOf(src.get()), before + 1) << c.name;
    EXPECT_EQ(doubles(view.get(), c.values.size()), c.values) << c.name;
    EXPECT_EQ(array_ref_is_complex(view.get()), c.complex) << c.name;
    EXPECT_EQ(array_ref_is_sparse(view.get()), c.sparse) << c.name;
    EXPECT_EQ(array_ref_number_of_fields(view.get()), 0) << c.name;

    ryArray* native = nullptr;
    int owned = -1;
    static_cast<ArrayData*>(view.get())->get_native_array(&native, &owned);
    EXPECT_EQ(owned, c.owned) << c.name;
    EXPECT_FALSE(ryIsComplex(native)) << c.name;
    EXPECT_EQ(ryIsSparse(native), c.sparse) << c.name;
    if (owned) ryDestroyArray(native);

    // Equal to its own deep copy, which holds the one part.
    Handle copy(array_ref_deep_copy(view.get()));
    ASSERT_NE(copy, nullptr) << c.name;
    EXPECT_FALSE(array_ref_is_complex(copy.get())) << c.name;
    EXPECT_TRUE(array_ref_equals(view.get(), copy.get())) << c.name;
    EXPECT_EQ(array_ref_hash_code(view.get()), array_ref_hash_code(copy.get())) << c.name;

    // Writes go to the source's part in place.
    std::vector<double> doubled;
    for (double v : c.values) doubled.push_back(2 * v);
    ASSERT_EQ(array_ref_set_numeric_ryDouble(view.get(), doubled.data(), doubled.size()), 0) << c.name;
    Handle again(c.pick == 1 || c.pick == 2 ? array_ref_imag(src.get()) : array_ref_real(src.get()));
    EXPECT_EQ(doubles(again.get(), doubled.size()), doubled) << c.name;
    again.reset();

    // A shared copy holds one more reference on the source.
    Handle shared(array_ref_shared_copy(view.get()));
    ASSERT_NE(shared, nullptr) << c.name;
    EXPECT_EQ(refsOf(src.get()), before + 2) << c.name;
    shared.reset();
    view.reset();
    EXPECT_EQ(refsOf(src.get()), before) << c.name;
  }
}

TEST_F(PartView, RefusalsOfAView) {
  Handle src = source(false, true);
  Handle view(array_ref_real(src.get()));
  Handle value(array_ref_deep_copy(src.get()));
  EXPECT_EQ(array_ref_imag(view.get()), nullptr);
  EXPECT_EQ(takeLastError(), "Cannot access the imaginary part of a pure-real array");
  EXPECT_EQ(array_ref_set(view.get(), value.get()), -1);
  EXPECT_EQ(takeLastError(), "Array conversion error");
  EXPECT_EQ(array_ref_make_complex(view.get()), -1);
  EXPECT_EQ(takeLastError(), "Cannot access the imaginary part of a pure-real array");
  EXPECT_EQ(array_ref_get_field_name(view.get(), 0), nullptr);
  EXPECT_EQ(takeLastError(), "Field name indexing not supported for this type");
  EXPECT_FALSE(array_ref_equals(view.get(), nullptr));
  HostHandle host;
  EXPECT_FALSE(array_ref_equals(view.get(), &host));
  EXPECT_EQ(takeLastError(), "Invalid argument");

  NativeArray cell(ryCreateCellMatrix_730(1, 1));
  Handle cells(ArrayRef::adopt(zan::NativeArrayPtr(cell.release())));
  EXPECT_EQ(array_ref_real(cells.get()), nullptr);
  EXPECT_EQ(takeLastError(), "Cannot convert type: cell to type: numeric");
}

TEST_F(PartView, ADetachedViewAnswersNullPointer) {
  Handle src = source(false, false);
  array_ref* view = array_ref_real(src.get());
  array_ref_detach(view);
  ref_count_obj_release(src.get());  // the view's reference, not given back by detach
  double d = 0;
  EXPECT_EQ(array_ref_get_numeric_ryDouble(view, &d, 1), -1);
  EXPECT_EQ(takeLastError(), "Null Pointer");
  EXPECT_EQ(array_ref_number_of_elements(view), static_cast<size_t>(-1));
  EXPECT_EQ(takeLastError(), "Null Pointer");
  EXPECT_EQ(array_ref_deep_copy(view), nullptr);
  EXPECT_EQ(takeLastError(), "Null Pointer");
  EXPECT_EQ(ref_count_obj_release(view), 0);
}

// A source whose array is replaced under its views: reads and writes stay
// within the new data or fail with a text.
TEST_F(PartView, ASourceReplacedUnderTheView) {
  Handle src = source(false, true);
  Handle im(array_ref_imag(src.get()));
  Handle re(array_ref_real(src.get()));
  Handle smaller(ArrayRef::adopt(zan::NativeArrayPtr(ryCreateDoubleScalar(9))));
  ASSERT_EQ(array_ref_set(src.get(), smaller.get()), 0);

  double four[4] = {0, 0, 0, 0};
  EXPECT_EQ(array_ref_get_numeric_ryDouble(re.get(), four, 4), -1);
  EXPECT_EQ(takeLastError(), "Index out of bounds");
  EXPECT_EQ(doubles(re.get(), 1), std::vector<double>{9});
  EXPECT_EQ(array_ref_get_numeric_ryDouble(im.get(), four, 1), -1);
  EXPECT_EQ(takeLastError(), "Cannot access the imaginary part of a pure-real array");
  EXPECT_EQ(array_ref_set_numeric_ryDouble(im.get(), four, 1), -1);
  EXPECT_EQ(takeLastError(), "Cannot access the imaginary part of a pure-real array");
  EXPECT_EQ(array_ref_deep_copy(im.get()), nullptr);
  EXPECT_EQ(takeLastError(), "Cannot access the imaginary part of a pure-real array");
}

}  // namespace
