#include "array/array_access.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "array/array_exceptions.h"
#include "array/array_reference.h"
#include "array/idx_buffer.h"
#include "array_test_support.h"
#include "core/pool_probe.h"
#include "kit/allocator.h"

namespace {

class AccessTest : public NativeArrayTest {};

// A data side whose native array is made for each access.
class MadeForAccess : public ArrayRef {
 public:
  static MadeForAccess* make() { return new (std::nothrow) MadeForAccess; }
  void get_native_array(ryArray** array, int* owned) override {
    *array = ryCreateDoubleScalar(3);
    *owned = 1;
  }

 private:
  MadeForAccess() : ArrayRef(nullptr, false) {}
};


TEST_F(AccessTest, AHandleLendsItsOwnArray) {
  NativeArray a = doubleMatrix();
  ryArray* raw = a.get();
  Handle h(ArrayRef::adopt(zan::NativeArrayPtr(a.release())));
  long headers = ryLiveHeaderCount();
  {
    ArrayAccess access(h.get());
    EXPECT_EQ(access.array(), raw);
    EXPECT_EQ(access.owned(), 0);
  }
  EXPECT_EQ(ryLiveHeaderCount(), headers);
}

TEST_F(AccessTest, AnArrayMadeForTheAccessEndsWithIt) {
  Handle h(MadeForAccess::make());
  long headers = ryLiveHeaderCount();
  {
    ArrayAccess access(static_cast<array_ref*>(h.get()));
    ASSERT_NE(access.array(), nullptr);
    EXPECT_NE(access.owned(), 0);
    EXPECT_EQ(ryLiveHeaderCount(), headers + 1);
  }
  EXPECT_EQ(ryLiveHeaderCount(), headers);
}

TEST_F(AccessTest, NullIsEmptyAndAHostHandleIsRefused) {
  ArrayAccess fromSide(static_cast<array_data_ref*>(nullptr));
  ArrayAccess fromHandle(static_cast<array_ref*>(nullptr));
  EXPECT_EQ(fromSide.array(), nullptr);
  EXPECT_EQ(fromHandle.array(), nullptr);
  HostHandle host;
  try {
    ArrayAccess access(&host);
    FAIL() << "a host's handle was accessed";
  } catch (const IllegalArgumentException& e) {
    EXPECT_STREQ(e.what(), "Invalid argument");
  }
}

using Subscripts = idx_buffer<std::uint64_t, 4>;

TEST(IdxBuffer, UpToFourInsideMoreInOnePoolBlock) {
  long blocks40 = livePoolBlocks(40);
  {
    Subscripts four(4);
    EXPECT_EQ(livePoolBlocks(40), blocks40);
    Subscripts five(5);
    EXPECT_EQ(livePoolBlocks(40), blocks40 + 1);
    const std::uint64_t values[5] = {1, 2, 3, 4, 5};
    five.assign(5, values);
    EXPECT_EQ(five[4], 5u);
    five.assign(2, values);
    EXPECT_EQ(livePoolBlocks(40), blocks40);
    EXPECT_EQ(five.size(), 2u);
    EXPECT_EQ(five[1], 2u);
    five.assign(5, values);
  }
  EXPECT_EQ(livePoolBlocks(40), blocks40);
}

TEST(IdxBuffer, AnOverflowingCountIsRefusedBeforeAllocating) {
  { MemoryException warm; }  // the failure's own record takes pool room once
  long live = ktLiveBlockCount();
  const std::size_t huge = (std::size_t{1} << 61) + 1;
  EXPECT_THROW(Subscripts{huge}, MemoryException);
  Subscripts b(2);
  b[0] = 7;
  EXPECT_THROW(b.assign(huge, nullptr), MemoryException);
  EXPECT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0], 7u);
  EXPECT_EQ(ktLiveBlockCount(), live);
}

TEST(IdxBuffer, AFailedReassignmentKeepsTheOldBlock) {
  // Pool blocks of 2048 bytes come from the utility allocator one by one.
  Subscripts b(300);
  b[299] = 9;
  ktFailNthAllocation(1);
  EXPECT_THROW(b.assign(400, nullptr), MemoryException);
  ktFailNthAllocation(0);
  EXPECT_EQ(b.size(), 300u);
  EXPECT_EQ(b[299], 9u);
  b.assign(400, nullptr);
  EXPECT_EQ(b.size(), 400u);
}

}  // namespace
