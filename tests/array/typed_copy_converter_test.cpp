#include "array/typed_copy_converter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "array/array_reference.h"
#include "array_test_support.h"
#include "sparse/sparse_fixture.h"

namespace {

class Converter : public NativeArrayTest {};

Handle over(NativeArray a) { return Handle(ArrayRef::adopt(zan::NativeArrayPtr(a.release()))); }
array_data_ref& side(const Handle& h) { return *static_cast<ArrayRef*>(h.get()); }

NativeArray cell4() { return NativeArray(ryCreateCellMatrix_730(1, 4)); }
NativeArray struct2() { return structArray(1, 2, {"a"}); }
NativeArray tagged(int tag) { return NativeArray(ryCreateTaggedTestArray(tag, tag)); }

enum Type { asDouble, asUint8, asInt32, asChar, asLogical };

template <ryClassID Id>
int transferAs(array_data_ref& a, bool write, size_t length, void* b) {
  using T = typename element_of<Id>::type;
  return write ? typed_copy_converter<Id>::write(a, static_cast<T*>(b), length)
               : typed_copy_converter<Id>::read(a, static_cast<T*>(b), length);
}

// Runs the member for the type and direction on a sentinel buffer of 8
// elements; `nullBuffer` passes null instead.
int transfer(array_data_ref& a, Type type, bool write, size_t length, bool nullBuffer,
             std::vector<unsigned char>& bytes) {
  void* b = nullBuffer ? nullptr : bytes.data();
  switch (type) {
    case asDouble: return transferAs<ryDOUBLE_CLASS>(a, write, length, b);
    case asUint8: return transferAs<ryUINT8_CLASS>(a, write, length, b);
    case asInt32: return transferAs<ryINT32_CLASS>(a, write, length, b);
    case asChar: return transferAs<ryCHAR_CLASS>(a, write, length, b);
    case asLogical: return transferAs<ryLOGICAL_CLASS>(a, write, length, b);
  }
  return 0;
}

TEST_F(Converter, RefusalsComeInOrderAndTouchNothing) {
  struct Row {
    const char* name;
    NativeArray (*make)();
    Type type;
    size_t length;
    bool nullBuffer;
    const char* error;
  } rows[] = {
      {"null buffer, length 0", [] { return doubleMatrix(); }, asDouble, 0, true, "Illegal argument"},
      {"null buffer on a cell", cell4, asChar, 9, true, "Illegal argument"},
      {"length 7 of 6", [] { return doubleMatrix(); }, asDouble, 7, false, "Index out of bounds"},
      {"cell of 4 asked for 5", cell4, asChar, 5, false, "Index out of bounds"},
      {"char from a cell", cell4, asChar, 1, false, "Cannot convert type: cell to type: char"},
      {"uint8 from a struct", struct2, asUint8, 1, false, "Cannot convert type: struct to type: numeric"},
      {"logical from a cell", cell4, asLogical, 1, false, "Cannot convert type: cell to type: logical"},
      {"double from class 0", [] { return tagged(0); }, asDouble, 0, false,
       "Cannot convert type: unknown to type: numeric"},
      {"uint64 from class 5", [] { return tagged(5); }, asDouble, 0, false,
       "Cannot convert type: unknown to type: numeric"},
      {"char from a function handle", [] { return tagged(16); }, asChar, 0, false,
       "Cannot convert type: function to type: char"},
      {"int32 from an opaque array", [] { return tagged(17); }, asInt32, 0, false,
       "Cannot convert type: opaque to type: numeric"},
      {"logical from an object", [] { return tagged(18); }, asLogical, 0, false,
       "Cannot convert type: object to type: logical"},
  };
  for (const Row& r : rows) {
    for (bool write : {false, true}) {
      SCOPED_TRACE(std::string(r.name) + (write ? " (write)" : " (read)"));
      Handle h = over(r.make());
      NativeArray before(ryDuplicateArray(static_cast<ArrayRef*>(h.get())->native_array()));
      std::vector<unsigned char> sentinel(64, 0xA5), bytes = sentinel;
      EXPECT_EQ(transfer(side(h), r.type, write, r.length, r.nullBuffer, bytes), -1);
      EXPECT_EQ(takeLastError(), r.error);
      EXPECT_EQ(bytes, sentinel);
      EXPECT_TRUE(ryIsIdentical(before.get(), static_cast<ArrayRef*>(h.get())->native_array()));
    }
  }
}

TEST_F(Converter, SameClassCopiesRawBytesAndLeavesTheLastError) {
  Handle h = over(doubleMatrix());
  zancppSetLastError("earlier");
  double out[7] = {0, 0, 0, 0, 0, 0, -1};
  EXPECT_EQ(typed_copy_converter<ryDOUBLE_CLASS>::read(side(h), out, 6), 0);
  EXPECT_EQ(std::vector<double>(out, out + 7), (std::vector<double>{1, 2, 3, 4, 5, 6, -1}));
  EXPECT_EQ(typed_copy_converter<ryDOUBLE_CLASS>::read(side(h), out, 0), 0);
  const double in[2] = {10, 20};
  EXPECT_EQ(typed_copy_converter<ryDOUBLE_CLASS>::write(side(h), in, 2), 0);
  EXPECT_EQ(ryGetPr(static_cast<ArrayRef*>(h.get())->native_array())[1], 20);
  EXPECT_EQ(takeLastError(), "earlier");
}

TEST_F(Converter, OtherClassesConvertTheWholeRun) {
  Handle h = over(doubleMatrix());
  ryGetPr(static_cast<ArrayRef*>(h.get())->native_array())[0] = 2.5;
  ryInt32 ints[3] = {0, 0, 0};
  EXPECT_EQ(typed_copy_converter<ryINT32_CLASS>::read(side(h), ints, 3), 0);
  EXPECT_EQ(std::vector<ryInt32>(ints, ints + 3), (std::vector<ryInt32>{3, 2, 3}));
  const ryInt32 in[2] = {-7, 8};
  EXPECT_EQ(typed_copy_converter<ryINT32_CLASS>::write(side(h), in, 2), 0);
  double* pr = ryGetPr(static_cast<ArrayRef*>(h.get())->native_array());
  EXPECT_EQ(pr[0], -7);
  EXPECT_EQ(pr[1], 8);
  EXPECT_EQ(pr[2], 3);
}

TEST_F(Converter, CharsLogicalsComplexAndSparse) {
  Handle text = over(NativeArray(ryCreateString("hi")));
  ryChar chars[2] = {};
  EXPECT_EQ(typed_copy_converter<ryCHAR_CLASS>::read(side(text), chars, 2), 0);
  EXPECT_EQ(chars[0], u'h');
  EXPECT_EQ(chars[1], u'i');

  NativeArray flags(ryCreateLogicalMatrix_730(1, 3));
  ryGetLogicals(flags.get())[2] = 1;
  Handle logical = over(std::move(flags));
  ryLogical bits[3] = {9, 9, 9};
  EXPECT_EQ(typed_copy_converter<ryLOGICAL_CLASS>::read(side(logical), bits, 3), 0);
  EXPECT_EQ(std::vector<int>(bits, bits + 3), (std::vector<int>{0, 0, 1}));

  Handle complex = over(doubleMatrix(1, 2, true));
  double re[2] = {};
  EXPECT_EQ(typed_copy_converter<ryDOUBLE_CLASS>::read(side(complex), re, 2), 0);
  EXPECT_EQ(re[1], 2);

  Handle sparse = over(makeSparse(4, 3, {{0, 0, 1, 0}, {2, 1, 2, 0}, {3, 2, 3, 0}}, 5));
  double stored[4] = {};
  EXPECT_EQ(typed_copy_converter<ryDOUBLE_CLASS>::read(side(sparse), stored, 3), 0);
  EXPECT_EQ(std::vector<double>(stored, stored + 3), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(typed_copy_converter<ryDOUBLE_CLASS>::read(side(sparse), stored, 4), -1);
  EXPECT_EQ(takeLastError(), "Index out of bounds");
}

}  // namespace
