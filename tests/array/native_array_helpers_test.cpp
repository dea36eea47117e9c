#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "array/array_exceptions.h"
#include "array/native_array_compare.h"
#include "array/native_array_counts.h"
#include "array/native_array_creation.h"
#include "array_test_support.h"
#include "sparse/sparse_fixture.h"

namespace {

class NativeArrayHelpers : public NativeArrayTest {};

NativeArray scalar(double v) { return NativeArray(ryCreateDoubleScalar(v)); }

TEST_F(NativeArrayHelpers, CompareOrdersNullFirstThenByLengthThenBytes) {
  NativeArray a = scalar(1), b = scalar(2), wide = doubleMatrix(1, 4);
  EXPECT_EQ(compare_arrays(nullptr, nullptr), 0);
  EXPECT_EQ(compare_arrays(nullptr, a.get()), -1);
  EXPECT_EQ(compare_arrays(a.get(), nullptr), 1);
  EXPECT_EQ(compare_arrays(a.get(), a.get()), 0);
  // A longer form orders after, whatever its bytes: the wide row starts
  // with the smaller value.
  EXPECT_EQ(compare_arrays(b.get(), wide.get()), -1);
  EXPECT_EQ(compare_arrays(wide.get(), b.get()), 1);
  EXPECT_LT(compare_arrays(a.get(), b.get()) * compare_arrays(b.get(), a.get()), 0);
}

TEST_F(NativeArrayHelpers, IdenticalArraysHashAndCompareAlike) {
  // The native library's identical pairs: -0 and 0, a logical 2 and 1.
  NativeArray zero = scalar(0.0), minusZero = scalar(-0.0);
  NativeArray one(ryCreateLogicalScalar(1)), two(ryCreateLogicalScalar(2));
  ASSERT_TRUE(arrays_identical(zero.get(), minusZero.get()));
  ASSERT_TRUE(arrays_identical(one.get(), two.get()));
  EXPECT_EQ(hash_array(zero.get()), hash_array(minusZero.get()));
  EXPECT_EQ(hash_array(one.get()), hash_array(two.get()));
  EXPECT_EQ(compare_arrays(zero.get(), minusZero.get()), 0);
  EXPECT_EQ(hash_array(nullptr), 0);
  EXPECT_TRUE(arrays_identical(nullptr, nullptr));
  EXPECT_FALSE(arrays_identical(zero.get(), nullptr));
  EXPECT_FALSE(arrays_identical(nullptr, zero.get()));
}

TEST_F(NativeArrayHelpers, CountsByKind) {
  struct Row {
    const char* name;
    NativeArray array;
    size_t nonzeros, maxNonzeros, dataElements;
    int fields;
  };
  Row rows[] = {
      {"null", nullptr, 0, 0, 0, 0},
      {"2x3 double", doubleMatrix(), 6, 6, 6, 0},
      {"empty double", NativeArray(ryCreateNumericMatrix_730(0, 3, ryDOUBLE_CLASS, ryREAL)), 0, 0, 0, 0},
      {"sparse 3 of 5", makeSparse(4, 3, {{0, 0, 1, 0}, {2, 1, 2, 0}, {3, 2, 3, 0}}, 5), 3, 5, 3, 0},
      {"1x2 struct of 3", structArray(1, 2, {"a", "b", "c"}), 2, 2, 6, 3},
      {"2x2 struct of 0", structArray(2, 2, {}), 4, 4, 0, 0},
      {"cell 1x4", NativeArray(ryCreateCellMatrix_730(1, 4)), 4, 4, 4, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(count_nonzeros(r.array.get()), r.nonzeros);
    EXPECT_EQ(count_max_nonzeros(r.array.get()), r.maxNonzeros);
    EXPECT_EQ(count_data_elements(r.array.get()), r.dataElements);
    EXPECT_EQ(struct_field_count(r.array.get()), r.fields);
  }
}

TEST_F(NativeArrayHelpers, StructFieldNameWithinTheFieldsOnly) {
  NativeArray s = structArray(1, 1, {"alpha", "beta"});
  NativeArray d = doubleMatrix();
  EXPECT_STREQ(struct_field_name(s.get(), 0), "alpha");
  EXPECT_STREQ(struct_field_name(s.get(), 1), "beta");
  EXPECT_EQ(struct_field_name(s.get(), 2), nullptr);
  EXPECT_EQ(struct_field_name(s.get(), -1), nullptr);
  EXPECT_EQ(struct_field_name(d.get(), 0), nullptr);
  EXPECT_EQ(struct_field_name(nullptr, 0), nullptr);
}

TEST_F(NativeArrayHelpers, ExtractSubscriptsAlongADimension) {
  NativeArray a = doubleMatrix(2, 3);
  std::vector<std::uint64_t> out(10, 99);
  EXPECT_EQ(extract_subscripts(a.get(), 1, out.data(), 10), 6u);
  EXPECT_EQ(std::vector<std::uint64_t>(out.begin(), out.begin() + 7),
            (std::vector<std::uint64_t>{1, 1, 2, 2, 3, 3, 99}));
  out.assign(10, 99);
  EXPECT_EQ(extract_subscripts(a.get(), 0, out.data(), 4), 4u);
  EXPECT_EQ(std::vector<std::uint64_t>(out.begin(), out.begin() + 5),
            (std::vector<std::uint64_t>{1, 2, 1, 2, 99}));
  EXPECT_EQ(extract_subscripts(a.get(), 2, out.data(), 10), 0u);
  EXPECT_EQ(extract_subscripts(nullptr, 0, out.data(), 10), 0u);
  NativeArray s = makeSparse(4, 3, {{0, 0, 1, 0}, {2, 1, 2, 0}, {3, 2, 3, 0}}, 5);
  EXPECT_EQ(extract_subscripts(s.get(), 0, out.data(), 10), 3u);
  EXPECT_EQ(std::vector<std::uint64_t>(out.begin(), out.begin() + 3),
            (std::vector<std::uint64_t>{1, 3, 4}));
}

TEST_F(NativeArrayHelpers, MakeComplexAddsZerosOrStaysRealOnFailure) {
  NativeArray a = doubleMatrix(2, 2);
  make_native_complex(a.get());
  ASSERT_TRUE(ryIsComplex(a.get()));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ryGetPi(a.get())[i], 0.0);
  double* part = ryGetPi(a.get());
  make_native_complex(a.get());  // already complex: untouched
  EXPECT_EQ(ryGetPi(a.get()), part);

  NativeArray empty(ryCreateNumericMatrix_730(0, 0, ryDOUBLE_CLASS, ryREAL));
  make_native_complex(empty.get());
  EXPECT_FALSE(ryIsComplex(empty.get()));

  NativeArray b = doubleMatrix(2, 2);
  ryFailNthAllocation(1);
  EXPECT_THROW(make_native_complex(b.get()), MemoryException);
  EXPECT_FALSE(ryIsComplex(b.get()));
  EXPECT_EQ(ryGetPi(b.get()), nullptr);

  NativeArray s = makeSparse(3, 3, {{1, 1, 5, 0}}, 4);
  make_native_complex(s.get());
  EXPECT_TRUE(ryIsComplex(s.get()));
}

TEST_F(NativeArrayHelpers, CreationFollowsTheDimensionRuleAndRefusesNothingMade) {
  const size_t five[1] = {5};
  const size_t three[3] = {2, 3, 4};
  NativeArray row(create_native_array::numeric(1, five, ryINT8_CLASS, ryREAL));
  EXPECT_EQ(ryGetM(row.get()), 1u);
  EXPECT_EQ(ryGetN(row.get()), 5u);
  NativeArray none(create_native_array::numeric(0, five, rySINGLE_CLASS, ryCOMPLEX));
  EXPECT_EQ(ryGetNumberOfElements(none.get()), 0u);
  EXPECT_EQ(ryGetClassID(none.get()), rySINGLE_CLASS);
  NativeArray cube(create_native_array::cell(3, three));
  EXPECT_EQ(ryGetNumberOfDimensions_730(cube.get()), 3u);
  NativeArray chars(create_native_array::chars(0, nullptr));
  EXPECT_EQ(ryGetClassID(chars.get()), ryCHAR_CLASS);
  const char* names[2] = {"a", "b"};
  NativeArray noFields(create_native_array::structure(1, five, -1, names));
  EXPECT_EQ(ryGetNumberOfFields(noFields.get()), 0);
  NativeArray emptyStruct(create_native_array::structure(0, nullptr, 2, names));
  EXPECT_EQ(ryGetNumberOfFields(emptyStruct.get()), 0);
  NativeArray nullText(create_native_array::string(nullptr));
  NativeArray emptyText(create_native_array::string(""));
  EXPECT_TRUE(ryIsIdentical(nullText.get(), emptyText.get()));

  using Make = ryArray* (*)();
  Make makers[] = {
      [] { return create_native_array::empty(ryCELL_CLASS); },
      [] { return create_native_array::numeric(0, nullptr, ryDOUBLE_CLASS, ryREAL); },
      [] { return create_native_array::logical(0, nullptr); },
      [] { return create_native_array::string("text"); },
      [] {
        const char* rows[1] = {"x"};
        return create_native_array::char_matrix_from_strings(1, rows);
      },
  };
  for (Make make : makers) {
    ryFailNextCreation();
    EXPECT_THROW(make(), MemoryException);
  }
}

}  // namespace
