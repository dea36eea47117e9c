#include "zanqob/native_array_exchange.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "array_test_support.h"
#include "kit/allocator.h"

namespace {

class Exchange : public NativeArrayTest {
 protected:
  void TearDown() override {
    ktFailNthAllocation(0);
    NativeArrayTest::TearDown();
  }
};

// A 3 x 2 double sparse array storing (3,1) = 7 and (1,2) = 8, with
// imaginary parts -7 and -8 when complex.
NativeArray sparse32(bool complex) {
  NativeArray a(ryCreateSparse_730(3, 2, 2, complex ? ryCOMPLEX : ryREAL));
  ryGetJc_730(a.get())[0] = 0;
  ryGetJc_730(a.get())[1] = 1;
  ryGetJc_730(a.get())[2] = 2;
  ryGetIr_730(a.get())[0] = 2;
  ryGetIr_730(a.get())[1] = 0;
  ryGetPr(a.get())[0] = 7;
  ryGetPr(a.get())[1] = 8;
  if (complex) {
    ryGetPi(a.get())[0] = -7;
    ryGetPi(a.get())[1] = -8;
  }
  return a;
}

std::vector<std::uint64_t> uint64s(const ryArray* a) {
  EXPECT_EQ(ryGetClassID(a), ryUINT64_CLASS);
  EXPECT_EQ(ryGetM(a), 1u);
  auto* d = static_cast<const std::uint64_t*>(ryGetData(a));
  return std::vector<std::uint64_t>(d, d + ryGetN(a));
}

ryArray* const kUnwritten = reinterpret_cast<ryArray*>(0x1);

TEST_F(Exchange, ArrayToHandleTakesTheArrayOver) {
  array_ref* h = nullptr;
  EXPECT_EQ(zanryArray2ArrayHandle(&h, nullptr), -1);
  EXPECT_EQ(takeLastError(), "Invalid input");
  NativeArray a = doubleMatrix(2, 2);
  EXPECT_EQ(zanryArray2ArrayHandle(nullptr, a.get()), -1);
  EXPECT_EQ(takeLastError(), "Invalid input");

  ASSERT_EQ(zanryArray2ArrayHandle(&h, a.release()), 0);
  EXPECT_EQ(array_ref_classID(h), ryDOUBLE_CLASS);
  Handle owned(h);  // its release destroys the array: the fixture counts it

  // A class no handle serves gives no handle, the array still the caller's.
  NativeArray odd(ryCreateTaggedTestArray(40, 40));
  h = reinterpret_cast<array_ref*>(0x1);
  ASSERT_EQ(zanryArray2ArrayHandle(&h, odd.get()), 0);
  EXPECT_EQ(h, nullptr);
}

TEST_F(Exchange, AHandleThatCannotBeMadeLeavesTheArrayWithTheCaller) {
  NativeArray a = doubleMatrix(2, 2);
  array_ref* h = nullptr;
  int rc = -1;
  for (long n = 1; rc != 0 && n < 50; ++n) {
    ktFailNthAllocation(n);
    rc = zanryArray2ArrayHandle(&h, a.get());
    ktFailNthAllocation(0);
    if (rc != 0) {
      EXPECT_EQ(h, nullptr);
      EXPECT_EQ(ryGetPr(a.get())[3], 4.0);  // still alive and whole
      takeLastError();
    }
  }
  ASSERT_EQ(rc, 0);
  a.release();
  Handle owned(h);
}

TEST_F(Exchange, HandleToArrayGivesASharedCopyAndConsumesTheReference) {
  ryArray* out = kUnwritten;
  EXPECT_EQ(zanArrayHandle2ryArray(&out, nullptr), -1);
  EXPECT_EQ(takeLastError(), "Invalid input");
  EXPECT_EQ(out, kUnwritten);

  array_ref* h = nullptr;
  ASSERT_EQ(zanryArray2ArrayHandle(&h, doubleMatrix(2, 2).release()), 0);
  ASSERT_EQ(zanArrayHandle2ryArray(&out, h), 0);  // h is gone now
  NativeArray copy(out);
  EXPECT_EQ(ryGetM(copy.get()), 2u);
  EXPECT_EQ(ryGetN(copy.get()), 2u);
  EXPECT_EQ(std::vector<double>(ryGetPr(copy.get()), ryGetPr(copy.get()) + 4),
            (std::vector<double>{1, 2, 3, 4}));

  // A second reference survives the call.
  ASSERT_EQ(zanryArray2ArrayHandle(&h, doubleMatrix(1, 1).release()), 0);
  Handle kept(h);
  ref_count_obj_addref(h);
  ASSERT_EQ(zanArrayHandle2ryArray(&out, h), 0);
  NativeArray second(out);
  EXPECT_EQ(array_ref_number_of_elements(kept.get()), 1u);

  // A host's own handle has no native array to give.
  HostHandle host;
  out = kUnwritten;
  EXPECT_EQ(zanArrayHandle2ryArray(&out, &host), -1);
  EXPECT_EQ(takeLastError(), "Invalid argument");
  EXPECT_EQ(out, kUnwritten);
}

TEST_F(Exchange, HandleToArrayThatCannotCopyKeepsTheReference) {
  array_ref* h = nullptr;
  ASSERT_EQ(zanryArray2ArrayHandle(&h, doubleMatrix(2, 2).release()), 0);
  Handle kept(h);
  ryArray* out = kUnwritten;
  ryFailNextCreation();
  EXPECT_EQ(zanArrayHandle2ryArray(&out, h), -1);
  EXPECT_EQ(takeLastError(), "Memory allocation error");
  EXPECT_EQ(out, kUnwritten);
  EXPECT_EQ(array_ref_number_of_elements(kept.get()), 4u);
}

TEST_F(Exchange, IndexArraysListTheSubscriptsOfStoredElements) {
  size_t dims3[3] = {2, 1, 2};
  NativeArray cube(ryCreateNumericArray_730(3, dims3, ryDOUBLE_CLASS, ryREAL));
  NativeArray dense = doubleMatrix(2, 3);
  NativeArray sparse = sparse32(false);
  struct Case {
    const char* name;
    const ryArray* array;
    std::vector<std::uint64_t> rows, columns;
  } cases[] = {
      {"dense 2 x 3", dense.get(), {1, 2, 1, 2, 1, 2}, {1, 1, 2, 2, 3, 3}},
      {"sparse", sparse.get(), {3, 1}, {1, 2}},
      {"three dimensions", cube.get(), {1, 2, 1, 2}, {1, 1, 1, 1}},
      {"null", nullptr, {}, {}},
  };
  for (const Case& c : cases) {
    ryArray* rows = nullptr;
    ryArray* columns = nullptr;
    ASSERT_EQ(zanRYArrayGetIndexArrays(&rows, &columns, c.array), 0) << c.name;
    NativeArray r(rows), k(columns);
    EXPECT_EQ(uint64s(r.get()), c.rows) << c.name;
    EXPECT_EQ(uint64s(k.get()), c.columns) << c.name;
  }
  ryArray* rows = kUnwritten;
  EXPECT_EQ(zanRYArrayGetIndexArrays(&rows, nullptr, dense.get()), -1);
  EXPECT_EQ(takeLastError(), "Invalid input");
  EXPECT_EQ(rows, kUnwritten);
}

TEST_F(Exchange, IndexArraysThatCannotBeMadeWriteNeitherOutput) {
  NativeArray dense = doubleMatrix(2, 3);
  // Each allocation in turn fails, the columns row's among them.
  int rc = -1;
  for (long n = 1; rc != 0 && n < 50; ++n) {
    ryArray* rows = kUnwritten;
    ryArray* columns = kUnwritten;
    ryFailNthAllocation(n);
    rc = zanRYArrayGetIndexArrays(&rows, &columns, dense.get());
    ryFailNthAllocation(0);
    if (rc == 0) {
      NativeArray r(rows), c(columns);
      continue;
    }
    EXPECT_EQ(takeLastError(), "Memory allocation error") << n;
    EXPECT_EQ(rows, kUnwritten) << n;
    EXPECT_EQ(columns, kUnwritten) << n;
  }
  EXPECT_EQ(rc, 0);
}

TEST_F(Exchange, SparseElementsAreReadByRowAndColumn) {
  NativeArray complex = sparse32(true);
  const size_t stored[2] = {1, 2}, absent[2] = {2, 2};
  struct Case {
    const char* name;
    int (*get)(ryArray**, const ryArray*, size_t, const size_t*);
    const size_t* at;
    double want;
  } cases[] = {
      {"whole gives the real part", zanRYArrayGet, stored, 8},
      {"real", zanRYArrayGetReal, stored, 8},
      {"imaginary", zanRYArrayGetImag, stored, -8},
      {"imaginary of an absent element", zanRYArrayGetImag, absent, 0},
  };
  for (const Case& c : cases) {
    ryArray* out = nullptr;
    ASSERT_EQ(c.get(&out, complex.get(), 2, c.at), 0) << c.name;
    NativeArray element(out);
    EXPECT_FALSE(ryIsComplex(element.get())) << c.name;
    EXPECT_EQ(ryGetNumberOfElements(element.get()), 1u) << c.name;
    EXPECT_EQ(*ryGetPr(element.get()), c.want) << c.name;
  }
}

TEST_F(Exchange, SparseSetOfZeroRemovesTheElement) {
  NativeArray target = sparse32(false);
  NativeArray zero(ryCreateDoubleScalar(0));
  const size_t at[2] = {3, 1};
  ASSERT_EQ(zanRYArraySet(target.get(), zero.get(), 2, at), 0);
  ryArray* rows = nullptr;
  ryArray* columns = nullptr;
  ASSERT_EQ(zanRYArrayGetIndexArrays(&rows, &columns, target.get()), 0);
  NativeArray r(rows), c(columns);
  EXPECT_EQ(uint64s(r.get()), (std::vector<std::uint64_t>{1}));
  EXPECT_EQ(uint64s(c.get()), (std::vector<std::uint64_t>{2}));
  EXPECT_EQ(*ryGetPr(zero.get()), 0.0);  // the value is untouched and still the caller's
}

TEST_F(Exchange, SparseLogicalTargetTakesTheFirstLogical) {
  NativeArray target(ryCreateSparseLogicalMatrix_730(2, 2, 1));
  NativeArray flag(ryCreateLogicalScalar(1));
  const size_t at[2] = {2, 2};
  ASSERT_EQ(zanRYArraySetLogical(target.get(), flag.get(), 2, at), 0);
  ryArray* out = nullptr;
  ASSERT_EQ(zanRYArrayGet(&out, target.get(), 2, at), 0);
  NativeArray element(out);
  EXPECT_EQ(ryGetClassID(element.get()), ryLOGICAL_CLASS);
  EXPECT_EQ(ryGetLogicals(element.get())[0], 1);
}

TEST_F(Exchange, RefusalsNameTheArgumentAndWriteNoOutput) {
  NativeArray dense = doubleMatrix(2, 2);
  NativeArray value(ryCreateDoubleScalar(5));
  NativeArray logicalSparse(ryCreateSparseLogicalMatrix_730(2, 2, 1));
  const size_t at[2] = {1, 1};
  struct Case {
    const char* name;
    std::function<int(ryArray**)> call;
    const char* text;
  } cases[] = {
      {"get into null", [&](ryArray**) { return zanRYArrayGet(nullptr, dense.get(), 2, at); }, "Invalid input"},
      {"get from null", [&](ryArray** o) { return zanRYArrayGet(o, nullptr, 2, at); }, "source array"},
      {"real from null", [&](ryArray** o) { return zanRYArrayGetReal(o, nullptr, 2, at); }, "source array"},
      {"set null target", [&](ryArray**) { return zanRYArraySet(nullptr, value.get(), 2, at); }, "target array"},
      {"set imag of null", [&](ryArray**) { return zanRYArraySetImag(nullptr, value.get(), 2, at); },
       "target array"},
      {"set null value", [&](ryArray**) { return zanRYArraySet(dense.get(), nullptr, 2, at); },
       "source element"},
      {"logical into null", [&](ryArray**) { return zanRYArraySetLogical(nullptr, value.get(), 2, at); },
       "target array"},
      {"logical from null", [&](ryArray**) { return zanRYArraySetLogical(dense.get(), nullptr, 2, at); },
       "source element"},
      {"imaginary of logical sparse",
       [&](ryArray** o) { return zanRYArrayGetImag(o, logicalSparse.get(), 2, at); },
       "Complex not support for type: logical"},
  };
  for (const Case& c : cases) {
    ryArray* out = kUnwritten;
    EXPECT_EQ(c.call(&out), -1) << c.name;
    EXPECT_EQ(takeLastError(), c.text) << c.name;
    EXPECT_EQ(out, kUnwritten) << c.name;
  }
  EXPECT_EQ(ryGetPr(dense.get())[0], 1.0);
}

}  // namespace
