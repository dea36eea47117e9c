/*
 * Checks that a deep copy owns everything it reaches, down to nested elements, while a shared copy
 * is a second header on the same body, so that writes, new buffers and slot changes made through
 * one show in the other. Live header and body counts tell copying from sharing and reveal leaks;
 * they mean something because the fixture insists on both being zero before a test starts.
 * Allocation failures are injected to drive the copy through its error paths. Sparse arrays, unset
 * cell slots and bodies of 48 MiB get tests of their own.
 */
#include "platform/ry/ry_fixture.h"

#include <cstring>

namespace {

class Copy : public RyTest {};

// {1.5, {"x" struct with a = 'hé', b = {7}}}: a cell that holds a struct
// that holds a string and a cell.
NativeArray nested() {
  const char* names[] = {"a", "b"};
  NativeArray outer(ryCreateCellMatrix_730(1, 2));
  ryArray* s = ryCreateStructMatrix_730(1, 1, 2, names);
  ryArray* inner = ryCreateCellMatrix_730(1, 1);
  rySetCell_730(inner, 0, ryCreateDoubleScalar(7));
  // The two UTF-8 bytes of é become one ryChar, which is why a test can later overwrite it as
  // text[1].
  rySetField_730(s, 0, "a", ryCreateString("h\xc3\xa9"));
  rySetField_730(s, 0, "b", inner);
  // Elements go in as raw pointers and belong to their container from then on, so destroying outer
  // releases the whole tree.
  rySetCell_730(outer.get(), 0, ryCreateDoubleScalar(1.5));
  rySetCell_730(outer.get(), 1, s);
  return outer;
}

// Follows slot 1 of the cell, then field b of the struct. The result still belongs to outer and
// must not be destroyed by the caller.
ryArray* innerCell(const ryArray* outer) { return ryGetField_730(ryGetCell_730(outer, 1), 0, "b"); }

TEST_F(Copy, DeepCopyOfNestedCellsAndStructsIsIndependent) {
  NativeArray original = nested();
  long bodies = ryLiveBodyCount();
  NativeArray copy(ryDuplicateArray(original.get()));
  ASSERT_TRUE(copy);
  // The original is six arrays: the outer cell, 1.5, the struct, its string, the inner cell and 7.
  // A copy that shared even one body would bring the count to less than 12.
  EXPECT_EQ(ryLiveBodyCount(), 2 * bodies);
  EXPECT_TRUE(ryIsIdentical(original.get(), copy.get()));
  EXPECT_NE(innerCell(copy.get()), innerCell(original.get()));

  *ryGetPr(ryGetCell_730(innerCell(original.get()), 0)) = 8;
  ryChar* text = ryGetChars(ryGetField_730(ryGetCell_730(original.get(), 1), 0, "a"));
  // The original now holds 8 and "he", while the copy must still read 7 and "hé".
  text[1] = u'e';
  EXPECT_FALSE(ryIsIdentical(original.get(), copy.get()));
  EXPECT_EQ(*ryGetPr(ryGetCell_730(innerCell(copy.get()), 0)), 7);
  char* kept = ryArrayToString(ryGetField_730(ryGetCell_730(copy.get(), 1), 0, "a"));
  EXPECT_STREQ(kept, "h\xc3\xa9");
  ryFree(kept);
  EXPECT_STREQ(ryGetFieldNameByNumber(ryGetCell_730(copy.get(), 1), 1), "b");
}

TEST_F(Copy, DeepCopyKeepsUnsetSlotsAndSparseLayout) {
  NativeArray cell(ryCreateCellMatrix_730(1, 3));
  rySetCell_730(cell.get(), 1, ryCreateDoubleScalar(2));
  NativeArray cellCopy(ryDuplicateArray(cell.get()));
  // A slot that was never set must stay null in the copy, not turn into an empty array.
  EXPECT_EQ(ryGetCell_730(cellCopy.get(), 0), nullptr);
  EXPECT_EQ(*ryGetPr(ryGetCell_730(cellCopy.get(), 1)), 2);

  NativeArray s(ryCreateSparse_730(3, 2, 4, ryCOMPLEX));
  size_t* ir = ryGetIr_730(s.get());
  size_t* jc = ryGetJc_730(s.get());
  // With jc[0] still zero from creation, jc is {0, 1, 2}: column 0 holds row 2 and column 1 holds
  // row 0. Two of the four entries are used, and the copy must keep the spare room as well.
  ir[0] = 2, ir[1] = 0, jc[1] = 1, jc[2] = 2;
  ryGetPr(s.get())[0] = 5, ryGetPi(s.get())[1] = -1;
  NativeArray copy(ryDuplicateArray(s.get()));
  EXPECT_TRUE(ryIsSparse(copy.get()));
  EXPECT_EQ(ryGetNzmax_730(copy.get()), 4u);
  EXPECT_NE(ryGetIr_730(copy.get()), ir);
  EXPECT_TRUE(ryIsIdentical(s.get(), copy.get()));
  ryGetPi(s.get())[1] = 1;
  EXPECT_EQ(ryGetPi(copy.get())[1], -1);
}

TEST_F(Copy, FailedDeepCopyLeaksNothing) {
  NativeArray original = nested();
  long headers = ryLiveHeaderCount(), bodies = ryLiveBodyCount();
  // Fail each allocation of the copy in turn until one succeeds.
  bool copied = false;
  for (long n = 1; n < 64 && !copied; ++n) {
    ryFailNthAllocation(n);
    NativeArray copy(ryDuplicateArray(original.get()));
    // Disarms the injection, so that a failure still pending after a successful copy cannot hit a
    // later allocation.
    ryFailNthAllocation(0);
    copied = copy != nullptr;
    if (!copied) {
      EXPECT_EQ(ryLiveHeaderCount(), headers) << n;
      EXPECT_EQ(ryLiveBodyCount(), bodies) << n;
    }
  }
  EXPECT_TRUE(copied);
  // A header of a nested element that cannot be made fails the whole copy.
  ryFailNextCreation();
  EXPECT_EQ(ryDuplicateArray(original.get()), nullptr);
  EXPECT_EQ(ryLiveHeaderCount(), headers);
}

// Large bodies are not zero-filled and may reuse a freed buffer: a copy
// must hold its own source's values, and a zero-filled creation zeros.
TEST_F(Copy, LargeDeepCopiesHoldTheirSourceAfterEarlierCopiesWereFreed) {
  const size_t n = size_t{6} << 20;  // 48 MiB of doubles
  NativeArray first(ryCreateDoubleMatrix(n, 1, ryREAL));
  NativeArray second(ryCreateDoubleMatrix(n, 1, ryREAL));
  for (size_t i = 0; i < n; ++i) {
    // The first array holds values from 1 upwards and the second none above 0, so leftovers of one
    // can never pass for the other.
    ryGetPr(first.get())[i] = 1.0 + static_cast<double>(i);
    ryGetPr(second.get())[i] = -static_cast<double>(i % 1000);
  }
  NativeArray copy(ryDuplicateArray(first.get()));
  ASSERT_TRUE(copy);
  EXPECT_TRUE(ryIsIdentical(first.get(), copy.get()));
  // Frees the buffer before the next copy is made. reset() alone would evaluate its argument
  // first, with the old copy still alive.
  copy.reset();
  copy.reset(ryDuplicateArray(second.get()));
  ASSERT_TRUE(copy);
  EXPECT_TRUE(ryIsIdentical(second.get(), copy.get()));
  copy.reset();
  NativeArray zeros(ryCreateDoubleMatrix(n, 1, ryREAL));
  const double* z = ryGetPr(zeros.get());
  size_t nonZero = 0;
  for (size_t i = 0; i < n; ++i) nonZero += z[i] != 0;
  EXPECT_EQ(nonZero, 0u);
}

TEST_F(Copy, SharedCopiesSeeEachOthersWritesAndReallocations) {
  NativeArray a(ryCreateDoubleMatrix(1, 2, ryREAL));
  NativeArray b(ryCreateSharedDataCopy(a.get()));
  EXPECT_EQ(ryLiveHeaderCount(), 2);
  EXPECT_EQ(ryLiveBodyCount(), 1);
  ryGetPr(b.get())[1] = 4;
  EXPECT_EQ(ryGetPr(a.get())[1], 4);

  // Reallocation may move the buffer, so the new pointer must be set again. It is stored in the
  // shared body, which is how b finds it too.
  void* grown = ryRealloc(ryGetData(a.get()), 8 * sizeof(double));
  ASSERT_TRUE(grown);
  rySetData(a.get(), grown);
  EXPECT_EQ(ryGetData(b.get()), grown);
  double* imag = static_cast<double*>(ryCalloc(2, sizeof(double)));
  rySetImagData(b.get(), imag);
  EXPECT_TRUE(ryIsComplex(a.get()));

  a.reset();  // the body lives on in b
  EXPECT_EQ(ryGetPr(b.get())[1], 4);
  EXPECT_EQ(ryLiveBodyCount(), 1);
}

TEST_F(Copy, SharedCopiesOfContainersAndSparseShareSlotsAndBuffers) {
  NativeArray cell(ryCreateCellMatrix_730(1, 2));
  NativeArray view(ryCreateSharedDataCopy(cell.get()));
  ryArray* element = ryCreateString("x");
  ASSERT_EQ(rySetCell_730(view.get(), 1, element), 0);
  EXPECT_EQ(ryGetCell_730(cell.get(), 1), element);
  view.reset();  // the element belongs to the shared body, not to a header
  EXPECT_EQ(ryGetCell_730(cell.get(), 1), element);

  NativeArray s(ryCreateSparse_730(5, 1, 1, ryREAL));
  NativeArray t(ryCreateSharedDataCopy(s.get()));
  // Both ir and pr grow from 1 to 3 entries before nzmax is raised, so nzmax never promises more
  // room than the buffers have.
  size_t* ir = static_cast<size_t*>(ryRealloc(ryGetIr_730(t.get()), 3 * sizeof(size_t)));
  double* pr = static_cast<double*>(ryRealloc(ryGetPr(t.get()), 3 * sizeof(double)));
  rySetIr_730(t.get(), ir);
  rySetData(t.get(), pr);
  rySetNzmax_730(t.get(), 3);
  ir[2] = 4;
  EXPECT_EQ(ryGetIr_730(s.get()), ir);
  EXPECT_EQ(ryGetNzmax_730(s.get()), 3u);
  EXPECT_EQ(ryGetIr_730(s.get())[2], 4u);
}

TEST_F(Copy, SharedCopyKeepsClassAndHasItsOwnScope) {
  NativeArray a(ryCreateNumericMatrix_730(0, 0, ryOPAQUE_CLASS, ryREAL));
  // Moves a away from the scope of 1 that a new array gets, to show that the shared copy starts at
  // 1 and does not take over the 0.
  rySetArrayScope(a.get(), 0);
  NativeArray b(ryCreateSharedDataCopy(a.get()));
  EXPECT_EQ(b->class_tag(), ryOPAQUE_CLASS);
  EXPECT_EQ(ryGetClassID(b.get()), ryOPAQUE_CLASS);
  EXPECT_EQ(ryGetArrayScope(b.get()), 1);
  EXPECT_EQ(ryGetArrayScope(a.get()), 0);
  EXPECT_EQ(ryCreateSharedDataCopy(nullptr), nullptr);
  EXPECT_EQ(ryDuplicateArray(nullptr), nullptr);
  ryFailNextCreation();
  EXPECT_EQ(ryCreateSharedDataCopy(a.get()), nullptr);
}

}  // namespace
