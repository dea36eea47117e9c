/*
 * Checks sparseGetElement and sparseSetElement, which take 1-based subscripts and work on one
 * part, real or imaginary, of one element. The helpers get and set pack row and column into the
 * subscript list, while makeSparse and contents use 0-based cells, so (2,3) in a call is row 1,
 * column 2 in the expected data. The tests go through reading, insertion and removal, conversion
 * from the value's class, refused arguments and failed allocations. Where a call must fail, the
 * target is compared with its state before it.
 */
#include "sparse/sparse_element.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "array/array_exceptions.h"
#include "sparse/sparse_fixture.h"

namespace {

class SparseElementTest : public NativeArrayTest {};

// Reads a result as a double whichever of the two classes it has. A logical scalar holds no
// doubles, so its byte is fetched through ryGetLogicals and widened: a stored 2 comes back as 2.0.
double scalarOf(const NativeArray& a) {
  EXPECT_EQ(ryGetNumberOfElements(a.get()), 1u);
  EXPECT_FALSE(ryIsComplex(a.get()));
  return ryGetClassID(a.get()) == ryLOGICAL_CLASS ? ryGetLogicals(a.get())[0] : ryGetPr(a.get())[0];
}

// The result is a new array that the returned NativeArray takes over, so a caller need not destroy
// it.
NativeArray get(const NativeArray& a, std::uint64_t row, std::uint64_t column, bool realPart = true) {
  const std::uint64_t s[] = {row, column};
  return NativeArray(sparseGetElement(a.get(), 2, s, realPart));
}

void set(const NativeArray& value, const NativeArray& a, std::uint64_t row, std::uint64_t column,
         bool realPart = true) {
  const std::uint64_t s[] = {row, column};
  sparseSetElement(value.get(), a.get(), 2, s, realPart);
}

NativeArray scalar(double v) { return NativeArray(ryCreateDoubleScalar(v)); }

TEST_F(SparseElementTest, GetReadsOnePartOfOneElement) {
  // The element built at 0-based (1, 2) is (2, 3) for get. Cell (1, 3) has nothing stored and
  // reads as 0, as does the imaginary part of a real array.
  NativeArray real = makeSparse(3, 4, {{1, 2, 7, 0}}, 1);
  EXPECT_EQ(scalarOf(get(real, 2, 3)), 7);
  EXPECT_EQ(scalarOf(get(real, 1, 3)), 0);
  EXPECT_EQ(scalarOf(get(real, 2, 3, false)), 0);
  NativeArray complex = makeSparse(3, 4, {{1, 2, 7, -4}}, 1, true);
  EXPECT_EQ(scalarOf(get(complex, 2, 3, false)), -4);
  EXPECT_EQ(scalarOf(get(complex, 2, 3)), 7);
  NativeArray logical = makeSparse(2, 2, {{1, 1, 2, 0}}, 1, false, true);
  NativeArray byte = get(logical, 2, 2);
  EXPECT_EQ(ryGetClassID(byte.get()), ryLOGICAL_CLASS);
  EXPECT_EQ(scalarOf(byte), 2);
}

TEST_F(SparseElementTest, SetInsertsOverwritesAndRemoves) {
  // Before the first insertion jc is {0, 1, 1, 1, 2}. A new element in 0-based column 1 raises the
  // entries after it by one, which gives {0, 1, 2, 2, 3}. The two elements fill the storage, so
  // this insertion also has to grow it.
  NativeArray a = makeSparse(3, 4, {{0, 0, 1, 0}, {2, 3, 9, 0}}, 2);
  set(scalar(5), a, 2, 2);  // nothing stored there: inserted, later columns shift
  EXPECT_EQ(jcOf(a.get()), (std::vector<size_t>{0, 1, 2, 2, 3}));
  set(scalar(6), a, 2, 2);
  set(scalar(0), a, 1, 1);  // stored, no imaginary part: removed
  EXPECT_TRUE(storageIsSound(a.get()));
  EXPECT_EQ(contents(a.get()), (Model{{{1, 1}, {6, 0}}, {{3, 2}, {9, 0}}}));
  // The value is 1+3i, but with realPart false only the 3 is taken: the stored 9 becomes 9+3i, not
  // 1+3i. The other element, 6, gets an imaginary part of 0.
  NativeArray imaginary(ryCreateDoubleMatrix(1, 1, ryCOMPLEX));
  ryGetPr(imaginary.get())[0] = 1;
  ryGetPi(imaginary.get())[0] = 3;
  set(imaginary, a, 3, 4, false);  // the array becomes complex
  EXPECT_TRUE(ryIsComplex(a.get()));
  EXPECT_EQ(contents(a.get()), (Model{{{1, 1}, {6, 0}}, {{3, 2}, {9, 3}}}));
}

TEST_F(SparseElementTest, ARealValueGivenToTheImaginarySetterCountsAsZero) {
  // A real value has no imaginary part to give, so the 8 is not used. The stored 0+4i becomes zero
  // in both parts and goes, while 2+4i becomes 2+0i.
  NativeArray a = makeSparse(3, 3, {{0, 0, 0, 4}, {1, 1, 2, 4}}, 2, true);
  set(scalar(8), a, 1, 1, false);  // removed: its real part is 0
  set(scalar(8), a, 2, 2, false);  // its real part 2 stays
  set(scalar(8), a, 3, 3, false);  // absent stays absent
  EXPECT_TRUE(storageIsSound(a.get()));
  EXPECT_EQ(contents(a.get()), (Model{{{1, 1}, {2, 0}}}));
}

TEST_F(SparseElementTest, TheValueIsConvertedFromItsOwnClass) {
  // Copies one element's raw bytes, so the object behind bytes must have the size of class id, as
  // std::int32_t has for ryINT32_CLASS.
  auto numeric = [](ryClassID id, const void* bytes) {
    NativeArray v(ryCreateNumericMatrix_730(1, 1, id, ryREAL));
    std::memcpy(ryGetData(v.get()), bytes, ryGetElementSize(v.get()));
    return v;
  };
  const std::int32_t five = 5;
  const ryChar letter = u'A';
  const ryLogical two = 2;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  NativeArray d = makeSparse(2, 2, {}, 1);
  set(numeric(ryINT32_CLASS, &five), d, 1, 1);
  EXPECT_EQ(scalarOf(get(d, 1, 1)), 5);
  NativeArray chars(ryCreateString("A"));
  set(chars, d, 2, 1);
  EXPECT_EQ(scalarOf(get(d, 2, 1)), letter);
  // A double written to a logical target becomes 1 unless it is 0. NaN is not 0, so it is stored
  // as 1 as well, and the 0.0 removes the element at (1,1).
  NativeArray l = makeSparse(2, 2, {{0, 0, 1, 0}}, 1, false, true);
  set(scalar(1.0), l, 2, 2);  // not the first byte of the double, which is 0
  EXPECT_EQ(scalarOf(get(l, 2, 2)), 1);
  set(scalar(nan), l, 2, 1);
  EXPECT_EQ(scalarOf(get(l, 2, 1)), 1);
  set(scalar(0.0), l, 1, 1);
  NativeArray logicalTwo(ryCreateLogicalScalar(two));
  set(logicalTwo, l, 1, 2);  // a logical byte into a logical target stays as it is
  EXPECT_EQ(scalarOf(get(l, 1, 2)), 2);
  EXPECT_TRUE(storageIsSound(l.get()));
  EXPECT_EQ(contents(l.get()), (Model{{{0, 1}, {1, 0}}, {{1, 0}, {2, 0}}, {{1, 1}, {1, 0}}}));
  // A sparse value's first element is the one stored at (1,1), if any.
  NativeArray withFirst = makeSparse(2, 2, {{0, 0, 4, 0}}, 1);
  // Nothing is stored at (1,1) here, so the first element is 0, and the stored 4 must not be taken
  // in its place. Setting it replaces the 4 that withFirst has just put into d.
  NativeArray withoutFirst = makeSparse(2, 2, {{1, 1, 4, 0}}, 1);
  set(withFirst, d, 2, 2);
  EXPECT_EQ(scalarOf(get(d, 2, 2)), 4);
  set(withoutFirst, d, 2, 2);
  EXPECT_EQ(scalarOf(get(d, 2, 2)), 0);
}

// Every refusal leaves the target as it was, and reads nothing outside the
// lists and the storage.
TEST_F(SparseElementTest, BadArgumentsAreRefusedBeforeTheTargetIsTouched) {
  NativeArray a = makeSparse(3, 4, {{0, 0, 1, 0}}, 1);
  NativeArray l = makeSparse(3, 4, {{0, 0, 1, 0}}, 1, false, true);
  NativeArray full(ryCreateNumericMatrix_730(3, 4, ryINT32_CLASS, ryREAL));
  NativeArray cell(ryCreateCellMatrix_730(1, 1));
  NativeArray empty(ryCreateDoubleMatrix(0, 0, ryREAL));
  NativeArray five = scalar(5);
  const std::uint64_t one[] = {1};
  // Rows run from 1 to 3 and columns from 1 to 4, so row 0 and column 5 lie just outside.
  const std::uint64_t row0[] = {0, 1}, columnBeyond[] = {1, 5}, ok[] = {2, 2};
  struct Case {
    std::function<void()> call;
    std::string text;
  };
  auto getter = [](const NativeArray& t, std::uint64_t count, const std::uint64_t* s, bool realPart = true) {
    // Wrapping the result destroys it, so a call that succeeds against expectation leaves no array
    // behind.
    return [&t, count, s, realPart] { NativeArray(sparseGetElement(t.get(), count, s, realPart)); };
  };
  auto setter = [](const NativeArray& v, const NativeArray& t, std::uint64_t count, const std::uint64_t* s,
                   bool realPart = true) {
    return [&v, &t, count, s, realPart] { sparseSetElement(v.get(), t.get(), count, s, realPart); };
  };
  const std::string dims = " in array of dimensions [3,4]";
  // The messages are compared in full, so a change of wording breaks this test. For a cell value
  // the text names the target's class first and the value's class second.
  const Case cases[] = {
      {getter(a, 2, nullptr), "Invalid argument"},
      {setter(five, a, 2, nullptr), "Invalid argument"},
      {getter(a, 1, one), "Incompatible number of dimensions"},
      {setter(five, a, 1, one), "Incompatible number of dimensions"},
      {getter(a, 2, row0), "Attempt to access element at index [0,1]" + dims},
      {setter(five, a, 2, row0), "Attempt to access element at index [0,1]" + dims},
      {getter(a, 2, columnBeyond), "Attempt to access element at index [1,5]" + dims},
      {setter(five, l, 2, columnBeyond), "Attempt to access element at index [1,5]" + dims},
      {setter(NativeArray(), a, 2, ok), "source element"},
      {setter(empty, a, 2, ok), "source element"},
      {setter(cell, a, 2, ok), "Attempt to access: double with pointer type: cell"},
      {setter(cell, l, 2, ok), "Attempt to access: logical with pointer type: cell"},
      {getter(l, 2, ok, false), "Complex not support for type: logical"},
      {setter(five, l, 2, ok, false), "Complex not support for type: logical"},
      // The class is tested first, even before a null list.
      {getter(full, 2, nullptr), "Sparse not support for type: int32"},
      {setter(five, full, 2, nullptr), "Sparse not support for type: int32"},
  };
  const Model before = contents(a.get()), beforeLogical = contents(l.get());
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "no exception for " << c.text;
    } catch (const plException& e) {
      EXPECT_EQ(std::string(e.what()), c.text);
    }
    EXPECT_EQ(contents(a.get()), before) << c.text;
    EXPECT_EQ(contents(l.get()), beforeLogical) << c.text;
    // A capacity still at 1 shows that a refused set did not grow the storage first.
    EXPECT_EQ(ryGetNzmax_730(a.get()), 1u);
  }
}

