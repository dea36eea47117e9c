#include "array/linear_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "array_test_support.h"
#include "sparse/sparse_fixture.h"

namespace {

enum class Form { lookup, write, field };

struct Case {
  const char* name;
  Form form;
  NativeArray (*make)();
  std::vector<size_t> subscripts;  // empty with `nullList` gives a null list
  bool nullList;
  const char* field;
  size_t index;      // when `error` is null
  bool found;
  const char* error;  // the exact text, or null
};

NativeArray full23() { return doubleMatrix(2, 3); }
NativeArray sparse3() {
  return makeSparse(4, 3, {{0, 0, 1, 0}, {2, 1, 2, 0}, {3, 2, 3, 0}}, 5);
}
NativeArray struct22of3() { return structArray(2, 2, {"a", "b", "c"}); }
NativeArray struct12of1() { return structArray(1, 2, {"only"}); }
NativeArray struct22of0() { return structArray(2, 2, {}); }

const char* kListForm = "Attempt to access element at index [3,1] in array of dimensions [2,3]";

class CheckedLinearIndex : public ::testing::TestWithParam<int> {};

const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"lookup 2x3 (2,3)", Form::lookup, full23, {2, 3}, false, nullptr, 5, true, nullptr},
      {"lookup 2x3 (3,1)", Form::lookup, full23, {3, 1}, false, nullptr, 0, true, kListForm},
      {"lookup 2x3 one subscript", Form::lookup, full23, {6}, false, nullptr, 5, true, nullptr},
      {"lookup 2x3 one subscript 7", Form::lookup, full23, {7}, false, nullptr, 0, true,
       "Attempt to access element at index 7  in array of size 6"},
      {"lookup 2x3 one subscript 0", Form::lookup, full23, {0}, false, nullptr, 0, true,
       "Attempt to access element at index 0  in array of size 6"},
      {"lookup null list", Form::lookup, full23, {}, true, nullptr, 0, true, "Invalid argument"},
      {"lookup no subscripts", Form::lookup, full23, {}, false, nullptr, 0, true,
       "Incompatible number of dimensions"},
      {"lookup three subscripts", Form::lookup, full23, {1, 1, 1}, false, nullptr, 0, true,
       "Incompatible number of dimensions"},
      {"lookup sparse one subscript 3", Form::lookup, sparse3, {3}, false, nullptr, 2, true, nullptr},
      {"lookup sparse one subscript 4", Form::lookup, sparse3, {4}, false, nullptr, 0, true,
       "Attempt to access element at index 4  in array of size 3"},
      {"lookup sparse stored (3,2)", Form::lookup, sparse3, {3, 2}, false, nullptr, 1, true, nullptr},
      {"lookup sparse absent (2,2)", Form::lookup, sparse3, {2, 2}, false, nullptr, 1, false, nullptr},
      {"lookup sparse absent (1,3)", Form::lookup, sparse3, {1, 3}, false, nullptr, 2, false, nullptr},
      {"lookup sparse out of range", Form::lookup, sparse3, {5, 1}, false, nullptr, 0, true,
       "Attempt to access element at index [5,1] in array of dimensions [4,3]"},
      // Structs: the element's first field among F values per element.
      {"lookup struct of 3 (2,2)", Form::lookup, struct22of3, {2, 2}, false, nullptr, 9, true, nullptr},
      {"lookup struct of 1 (1,2)", Form::lookup, struct12of1, {1, 2}, false, nullptr, 1, true, nullptr},
      {"lookup struct of 0 (1,1)", Form::lookup, struct22of0, {1, 1}, false, nullptr, 0, true,
       "Index out of bounds"},
      {"lookup struct of 3 one subscript", Form::lookup, struct22of3, {12}, false, nullptr, 11, true, nullptr},
      {"lookup struct of 0 one subscript", Form::lookup, struct22of0, {1}, false, nullptr, 0, true,
       "Attempt to access element at index 1  in array of size 0"},
      {"write 2x3 (2,3)", Form::write, full23, {2, 3}, false, nullptr, 5, true, nullptr},
      {"write one subscript", Form::write, full23, {6}, false, nullptr, 0, true,
       "Incompatible number of dimensions"},
      {"write null list", Form::write, full23, {}, true, nullptr, 0, true, "Invalid argument"},
      {"write 2x3 (3,1)", Form::write, full23, {3, 1}, false, nullptr, 0, true, kListForm},
      {"write sparse stored (4,3)", Form::write, sparse3, {4, 3}, false, nullptr, 2, true, nullptr},
      {"write struct of 3 (2,2)", Form::write, struct22of3, {2, 2}, false, nullptr, 3, true, nullptr},
      {"field b of (2,2)", Form::field, struct22of3, {2, 2}, false, "b", 10, true, nullptr},
      {"field c one subscript 2", Form::field, struct22of3, {2}, false, "c", 5, true, nullptr},
      {"field one subscript 5", Form::field, struct22of3, {5}, false, "a", 0, true,
       "Attempt to access element at index 5  in array of size 4"},
      {"field of 1 (1,2)", Form::field, struct12of1, {1, 2}, false, "only", 1, true, nullptr},
      {"field of 0", Form::field, struct22of0, {1, 1}, false, "a", 0, true, "Invalid field name"},
      {"field unknown before subscripts", Form::field, struct22of3, {9, 9}, false, "zz", 0, true,
       "Invalid field name"},
      {"field null name", Form::field, struct22of3, {1, 1}, false, nullptr, 0, true, "Invalid argument"},
      {"field null list", Form::field, struct22of3, {}, true, "a", 0, true, "Invalid argument"},
      {"field three subscripts", Form::field, struct22of3, {1, 1, 1}, false, "a", 0, true,
       "Incompatible number of dimensions"},
      {"field out of range", Form::field, struct22of3, {1, 3}, false, "a", 0, true,
       "Attempt to access element at index [1,3] in array of dimensions [2,2]"},
  };
  return table;
}

