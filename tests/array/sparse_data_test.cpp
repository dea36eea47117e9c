#include "array/sparse_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "array/array_reference.h"
#include "array_test_support.h"
#include "core/pool_probe.h"
#include "sparse/sparse_fixture.h"
#include "zanqob/native_array_exchange.h"

namespace {

class SparseElement : public NativeArrayTest {};

Handle over(NativeArray a) { return Handle(ArrayRef::adopt(zan::NativeArrayPtr(a.release()))); }

ryArray* nativeOf(const Handle& h) { return static_cast<ArrayRef*>(h.get())->native_array(); }

// 3 x 4, stored in this order: (2,1) = 1, (1,2) = 2, (3,2) = 3, (2,4) = 4,
// imaginary parts -1 .. -4 when complex.
NativeArray matrix(bool complex = false, bool logical = false) {
  return makeSparse(3, 4, {{1, 0, 1, -1}, {0, 1, 2, -2}, {2, 1, 3, -3}, {1, 3, 4, -4}}, 6, complex, logical);
}

// An empty list still passes a pointer, so that the count is what is refused.
array_ref* at(array_ref* h, std::vector<size_t> s) {
  const size_t none = 1;
  return array_ref_get_int(h, s.size(), s.empty() ? &none : s.data());
}

// The element's value, or its failure text.
struct Read {
  std::string error;
  double value = 0;
};

Read readOf(array_ref* h) {
  Read r;
  r.value = -100;
  if (array_ref_get_numeric_ryDouble(h, &r.value, 1) != 0) r.error = takeLastError();
  return r;
}

double valueOf(array_ref* h) {
  Read r = readOf(h);
  EXPECT_EQ(r.error, "");
  return r.value;
}

// The stored (real, imaginary) value at a 1-based cell; NaN when absent.
std::pair<double, double> storedAt(const ryArray* a, size_t row, size_t column) {
  Model m = contents(a);
  auto it = m.find({column - 1, row - 1});
  if (it == m.end()) return {NAN, NAN};
  return it->second;
}

size_t storedCount(const ryArray* a) { return contents(a).size(); }

int refsOf(array_ref* h) {
  ref_count_obj_addref(h);
  return ref_count_obj_release(h);
}

TEST_F(SparseElement, ReadsByRowAndColumnOrByStoredPosition) {
  struct Case {
    std::vector<size_t> at;
    bool complex;
    const char* error;
    double re, im;
  } cases[] = {
      {{2, 1}, false, nullptr, 1, 0},
      {{3, 2}, true, nullptr, 3, -3},
      {{2, 3}, false, nullptr, 0, 0},
      {{2, 3}, true, nullptr, 0, 0},
      {{3}, false, nullptr, 3, 0},
      {{4}, true, nullptr, 4, -4},
      {{5}, false, "Attempt to access element at index 5  in array of size 4", 0, 0},
      {{0}, false, "Attempt to access element at index 0  in array of size 4", 0, 0},
      {{4, 1}, false, "Attempt to access element at index [4,1] in array of dimensions [3,4]", 0, 0},
      {{1, 5}, true, "Attempt to access element at index [1,5] in array of dimensions [3,4]", 0, 0},
      {{1, 1, 1}, false, "Incompatible number of dimensions", 0, 0},
      {{}, false, "Incompatible number of dimensions", 0, 0},
  };
  for (const Case& c : cases) {
    std::string name = ::testing::PrintToString(c.at) + (c.complex ? " complex" : " real");
    Handle src = over(matrix(c.complex));
    const Model before = contents(nativeOf(src));
    Handle e(at(src.get(), c.at));
    if (c.error) {
      EXPECT_EQ(e, nullptr) << name;
      EXPECT_EQ(takeLastError(), c.error) << name;
      continue;
    }
    ASSERT_NE(e, nullptr) << name << takeLastError();
    EXPECT_EQ(valueOf(e.get()), c.re) << name;
    EXPECT_FALSE(array_ref_is_sparse(e.get())) << name;
    EXPECT_EQ(array_ref_number_of_elements(e.get()), 1u) << name;
    EXPECT_EQ(array_ref_is_complex(e.get()), c.complex) << name;
    Handle copy(array_ref_deep_copy(e.get()));
    ASSERT_NE(copy, nullptr) << name << takeLastError();
    EXPECT_FALSE(ryIsSparse(nativeOf(copy))) << name;
    EXPECT_EQ(ryIsComplex(nativeOf(copy)), c.complex) << name;
    EXPECT_EQ(*ryGetPr(nativeOf(copy)), c.re) << name;
    if (c.complex) {
      EXPECT_EQ(*ryGetPi(nativeOf(copy)), c.im) << name;
    }
    double two[2];
    EXPECT_EQ(array_ref_get_numeric_ryDouble(e.get(), two, 2), -1) << name;
    EXPECT_EQ(takeLastError(), "Index out of bounds") << name;
    EXPECT_EQ(contents(nativeOf(src)), before) << name << ": a read changed the matrix";
  }
  Handle src = over(matrix());
  EXPECT_EQ(array_ref_get_int(src.get(), 2, nullptr), nullptr);
  EXPECT_EQ(takeLastError(), "Invalid argument");
  Handle byList(gathered(src.get(), 2, size_t{2}, size_t{4}));
  ASSERT_NE(byList, nullptr) << takeLastError();
  EXPECT_EQ(valueOf(byList.get()), 4);
}

TEST_F(SparseElement, WritesGoToTheNamedCellInsertingItWhenAbsent) {
  auto typed = [](double v) {
    return [v](array_ref* e) { return array_ref_set_numeric_ryDouble(e, &v, 1); };
  };
  auto assign = [](std::function<NativeArray()> make) {
    return [make](array_ref* e) {
      Handle value = over(make());
      return array_ref_set(e, value.get());
    };
  };
  auto complexValue = [] {
    NativeArray v(ryCreateDoubleMatrix(1, 1, ryCOMPLEX));
    *ryGetPr(v.get()) = 7, *ryGetPi(v.get()) = -8;
    return v;
  };
  auto int8Value = [] {
    NativeArray v(ryCreateNumericMatrix_730(1, 1, ryINT8_CLASS, ryREAL));
    *static_cast<ryInt8*>(ryGetData(v.get())) = -7;
    return v;
  };
  struct Case {
    const char* name;
    bool complex, logical;
    std::vector<size_t> at;
    bool imagPart;
    std::function<int(array_ref*)> write;
    const char* error;
    size_t row, column;  // the cell that receives the value
    double re, im;       // stored afterwards (NaN: absent)
    size_t stored;
  } cases[] = {
      {"typed write into an absent cell", false, false, {2, 3}, false, typed(5), nullptr, 2, 3, 5, 0, 5},
      {"typed write into a stored cell", false, false, {3, 2}, false, typed(5), nullptr, 3, 2, 5, 0, 4},
      {"one subscript writes the cell of that stored element", false, false, {3}, false, typed(5), nullptr, 3, 2, 5, 0,
       4},
      {"complex value into an absent complex cell", true, false, {2, 3}, false, assign(complexValue), nullptr, 2, 3, 7,
       -8, 5},
      {"real value into a stored complex cell", true, false, {3, 2}, false,
       assign([] { return NativeArray(ryCreateDoubleScalar(6)); }), nullptr, 3, 2, 6, 0, 4},
      {"int8 into the imaginary part of an absent cell", true, false, {2, 3}, true, assign(int8Value), nullptr, 2, 3, 0,
       -7, 5},
      {"logical into an absent logical cell", false, true, {2, 3}, false,
       assign([] { return NativeArray(ryCreateLogicalScalar(1)); }), nullptr, 2, 3, 1, 0, 5},
      {"complex value into a real matrix", false, false, {2, 3}, false, assign(complexValue),
       "Cannot access the imaginary part of a pure-real array", 2, 3, NAN, NAN, 4},
      {"complex value into an imaginary part", true, false, {3, 2}, true, assign(complexValue),
       "Cannot access the imaginary part of a pure-real array", 3, 2, 3, -3, 4},
      {"cell value", false, false, {2, 3}, false, assign([] { return NativeArray(ryCreateCellMatrix_730(1, 1)); }),
       "Attempt to access: double with pointer type: cell", 2, 3, NAN, NAN, 4},
      {"empty value", false, false, {2, 3}, false, assign([] { return NativeArray(ryCreateDoubleMatrix(0, 0, ryREAL)); }),
       "Index out of bounds", 2, 3, NAN, NAN, 4},
      {"null value", false, false, {2, 3}, false, [](array_ref* e) { return array_ref_set(e, nullptr); },
       "Null Pointer", 2, 3, NAN, NAN, 4},
  };
  for (const Case& c : cases) {
    Handle src = over(matrix(c.complex, c.logical));
    Handle e(at(src.get(), c.at));
    ASSERT_NE(e, nullptr) << c.name << takeLastError();
    if (c.imagPart) e.reset(array_ref_imag(e.get()));
    ASSERT_NE(e, nullptr) << c.name << takeLastError();
    const int rc = c.write(e.get());
    if (c.error) {
      EXPECT_EQ(rc, -1) << c.name;
      EXPECT_EQ(takeLastError(), c.error) << c.name;
    } else {
      EXPECT_EQ(rc, 0) << c.name << takeLastError();
      // Read back through the same view: it follows its cell, not the
      // answer it was made with.
      EXPECT_EQ(valueOf(e.get()), c.imagPart ? c.im : c.re) << c.name;
    }
    const ryArray* native = nativeOf(src);
    EXPECT_TRUE(storageIsSound(native)) << c.name;
    EXPECT_EQ(storedCount(native), c.stored) << c.name;
    auto [re, im] = storedAt(native, c.row, c.column);
    if (std::isnan(c.re)) {
      EXPECT_TRUE(std::isnan(re)) << c.name << ": the cell was inserted";
    } else {
      EXPECT_EQ(re, c.re) << c.name;
      EXPECT_EQ(im, c.im) << c.name;
    }
  }
}

// Elements removed and inserted through other handles on the same data are
// seen by the next read.
TEST_F(SparseElement, EveryReadLooksTheCellUpAfresh) {
  Handle src = over(matrix());
  Handle first(at(src.get(), {2, 1}));
  Handle third(at(src.get(), {3, 2}));
  Handle last(at(src.get(), {4}));
  Handle absent(at(src.get(), {2, 3}));
  Handle absentCopy(array_ref_shared_copy(absent.get()));
  Handle absentAgain(at(absent.get(), {1, 1}));
  ASSERT_TRUE(first && third && last && absent && absentCopy && absentAgain) << takeLastError();

  Handle shared(array_ref_shared_copy(src.get()));
  NativeArray zero(ryCreateDoubleScalar(0));
  const size_t cell21[2] = {2, 1};
  ASSERT_EQ(zanRYArraySet(nativeOf(shared), zero.get(), 2, cell21), 0) << takeLastError();
  ASSERT_EQ(storedCount(nativeOf(src)), 3u) << "the shared copy does not share the data";

  EXPECT_EQ(valueOf(first.get()), 0);
  EXPECT_EQ(valueOf(third.get()), 3);
  EXPECT_EQ(valueOf(last.get()), 4);
  Handle firstCopy(array_ref_deep_copy(first.get()));
  ASSERT_NE(firstCopy, nullptr) << takeLastError();
  EXPECT_EQ(*ryGetPr(nativeOf(firstCopy)), 0);

  EXPECT_EQ(valueOf(absentCopy.get()), 0);
  const double five = 5;
  ASSERT_EQ(array_ref_set_numeric_ryDouble(absent.get(), &five, 1), 0) << takeLastError();
  for (array_ref* view : {absent.get(), absentCopy.get(), absentAgain.get()}) EXPECT_EQ(valueOf(view), 5);
  Handle absentCopied(array_ref_deep_copy(absentCopy.get()));
  ASSERT_NE(absentCopied, nullptr) << takeLastError();
  EXPECT_EQ(*ryGetPr(nativeOf(absentCopied)), 5);
  EXPECT_EQ(valueOf(third.get()), 3);
}

// The zero an absent element reads as comes from the pool at the element
// size of its source when read, and goes back with the size it was taken
// with, also after the source changed class.
TEST_F(SparseElement, ZeroElementGoesBackWithItsOwnSize) {
  for (bool readAfterReplacing : {false, true}) {
    const long ones = livePoolBlocks(1), eights = livePoolBlocks(8);
    {
      Handle src = over(matrix(false, true));
      Handle e(at(src.get(), {2, 3}));
      ASSERT_NE(e, nullptr) << takeLastError();
      ryLogical b = 7;
      ASSERT_EQ(array_ref_get_logical(e.get(), &b, 1), 0) << takeLastError();
      EXPECT_EQ(b, 0);
      EXPECT_EQ(livePoolBlocks(1), ones + 1);
      Handle doubles = over(matrix());
      ASSERT_EQ(array_ref_set(src.get(), doubles.get()), 0) << takeLastError();
      if (readAfterReplacing) {
        EXPECT_EQ(valueOf(e.get()), 0);
        EXPECT_EQ(livePoolBlocks(1), ones);
      }
    }
    EXPECT_EQ(livePoolBlocks(1), ones) << readAfterReplacing;
    EXPECT_EQ(livePoolBlocks(8), eights) << readAfterReplacing;
  }
}

TEST_F(SparseElement, PartsAndCopiesKeepTheCell) {
  Handle src = over(matrix(true));
  const int refs = refsOf(src.get());
  {
    Handle e(at(src.get(), {3, 2}));
    ASSERT_NE(e, nullptr) << takeLastError();
    Handle re(array_ref_real(e.get()));
    Handle im(array_ref_imag(e.get()));
    ASSERT_TRUE(re && im) << takeLastError();
    Handle reOfIm(array_ref_real(im.get()));
    Handle copy(array_ref_shared_copy(e.get()));
    Handle again(at(e.get(), {1}));
    ASSERT_TRUE(reOfIm && copy && again) << takeLastError();
    EXPECT_EQ(refsOf(src.get()), refs + 6);
    EXPECT_EQ(valueOf(re.get()), 3);
    EXPECT_EQ(valueOf(im.get()), -3);
    EXPECT_EQ(valueOf(reOfIm.get()), -3);
    EXPECT_EQ(valueOf(copy.get()), 3);
    EXPECT_EQ(valueOf(again.get()), 3);
    EXPECT_EQ(array_ref_imag(im.get()), nullptr);
    EXPECT_EQ(takeLastError(), "Cannot access the imaginary part of a pure-real array");
    EXPECT_EQ(at(e.get(), {1, 2}), nullptr);
    EXPECT_EQ(takeLastError(), "Attempt to access element at index [1,2] in array of dimensions [1,1]");
    Handle dims(array_ref_get_dimensions(e.get()));
    ASSERT_NE(dims, nullptr) << takeLastError();
    const auto* d = static_cast<const std::int32_t*>(ryGetData(nativeOf(dims)));
    EXPECT_EQ(std::vector<std::int32_t>(d, d + 2), (std::vector<std::int32_t>{1, 1}));
    Handle imCopy(array_ref_deep_copy(im.get()));
    ASSERT_NE(imCopy, nullptr) << takeLastError();
    EXPECT_FALSE(ryIsComplex(nativeOf(imCopy)));
    EXPECT_EQ(*ryGetPr(nativeOf(imCopy)), -3);
  }
  EXPECT_EQ(refsOf(src.get()), refs);
  Handle real = over(matrix());
  Handle e(at(real.get(), {2, 1}));
  EXPECT_EQ(array_ref_imag(e.get()), nullptr);
  EXPECT_EQ(takeLastError(), "Cannot access the imaginary part of a pure-real array");
}

// Elements of the real and imaginary part views of a complex sparse matrix.
TEST_F(SparseElement, ElementsOfPartViews) {
  Handle src = over(matrix(true));
  Handle re(array_ref_real(src.get()));
  Handle im(array_ref_imag(src.get()));
  ASSERT_TRUE(re && im) << takeLastError();
  Handle imThird(at(im.get(), {3}));
  Handle reAbsent(at(re.get(), {2, 3}));
  Handle imAbsent(at(im.get(), {2, 3}));
  ASSERT_TRUE(imThird && reAbsent && imAbsent) << takeLastError();
  EXPECT_EQ(valueOf(imThird.get()), -3);
  EXPECT_EQ(valueOf(reAbsent.get()), 0);
  const double five = 5;
  ASSERT_EQ(array_ref_set_numeric_ryDouble(imAbsent.get(), &five, 1), 0) << takeLastError();
  EXPECT_EQ(storedAt(nativeOf(src), 2, 3), (std::pair<double, double>{0, 5}));
  EXPECT_EQ(valueOf(reAbsent.get()), 0);
  EXPECT_EQ(valueOf(imAbsent.get()), 5);
  Handle copy(array_ref_deep_copy(imThird.get()));
  ASSERT_NE(copy, nullptr) << takeLastError();
  EXPECT_FALSE(ryIsComplex(nativeOf(copy)));
  EXPECT_EQ(*ryGetPr(nativeOf(copy)), -3);
  EXPECT_EQ(at(re.get(), {7}), nullptr);
  EXPECT_EQ(takeLastError(), "Attempt to access element at index 7  in array of size 5");
}

// Each view of a complex sparse source after the source was given another
// array: every access stays within the new data or fails with the text.
TEST_F(SparseElement, SourcesReplacedUnderTheElement) {
  const char* const pureReal = "Cannot access the imaginary part of a pure-real array";
  struct View {
    const char* name;
    std::vector<size_t> at;
    bool imagPart;
  } views[] = {
      {"element (3,2)", {3, 2}, false},
      {"imaginary part of (3,2)", {3, 2}, true},
      {"absent (2,3)", {2, 3}, false},
      {"fourth stored, (2,4)", {4}, false},
  };
  struct Expect {
    const char* error;
    double value;
  };
  auto int8Matrix = [] {
    NativeArray a(ryCreateNumericMatrix_730(3, 4, ryINT8_CLASS, ryREAL));
    for (int i = 0; i < 12; ++i) static_cast<ryInt8*>(ryGetData(a.get()))[i] = static_cast<ryInt8>(i + 1);
    return a;
  };
  struct Case {
    const char* name;
    std::function<NativeArray()> replacement;
    Expect expect[4];
  } cases[] = {
      {"a 1 x 1",
       [] { return NativeArray(ryCreateDoubleScalar(9)); },
       {{"Attempt to access element at index [3,2] in array of dimensions [1,1]", 0},
        {pureReal, 0},
        {"Attempt to access element at index [2,3] in array of dimensions [1,1]", 0},
        {"Attempt to access element at index [2,4] in array of dimensions [1,1]", 0}}},
      {"int8 of the same size", int8Matrix, {{nullptr, 6}, {pureReal, 0}, {nullptr, 8}, {nullptr, 11}}},
      {"real for complex", [] { return matrix(); }, {{nullptr, 3}, {pureReal, 0}, {nullptr, 0}, {nullptr, 4}}},
      {"full for sparse", [] { return doubleMatrix(3, 4, true); }, {{nullptr, 6}, {nullptr, -6}, {nullptr, 8}, {nullptr, 11}}},
      {"empty",
       [] { return NativeArray(ryCreateDoubleMatrix(0, 0, ryREAL)); },
       {{"Attempt to access element at index [3,2] in array of dimensions [0,0]", 0},
        {pureReal, 0},
        {"Attempt to access element at index [2,3] in array of dimensions [0,0]", 0},
        {"Attempt to access element at index [2,4] in array of dimensions [0,0]", 0}}},
  };
  for (const Case& c : cases) {
    for (size_t v = 0; v < 4; ++v) {
      const std::string name = std::string(c.name) + ", " + views[v].name;
      const Expect& x = c.expect[v];
      Handle src = over(matrix(true));
      Handle e(at(src.get(), views[v].at));
      if (e && views[v].imagPart) e.reset(array_ref_imag(e.get()));
      ASSERT_NE(e, nullptr) << name << takeLastError();
      Handle replacement = over(c.replacement());
      ASSERT_EQ(array_ref_set(src.get(), replacement.get()), 0) << name << takeLastError();
      const Model before = ryIsSparse(nativeOf(src)) ? contents(nativeOf(src)) : Model{};

      Read r = readOf(e.get());
      Handle copy(array_ref_deep_copy(e.get()));
      std::string copyError = copy ? "" : takeLastError();
      const double seven = 7;
      const int wrote = array_ref_set_numeric_ryDouble(e.get(), &seven, 1);
      std::string writeError = wrote == 0 ? "" : takeLastError();
      if (x.error) {
        EXPECT_EQ(r.error, x.error) << name;
        EXPECT_EQ(copyError, x.error) << name;
        EXPECT_EQ(writeError, x.error) << name;
        if (ryIsSparse(nativeOf(src))) {
          EXPECT_EQ(contents(nativeOf(src)), before) << name;
        }
        continue;
      }
      EXPECT_EQ(r.error, "") << name;
      EXPECT_EQ(r.value, x.value) << name;
      ASSERT_NE(copy, nullptr) << name << copyError;
      EXPECT_EQ(valueOf(copy.get()), x.value) << name;
      EXPECT_EQ(writeError, "") << name;
      EXPECT_EQ(valueOf(e.get()), 7) << name;
      if (ryIsSparse(nativeOf(src))) {
        EXPECT_TRUE(storageIsSound(nativeOf(src))) << name;
      }
    }
  }
}

}  // namespace