TEST_F(SparseElementTest, AWriteThatCannotGrowTheStorageFailsAndKeepsTheTarget) {
  for (long failing = 1; failing <= 2; ++failing) {  // pr, then ir
    NativeArray a = makeSparse(3, 3, {{0, 0, 1, 0}}, 1);
    // Created before the failure is armed, because it allocates too. The target is full with its
    // one element, so writing (3,3) has to reallocate, and being real it has no pi.
    NativeArray five = scalar(5);
    ryFailNthAllocation(failing);
    EXPECT_THROW(set(five, a, 3, 3), MemoryException);
    ryFailNthAllocation(0);
    EXPECT_TRUE(storageIsSound(a.get()));
    EXPECT_EQ(contents(a.get()), (Model{{{0, 0}, {1, 0}}}));
  }
  // Creating the imaginary part fails alike.
  NativeArray a = makeSparse(3, 3, {{0, 0, 1, 0}}, 1);
  NativeArray imaginary(ryCreateDoubleMatrix(1, 1, ryCOMPLEX));
  ryGetPi(imaginary.get())[0] = 5;
  // The element at (1,1) is already stored, so no growth is needed and the first allocation is the
  // one for the imaginary part. When it fails, the array must stay real and keep its 1.
  ryFailNthAllocation(1);
  EXPECT_THROW(set(imaginary, a, 1, 1, false), MemoryException);
  ryFailNthAllocation(0);
  EXPECT_FALSE(ryIsComplex(a.get()));
  EXPECT_EQ(contents(a.get()), (Model{{{0, 0}, {1, 0}}}));
}

}  // namespace