TEST_P(CheckedLinearIndex, GivesTheDataIndexOrTheExactText) {
  const Case& c = cases()[GetParam()];
  SCOPED_TRACE(c.name);
  NativeArray a = c.make();
  static const size_t noSubscripts[1] = {0};
  const size_t* s = c.nullList ? nullptr : c.subscripts.empty() ? noSubscripts : c.subscripts.data();
  size_t n = c.subscripts.size();
  bool found = true;
  try {
    size_t index = 0;
    switch (c.form) {
      case Form::lookup: index = checked_linear_index(&found, a.get(), n, s); break;
      case Form::write: index = checked_linear_index(a.get(), n, s); break;
      case Form::field:
        index = checked_linear_index(static_cast<const ryArray*>(a.get()), c.field, n, s);
        break;
    }
    ASSERT_EQ(c.error, nullptr) << "no failure, index " << index;
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(found, c.found);
  } catch (const std::exception& e) {
    ASSERT_NE(c.error, nullptr) << e.what();
    EXPECT_STREQ(e.what(), c.error);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CheckedLinearIndex,
                         ::testing::Range(0, static_cast<int>(cases().size())));

TEST(CheckedLinearIndexWrite, StoresAZeroWhereASparseArrayHadNone) {
  NativeArray a = sparse3();
  const size_t s[2] = {2, 2};
  size_t at = checked_linear_index(a.get(), 2, s);
  EXPECT_EQ(at, 1u);
  bool found = false;
  EXPECT_EQ(checked_linear_index(&found, a.get(), 2, s), 1u);
  EXPECT_TRUE(found);
  EXPECT_EQ(ryGetPr(a.get())[at], 0.0);
  EXPECT_EQ(ryGetJc_730(a.get())[3], 4u);
}

TEST(LinearToSubscripts, InvertsLinearIndexOnRandomShapes) {
  std::mt19937 random(7);
  for (int shape = 0; shape < 50; ++shape) {
    size_t count = 1 + random() % 4;
    std::vector<size_t> dims(count);
    size_t elements = 1;
    for (size_t& d : dims) {
      d = 1 + random() % 5;
      elements *= d;
    }
    std::vector<size_t> s(count);
    for (size_t k = 0; k < elements; ++k) {
      linear_to_subscripts(k, dims.data(), count, s.data());
      for (size_t j = 0; j < count; ++j) {
        ASSERT_GE(s[j], 1u);
        ASSERT_LE(s[j], dims[j]);
        ASSERT_EQ(subscript_of(k, dims.data(), count, j), s[j]);
      }
      ASSERT_EQ(linear_index(s.data(), dims.data(), count), k);
    }
  }
}

}  // namespace
