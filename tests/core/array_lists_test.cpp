#include "zanqob/array_list.h"

#include <gtest/gtest.h>

#include "support/native_array_fixture.h"

namespace {

using ArrayLists = NativeArrayTest;

TEST_F(ArrayLists, FreeDestroysAndNullsEachEntrySoASecondFreeDoesNothing) {
  ryArray* list[3] = {ryCreateDoubleScalar(1), nullptr, ryCreateString("x")};
  const long headers = ryLiveHeaderCount();
  zanFreeArrayList(3, list);
  EXPECT_EQ(ryLiveHeaderCount(), headers - 2);
  EXPECT_EQ(list[0], nullptr);
  EXPECT_EQ(list[2], nullptr);
  zanFreeArrayList(3, list);
}

TEST_F(ArrayLists, FreeIgnoresCountsBelowOneAndANullList) {
  ryArray* list[1] = {ryCreateDoubleScalar(1)};
  zanFreeArrayList(0, list);
  zanFreeArrayList(-4, list);
  zanFreeArrayList(1, nullptr);
  ASSERT_NE(list[0], nullptr);
  zanFreeArrayList(1, list);
}

TEST_F(ArrayLists, CellHoldsSharedCopiesAndLeavesTheListToTheCaller) {
  NativeArray a(ryCreateDoubleScalar(4)), b(ryCreateString("text"));
  ryArray* list[3] = {a.get(), nullptr, b.get()};
  const long bodies = ryLiveBodyCount();
  NativeArray cell(zanCreateCellArrayFromArrayList(3, list));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(ryGetClassID(cell.get()), ryCELL_CLASS);
  EXPECT_EQ(ryGetM(cell.get()), 1u);
  EXPECT_EQ(ryGetN(cell.get()), 3u);
  // Shared copies: the elements see the same data, no body was duplicated.
  EXPECT_EQ(ryLiveBodyCount(), bodies + 1);  // the cell's own body
  EXPECT_EQ(ryGetPr(ryGetCell_730(cell.get(), 0)), ryGetPr(a.get()));
  EXPECT_EQ(ryGetCell_730(cell.get(), 1), nullptr);
  EXPECT_TRUE(ryIsIdentical(ryGetCell_730(cell.get(), 2), b.get()));
  cell.reset();
  EXPECT_EQ(ryGetPr(a.get())[0], 4.0);  // still the caller's and alive
}

TEST_F(ArrayLists, CellOfNoEntriesIsZeroByZero) {
  for (int n : {0, -3}) {
    NativeArray cell(zanCreateCellArrayFromArrayList(n, nullptr));
    ASSERT_NE(cell, nullptr) << n;
    EXPECT_EQ(ryGetClassID(cell.get()), ryCELL_CLASS);
    EXPECT_EQ(ryGetM(cell.get()), 0u);
    EXPECT_EQ(ryGetN(cell.get()), 0u);
  }
}

TEST_F(ArrayLists, SharedCopyAndEmptyArray) {
  EXPECT_EQ(zanCreateSharedCopy(nullptr), nullptr);
  NativeArray a(ryCreateDoubleScalar(9));
  NativeArray copy(zanCreateSharedCopy(a.get()));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), a.get());
  EXPECT_EQ(ryGetPr(copy.get()), ryGetPr(a.get()));
  NativeArray empty(zanCreateEmptyArray());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(ryGetClassID(empty.get()), ryUNKNOWN_CLASS);
  EXPECT_TRUE(ryIsEmpty(empty.get()));
  EXPECT_EQ(ryGetNumberOfDimensions_730(empty.get()), 2u);
}

void tripleFirst(int nlhs, ryArray* plhs[], int, const ryArray* prhs[]) {
  if (nlhs > 0) plhs[0] = ryCreateDoubleScalar(3 * ryGetPr(prhs[0])[0]);
}

TEST_F(ArrayLists, FunctionHandleCallsTheNativeFunction) {
  NativeArray handle(zanCreateSimpleFunctionHandle(tripleFirst));
  ASSERT_NE(handle, nullptr);
  EXPECT_TRUE(ryIsFunctionHandle(handle.get()));
  ryGatewayFunction fn = ryGetFunctionHandleFunction(handle.get());
  ASSERT_EQ(fn, &tripleFirst);
  NativeArray in(ryCreateDoubleScalar(5));
  const ryArray* inputs[1] = {in.get()};
  ryArray* outputs[1] = {nullptr};
  fn(1, outputs, 1, inputs);
  NativeArray out(outputs[0]);
  EXPECT_EQ(ryGetPr(out.get())[0], 15.0);
  // A second handle reuses the registration.
  NativeArray again(zanCreateSimpleFunctionHandle(tripleFirst));
  EXPECT_NE(again, nullptr);
}

TEST_F(ArrayLists, FunctionHandleOfNullIsNull) {
  EXPECT_EQ(zanCreateSimpleFunctionHandle(nullptr), nullptr);
}

}  // namespace
