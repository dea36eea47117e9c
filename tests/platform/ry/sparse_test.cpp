#include "platform/ry/ry_fixture.h"

#include <vector>

namespace {

class Sparse : public RyTest {};

TEST_F(Sparse, NewArrayHasEmptyCompressedColumns) {
  NativeArray s(ryCreateSparse_730(3, 4, 5, ryCOMPLEX));
  ASSERT_TRUE(s);
  EXPECT_TRUE(ryIsSparse(s.get()));
  EXPECT_EQ(ryGetNzmax_730(s.get()), 5u);
  EXPECT_EQ(ryGetNumberOfElements(s.get()), 12u);
  const size_t* jc = ryGetJc_730(s.get());
  EXPECT_EQ(std::vector<size_t>(jc, jc + 5), std::vector<size_t>(5, 0));
  // ir, pr and pi have room for nzmax entries.
  ryGetIr_730(s.get())[4] = 2;
  ryGetPr(s.get())[4] = 1;
  ryGetPi(s.get())[4] = 1;
  EXPECT_TRUE(ryIsComplex(s.get()));
  EXPECT_FALSE(ryIsComplex(NativeArray(ryCreateSparse_730(3, 4, 5, ryREAL)).get()));
}

TEST_F(Sparse, LogicalValuesAreBytes) {
  NativeArray s(ryCreateSparseLogicalMatrix_730(2, 2, 2));
  EXPECT_EQ(ryGetElementSize(s.get()), 1u);
  EXPECT_EQ(ryGetClassID(s.get()), ryLOGICAL_CLASS);
  EXPECT_EQ(static_cast<void*>(ryGetLogicals(s.get())), ryGetData(s.get()));
}

TEST_F(Sparse, ZeroCapacityStillHasBuffers) {
  NativeArray s(ryCreateSparse_730(0, 0, 0, ryREAL));
  ASSERT_TRUE(s);
  EXPECT_EQ(ryGetNzmax_730(s.get()), 0u);
  EXPECT_NE(ryGetIr_730(s.get()), nullptr);
  EXPECT_NE(ryGetPr(s.get()), nullptr);
  EXPECT_EQ(ryGetJc_730(s.get())[0], 0u);
}

TEST_F(Sparse, FullArraysHaveNoSparseFields) {
  NativeArray full(ryCreateDoubleMatrix(2, 2, ryREAL));
  size_t* ir = static_cast<size_t*>(ryCalloc(1, sizeof(size_t)));
  rySetIr_730(full.get(), ir);  // ignored: the buffer stays ours
  rySetNzmax_730(full.get(), 9);
  EXPECT_EQ(ryGetIr_730(full.get()), nullptr);
  EXPECT_EQ(ryGetJc_730(full.get()), nullptr);
  EXPECT_EQ(ryGetNzmax_730(full.get()), 0u);
  ryFree(ir);
}

TEST_F(Sparse, StoredElementsDecideEquality) {
  // [0 5; 0 0] with one stored element, built twice with different capacity.
  auto make = [](size_t nzmax) {
    ryArray* s = ryCreateSparse_730(2, 2, nzmax, ryREAL);
    ryGetJc_730(s)[2] = 1;
    ryGetJc_730(s)[1] = 0;
    ryGetIr_730(s)[0] = 0;
    ryGetPr(s)[0] = 5;
    return NativeArray(s);
  };
  NativeArray a = make(1), b = make(4);
  EXPECT_TRUE(ryIsIdentical(a.get(), b.get()));
  ryGetIr_730(b.get())[0] = 1;
  EXPECT_FALSE(ryIsIdentical(a.get(), b.get()));
  NativeArray full(ryCreateDoubleMatrix(2, 2, ryREAL));
  ryGetPr(full.get())[2] = 5;
  EXPECT_FALSE(ryIsIdentical(a.get(), full.get()));
}

}  // namespace
