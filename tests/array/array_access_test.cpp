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
  static MadeForAccess* make() { return new MadeForAccess; }
  void get_native_array(ryArray** array, int* owned) override {
    *array = ryCreateDoubleScalar(3);
    *owned = 1;
  }

 private:
  MadeForAccess() : ArrayRef(nullptr, false) {}
};

// A host's own handle: no data side.
class HostHandle : public array_ref {
 public:
  int addref() override { return 1; }
  int release() override { return 0; }
#define ZAN_UNUSED(sig) sig override { return {}; }
  ZAN_UNUSED(ryClassID classID())
  ZAN_UNUSED(array_ref* deep_copy())
  void detach() override {}
  ZAN_UNUSED(array_ref* shared_copy())
  ZAN_UNUSED(array_ref* serialize())
  ZAN_UNUSED(size_t element_size())
  ZAN_UNUSED(size_t number_of_elements())
  ZAN_UNUSED(size_t number_of_nonzeros())
  ZAN_UNUSED(size_t maximum_nonzeros())
  ZAN_UNUSED(size_t number_of_dimensions())
  ZAN_UNUSED(array_ref* get_dimensions())
  ZAN_UNUSED(int number_of_fields())
  ZAN_UNUSED(char_buffer* get_field_name(int))
  ZAN_UNUSED(bool is_empty())
  ZAN_UNUSED(bool is_sparse())
  ZAN_UNUSED(bool is_numeric())
  ZAN_UNUSED(bool is_complex())
  ZAN_UNUSED(int make_complex())
  ZAN_UNUSED(bool equals(array_ref*))
  ZAN_UNUSED(int compare_to(array_ref*))
  ZAN_UNUSED(int hash_code())
  ZAN_UNUSED(char_buffer* to_string())
  ZAN_UNUSED(array_ref* row_index())
  ZAN_UNUSED(array_ref* column_index())
  ZAN_UNUSED(array_ref* get_const_char(const char*, size_t, const size_t*))
  ZAN_UNUSED(array_ref* get_int(size_t, const size_t*))
  ZAN_UNUSED(array_ref* getV_const_char(const char*, size_t, va_list))
  ZAN_UNUSED(array_ref* getV_int(size_t, va_list))
  ZAN_UNUSED(int set(array_ref*))
  ZAN_UNUSED(array_ref* real())
  ZAN_UNUSED(array_ref* imag())
  ZAN_UNUSED(int get_numeric_ryUint64(ryUint64*, size_t))
  ZAN_UNUSED(int get_numeric_ryInt64(ryInt64*, size_t))
  ZAN_UNUSED(int get_numeric_ryUint32(ryUint32*, size_t))
  ZAN_UNUSED(int get_numeric_ryInt32(ryInt32*, size_t))
  ZAN_UNUSED(int get_numeric_ryUint16(ryUint16*, size_t))
  ZAN_UNUSED(int get_numeric_ryInt16(ryInt16*, size_t))
  ZAN_UNUSED(int get_numeric_ryUint8(ryUint8*, size_t))
  ZAN_UNUSED(int get_numeric_ryInt8(ryInt8*, size_t))
  ZAN_UNUSED(int get_numeric_rySingle(rySingle*, size_t))
  ZAN_UNUSED(int get_numeric_ryDouble(ryDouble*, size_t))
  ZAN_UNUSED(int get_char(ryChar*, size_t))
  ZAN_UNUSED(int get_logical(ryLogical*, size_t))
  ZAN_UNUSED(int set_numeric_ryUint64(const ryUint64*, size_t))
  ZAN_UNUSED(int set_numeric_ryInt64(const ryInt64*, size_t))
  ZAN_UNUSED(int set_numeric_ryUint32(const ryUint32*, size_t))
  ZAN_UNUSED(int set_numeric_ryInt32(const ryInt32*, size_t))
  ZAN_UNUSED(int set_numeric_ryUint16(const ryUint16*, size_t))
  ZAN_UNUSED(int set_numeric_ryInt16(const ryInt16*, size_t))
  ZAN_UNUSED(int set_numeric_ryUint8(const ryUint8*, size_t))
  ZAN_UNUSED(int set_numeric_ryInt8(const ryInt8*, size_t))
  ZAN_UNUSED(int set_numeric_rySingle(const rySingle*, size_t))
  ZAN_UNUSED(int set_numeric_ryDouble(const ryDouble*, size_t))
  ZAN_UNUSED(int set_char(const ryChar*, size_t))
  ZAN_UNUSED(int set_logical(const ryLogical*, size_t))
#undef ZAN_UNUSED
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
