/*
 * Checks how sparse arrays are built from lists of 1-based indices and values, stage by stage and
 * then as a whole. Validation settles the entry count and capacity, collection turns the entries
 * into 0-based triplets ordered by column and row, and a fill function merges the triplets of one
 * cell and writes the column starts. createSparse takes the size from its caller, while
 * createSparseInferRowsCols derives it from the largest indices. The last test compares random
 * constructions bit by bit with a plain model, so entries of one cell must be added in input
 * order.
 */
#include "sparse/sparse_construction.h"

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <typeinfo>

#include "array/array_exceptions.h"
#include "sparse/sparse_fixture.h"
#include "sparse/sparse_triplets.h"
#include "sparse/triplet_collection.h"

// Found by argument lookup, so it lives beside the triplet type.
static bool operator==(const RealTriplet& a, const RealTriplet& b) {
  // NaN is unequal even to itself, so two NaN values are matched explicitly. 0.0 and -0.0 count as
  // equal here.
  return a.row == b.row && a.column == b.column &&
         (a.value == b.value || (std::isnan(a.value) && std::isnan(b.value)));
}

namespace {

class SparseConstructionTest : public NativeArrayTest {};

using Overflow = RangeMaxChecker<std::uint64_t>::overflow_exception;
using Negative = IndexTranslator::negative_index_exception;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The text of what `call` throws, "" when it throws nothing.
std::string thrown(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  // An exception with an empty message would look the same as none, which is why
  // ConstructionRefusals also checks whether an array came back.
  return "";
}

// This text is also expected for counts that do not fit together, such as 4, 2, 4, and not only
// for a mix of null and non-null pointers.
const std::string kInitialData =
    "While creating sparse matrix: row index array, column index array,and initial value array must "
    "all be either NULL or non-NULL";
const std::string kNzmax = "While creating sparse matrix: initial non-zero elements greater than maximum non-zero";

TEST_F(SparseConstructionTest, ValidationChecksInItsOrder) {
  const size_t idx[1] = {1};
  const double val[1] = {1};
  const size_t* I = idx;
  const double* V = val;
  struct Case {
    const char* what;
    size_t rowCount;
    const size_t* rows;
    size_t columnCount;
    const size_t* columns;
    ryClassID id;
    size_t valueCount;
    const double* re;
    const double* im;
    size_t nzmax;
    ryComplexity complexity;
    std::string error;  // "" when it passes
    size_t entries, validatedNzmax;
  };
  // Each count must be 1 or equal the largest: 4, 1, 4 gives 4 entries, while 4, 2, 4 and 0, 5, 5
  // are refused. An nzmax of 0 becomes the entry count, 2 is refused for 3 entries, and 7 is kept.
  // Imaginary values matter only when the complexity is not 0, so a real request passes with them
  // alone.
  const Case cases[] = {
      {"rows without columns", 1, I, 1, nullptr, 6, 1, V, nullptr, 0, 0, kInitialData, 0, 0},
      {"indices without values", 1, I, 1, I, 6, 1, nullptr, nullptr, 0, 0, kInitialData, 0, 0},
      {"complex without imaginary values", 1, I, 1, I, 6, 1, V, nullptr, 0, 1, kInitialData, 0, 0},
      {"complexity 2 without imaginary values", 1, I, 1, I, 6, 1, V, nullptr, 0, 2, kInitialData, 0, 0},
      {"real with only imaginary values", 2, nullptr, 2, nullptr, 6, 2, nullptr, V, 0, 0, "", 2, 2},
      {"complex logical", 1, I, 1, I, 3, 1, V, V, 0, 1, "Complex not support for type: logical", 0, 0},
      {"single", 1, I, 1, I, 7, 1, V, nullptr, 0, 0, "Sparse not support for type: single", 0, 0},
      {"pointers before classes", 1, I, 1, nullptr, 3, 1, nullptr, nullptr, 0, 1, kInitialData, 0, 0},
      {"counts 4, 1, 4", 4, nullptr, 1, nullptr, 6, 4, nullptr, nullptr, 0, 0, "", 4, 4},
      {"counts 4, 2, 4", 4, nullptr, 2, nullptr, 6, 4, nullptr, nullptr, 0, 0, kInitialData, 0, 0},
      {"counts 0, 5, 5", 0, nullptr, 5, nullptr, 6, 5, nullptr, nullptr, 0, 0, kInitialData, 0, 0},
      {"counts 3, 3, 3 with nzmax 2", 3, nullptr, 3, nullptr, 6, 3, nullptr, nullptr, 2, 0, kNzmax, 0, 0},
      {"counts 3, 3, 3 with nzmax 7", 3, nullptr, 3, nullptr, 6, 3, nullptr, nullptr, 7, 0, "", 3, 7},
      {"all counts 0", 0, nullptr, 0, nullptr, 3, 0, nullptr, nullptr, 0, 0, "", 0, 0},
  };
  for (const Case& c : cases) {
    // No passing case expects 99, so an output that was never written shows up.
    size_t entries = 99, nzmax = 99;
    const std::string error = thrown([&] {
      validateSparseArguments(c.rowCount, c.rows, c.columnCount, c.columns, c.id, c.valueCount, c.re, c.im,
                              c.nzmax, c.complexity, &entries, &nzmax);
    });
    EXPECT_EQ(error, c.error) << c.what;
    if (c.error.empty()) {
      EXPECT_EQ(entries, c.entries) << c.what;
      EXPECT_EQ(nzmax, c.validatedNzmax) << c.what;
    }
  }
}

TEST_F(SparseConstructionTest, FillsMergeRunsAndWriteEveryColumnStart) {
  {
    NativeArray a(ryCreateSparse_730(2, 2, 3, ryREAL));
    // The fill expects triplets already ordered by column and row, so that entries of one cell are
    // neighbours and form a run.
    fillSparseReal(a.get(), TripletVector<RealTriplet>{{0, 0, 1.0}, {0, 0, -1.0}, {1, 0, 2.0}});
    EXPECT_EQ(irOf(a.get()), (std::vector<size_t>{0, 1}));
    EXPECT_EQ(prOf(a.get()), (std::vector<double>{0.0, 2.0}));  // a sum of 0 is stored
    // Column c occupies the positions from jc[c] up to but not including jc[c + 1]. Column 0 has
    // two elements and column 1 none, so the 2 is repeated.
    EXPECT_EQ(jcOf(a.get()), (std::vector<size_t>{0, 2, 2}));
  }
  {
    NativeArray a(ryCreateSparse_730(1, 3, 2, ryCOMPLEX));
    fillSparseComplex(a.get(), TripletVector<ComplexTriplet>{{0, 1, 1, 2}, {0, 1, 3, -2}});
    // The real and imaginary parts are added separately: 1 + 3 = 4 and 2 - 2 = 0. The keys of a
    // Model are column first, then row.
    EXPECT_EQ(contents(a.get()), (Model{{{1, 0}, {4, 0}}}));
    EXPECT_EQ(jcOf(a.get()), (std::vector<size_t>{0, 0, 1, 1}));
  }
  struct LogicalCase {
    TripletVector<LogicalTriplet> triplets;
    ryLogical stored;
  };
  // A byte alone in its cell is stored unchanged, so 2 stays 2. Merged bytes become 0 or 1: 2 with
  // 1 and 0 with 7 give 1, while 0 with 0 gives a stored 0.
  const LogicalCase logicalCases[] = {{{{1, 1, 2}}, 2}, {{{1, 1, 2}, {1, 1, 1}}, 1}, {{{1, 1, 0}, {1, 1, 0}}, 0},
                                      {{{1, 1, 0}, {1, 1, 7}}, 1}};
  for (const LogicalCase& c : logicalCases) {
    NativeArray a(ryCreateSparseLogicalMatrix_730(2, 2, 2));
    fillSparseLogical(a.get(), c.triplets);
    EXPECT_EQ(ryGetLogicals(a.get())[0], c.stored);
    EXPECT_EQ(jcOf(a.get()), (std::vector<size_t>{0, 0, 1}));
  }
  // Without triplets the fill still owes the array its 4 + 1 column starts, all 0.
  NativeArray none(ryCreateSparse_730(3, 4, 1, ryREAL));
  fillSparseReal(none.get(), {});
  EXPECT_EQ(jcOf(none.get()), (std::vector<size_t>(5, 0)));
}

// One collection with given dimensions (m x n) or, when m is 0 and n is 0,
// inferred ones; 1-based index lists of equal length, real values.
struct Collected {
  std::vector<RealTriplet> triplets;
  std::uint64_t largestRow = 0, largestColumn = 0;
};

Collected collect(const std::vector<size_t>& rows, const std::vector<size_t>& columns,
                  const std::vector<double>& values, bool given, std::uint64_t m = 0, std::uint64_t n = 0) {
  // The flag given alone chooses the mode. With it set, an m or n of 0 is a real limit that admits
  // no index; without it, m and n are ignored.
  Collected out;
  TripletVector<RealTriplet> v;
  const IndexArray r{rows.data()}, c{columns.data()};
  const RealValues x{values.data()};
  if (given) {
    using Checker = RangeMaxChecker<std::uint64_t>;
    // In this mode each index is checked against its limit and an exception ends the collection;
    // the two largest indices in the result stay 0.
    collectTriplets(v, values.size(), RangedIndex<IndexArray, Checker>{r, Checker(m)},
                    RangedIndex<IndexArray, Checker>{c, Checker(n)}, x);
  } else {
    // The trackers impose no upper limit and record the largest 0-based indices in the result,
    // from which a caller can derive the size.
    collectTriplets(v, values.size(), RangedIndex<IndexArray, RangeMaxTracker>{r, RangeMaxTracker(out.largestRow)},
                    RangedIndex<IndexArray, RangeMaxTracker>{c, RangeMaxTracker(out.largestColumn)}, x);
  }
  out.triplets.assign(v.begin(), v.end());
  return out;
}

TEST_F(SparseConstructionTest, CollectionTranslatesDropsZerosAndOrders) {
  const double a = 1.5, b = 2.5, c = 3.5;
  struct Case {
    const char* what;
    std::vector<size_t> rows, columns;
    std::vector<double> values;
    std::vector<RealTriplet> expected;
  };
  // Collection keeps duplicates as separate triplets and leaves merging to the fill functions.
  // Their order must therefore be stable, or a sum in floating point could change.
  const Case cases[] = {
      {"nothing", {}, {}, {}, {}},
      {"out of order sorts", {2, 1}, {1, 1}, {a, b}, {{0, 0, b}, {1, 0, a}}},
      {"one cell twice stays in input order", {1, 1, 2}, {1, 1, 1}, {a, b, c}, {{0, 0, a}, {0, 0, b}, {1, 0, c}}},
      {"a dropped zero takes no part in the order", {2, 1, 3}, {1, 1, 1}, {a, 0, c}, {{1, 0, a}, {2, 0, c}}},
      {"a smaller column sorts", {1, 1}, {2, 1}, {a, b}, {{0, 0, b}, {0, 1, a}}},
      {"the sort is stable", {2, 1, 1}, {1, 1, 1}, {a, b, c}, {{0, 0, b}, {0, 0, c}, {1, 0, a}}},
      {"NaN kept, -0 dropped", {1, 2}, {1, 1}, {kNaN, -0.0}, {{0, 0, kNaN}}},
  };
  for (const Case& k : cases) {
    // A 5 x 5 limit admits all indices of the table, the largest being 3, so both modes must yield
    // the same triplets.
    EXPECT_EQ(collect(k.rows, k.columns, k.values, true, 5, 5).triplets, k.expected) << k.what;
    EXPECT_EQ(collect(k.rows, k.columns, k.values, false).triplets, k.expected) << k.what;
  }
  // Inferred: zero entries count in the largest indices.
  const Collected inferred = collect({5, 2}, {1, 3}, {0, 1}, false);
  EXPECT_EQ(inferred.triplets, (std::vector<RealTriplet>{{1, 2, 1}}));
  // Row 5 belongs to the entry with value 0, so the largest row is 5 - 1 = 4 although the only
  // triplet lies in row 1.
  EXPECT_EQ(inferred.largestRow, 4u);
  EXPECT_EQ(inferred.largestColumn, 2u);
}

TEST_F(SparseConstructionTest, CollectionValuesOfEveryKind) {
  TripletVector<ComplexTriplet> complex;
  const double re[] = {0, kNaN, -0.0, 0}, im[] = {kNaN, 0, 0.0, 1};
  const size_t rows[] = {1, 2, 3, 4};
  using Checker = RangeMaxChecker<std::uint64_t>;
  // An IndexArray holds 1-based indices, but a SingleIndex is handed over already 0-based: the 0
  // here passes a limit of 1 and means the first column.
  collectTriplets(complex, 4, RangedIndex<IndexArray, Checker>{{rows}, Checker(4)},
                  RangedIndex<SingleIndex, Checker>{{0}, Checker(1)}, ComplexValues{re, im});
  // An entry is dropped only when both parts are zero. NaN differs from zero, so the first two
  // entries stay, and so does (0, 1).
  ASSERT_EQ(complex.size(), 3u);
  EXPECT_EQ(complex[0].row, 0u);
  EXPECT_EQ(complex[1].row, 1u);
  EXPECT_EQ(complex[2].row, 3u);  // (-0, 0) dropped
  TripletVector<LogicalTriplet> logical;
  collectTriplets(logical, 3, RangedIndex<SingleIndex, Checker>{{1}, Checker(2)},
                  RangedIndex<SingleIndex, Checker>{{0}, Checker(1)}, SingleLogicalValue{2});
  ASSERT_EQ(logical.size(), 3u);  // three equal triplets, no sort
  for (const LogicalTriplet& t : logical) EXPECT_EQ(t.value, 2);
}

TEST_F(SparseConstructionTest, CollectionRaisesTheFirstBadIndex) {
  struct Case {
    const char* what;
    std::vector<size_t> rows, columns;
    std::vector<double> values;
    std::uint64_t m, n;
    const std::type_info& error;
  };
  // Entries are checked in input order, the row before the column, and before a zero value is
  // dropped. With 3 rows, index 3 becomes 2 and passes, while 4 becomes 3 and is refused even at
  // value 0.
  const Case cases[] = {
      {"index 0 at a zero value", {1, 0}, {1, 1}, {1, 0}, 3, 3, typeid(Negative)},
      {"row 3 of 3 passes, row 4 does not", {3, 4}, {1, 1}, {1, 0}, 3, 3, typeid(Overflow)},
      {"no rows admit nothing", {1}, {1}, {0}, 0, 3, typeid(Overflow)},
      {"row 0 before a column beyond", {0}, {9}, {1}, 3, 3, typeid(Negative)},
      {"row beyond before column 0", {9}, {0}, {1}, 3, 3, typeid(Overflow)},
      {"entry 1 before entry 3", {1, 0, 1, 9}, {1, 1, 1, 1}, {1, 1, 1, 1}, 3, 3, typeid(Negative)},
  };
  for (const Case& c : cases) {
    try {
      collect(c.rows, c.columns, c.values, true, c.m, c.n);
      ADD_FAILURE() << c.what;
    } catch (const std::exception& e) {
      // The reference is polymorphic, so typeid yields the type actually thrown, and a class
      // derived from the expected one would not match.
      EXPECT_EQ(typeid(e), c.error) << c.what;
      EXPECT_STREQ(e.what(), std::exception().what()) << c.what;  // no text of their own
    }
  }
}

// The stored elements of a new array, checked whole.
struct Expected {
  std::uint64_t m, n, nzmax;
  bool complex;
  Model elements;
  int scope = 0;  // the empty result comes as the native library makes it
};

void expectArray(const ryArray* a, const Expected& e, const char* what) {
  // A fatal assertion returns from this helper only, so the test goes on with its next array after
  // a null one.
  ASSERT_NE(a, nullptr) << what;
  EXPECT_TRUE(ryIsSparse(a)) << what;
  EXPECT_EQ(ryGetM(a), e.m) << what;
  EXPECT_EQ(ryGetN(a), e.n) << what;
  EXPECT_EQ(ryGetNzmax_730(a), e.nzmax) << what;
  EXPECT_EQ(ryIsComplex(a), e.complex) << what;
  EXPECT_TRUE(storageIsSound(a)) << what;
  EXPECT_EQ(contents(a), e.elements) << what;
  EXPECT_EQ(ryGetArrayScope(a), e.scope) << what;
}

TEST_F(SparseConstructionTest, ConstructionInBothModes) {
  // The NativeArray temporaries below live until the end of their full expression, so expectArray
  // can read the array through the raw pointer.
  const size_t row2[] = {2}, cols14[] = {1, 4}, zero[] = {0}, one[] = {1}, rows34[] = {3, 4}, ones[] = {1, 1};
  const double v50[] = {5, 0}, v1[] = {1}, v0[] = {0, 0}, v7[] = {7}, im[] = {2, 3};
  // Given 3 x 4, one row for two entries: the zero value is skipped.
  expectArray(NativeArray(createSparse(1, row2, 2, cols14, 6, 2, v50, nullptr, 3, 4, 0, 0)).get(),
              {3, 4, 2, false, {{{0, 1}, {5, 0}}}}, "given");
  // Inferred: the skipped zero still widens the array.
  expectArray(NativeArray(createSparseInferRowsCols(1, row2, 2, cols14, 6, 2, v50, nullptr, 0, 0)).get(),
              {2, 4, 2, false, {{{0, 1}, {5, 0}}}}, "inferred");
  // The largest 0-based index is 0 in both directions, and adding 1 gives the size 1 x 1.
  expectArray(NativeArray(createSparseInferRowsCols(1, one, 1, one, 6, 1, v1, nullptr, 0, 0)).get(),
              {1, 1, 1, false, {{{0, 0}, {1, 0}}}}, "inferred 1 x 1");
  // Both entries are dropped, yet rows 3 and 4 still give a height of 4, and nzmax is the entry
  // count 2 and not the number of stored elements.
  expectArray(NativeArray(createSparseInferRowsCols(2, rows34, 2, ones, 6, 2, v0, nullptr, 0, 0)).get(),
              {4, 1, 2, false, {}}, "inferred, all zero");
  // One value for every entry; the cell's entries merge.
  expectArray(NativeArray(createSparse(1, nullptr, 1, nullptr, 6, 3, nullptr, nullptr, 2, 2, 0, 0)).get(),
              {2, 2, 3, false, {}, 1}, "values absent");
  // The single value serves both entries, and as both lie in the first cell it holds 7 + 7 = 14.
  expectArray(NativeArray(createSparse(2, ones, 1, one, 6, 1, v7, nullptr, 2, 2, 0, 0)).get(),
              {2, 2, 2, false, {{{0, 0}, {14, 0}}}}, "single value");
  // The second entry has real part 0 but imaginary part 3, so it is kept. The requested nzmax of 5
  // exceeds the 2 entries and is used as it is.
  expectArray(NativeArray(createSparse(2, ones, 2, cols14, 6, 2, v50, im, 1, 4, 5, 1)).get(),
              {1, 4, 5, true, {{{0, 0}, {5, 2}}, {{3, 0}, {0, 3}}}}, "complex");
  // Any non-zero complexity builds a complex array, as it does when empty.
  expectArray(NativeArray(createSparse(2, ones, 2, cols14, 6, 2, v50, im, 1, 4, 0, 2)).get(),
              {1, 4, 2, true, {{{0, 0}, {5, 2}}, {{3, 0}, {0, 3}}}}, "complexity 2");
  expectArray(NativeArray(createSparse(0, nullptr, 0, nullptr, 6, 0, nullptr, nullptr, 2, 3, 0, 2)).get(),
              {2, 3, 0, true, {}, 1}, "empty, complexity 2");
  expectArray(NativeArray(createSparse(0, nullptr, 0, nullptr, 6, 0, nullptr, nullptr, 2, 3, 4, 0)).get(),
              {2, 3, 4, false, {}, 1}, "no entries");
  // With no entries there is no largest index to add 1 to, so the size is 0 x 0 and not 1 x 1.
  expectArray(NativeArray(createSparseInferRowsCols(0, nullptr, 0, nullptr, 3, 0, nullptr, nullptr, 4, 0)).get(),
              {0, 0, 4, false, {}, 1}, "inferred, no entries");
  // The lists are non-null and hold an index of 0, which would be refused if read. Counts of 0
  // mean that no element is looked at.
  expectArray(NativeArray(createSparse(0, zero, 0, zero, 6, 0, v7, nullptr, 0, 3, 0, 0)).get(),
              {0, 3, 0, false, {}, 1}, "no rows and no entries");
  const ryLogical bytes[] = {2, 1}, two[] = {2};
  // The bytes 2 and 1 share a cell and become 1, whereas the lone 2 in the next case is stored
  // unchanged.
  expectArray(NativeArray(createSparse(2, ones, 2, ones, 3, 2, bytes, nullptr, 1, 1, 0, 0)).get(),
              {1, 1, 2, false, {{{0, 0}, {1, 0}}}}, "logical cell merged");
  expectArray(NativeArray(createSparseInferRowsCols(1, row2, 1, one, 3, 1, two, nullptr, 0, 0)).get(),
              {2, 1, 1, false, {{{0, 1}, {2, 0}}}}, "logical byte kept");
}

TEST_F(SparseConstructionTest, ConstructionRefusals) {
  const size_t zero[] = {0}, one[] = {1}, three[] = {3}, four[] = {4}, twoOnes[] = {1, 1};
  const double v0[] = {0}, v1[] = {1}, re[] = {1, 1}, im[] = {1, 1};
  // Both texts equal that of a plain std::exception, so they do not tell the two types apart;
  // CollectionRaisesTheFirstBadIndex compares the types.
  const std::string negative = Negative().what(), overflow = Overflow().what();
  struct Case {
    const char* what;
    std::function<ryArray*()> call;
    std::string error;  // "" when the call succeeds
  };
  // Validation comes before any index is read, so the complex logical case reports its class
  // although its column is 0. A zero value does not excuse row 4 of 3.
  const Case cases[] = {
      {"single row 0, given", [&] { return createSparse(1, zero, 1, one, 6, 1, v0, nullptr, 3, 3, 0, 0); }, negative},
      {"single column 0, inferred",
       [&] { return createSparseInferRowsCols(1, one, 1, zero, 6, 1, v0, nullptr, 0, 0); }, negative},
      {"row 3 of 3", [&] { return createSparse(1, three, 1, one, 6, 1, v1, nullptr, 3, 3, 0, 0); }, ""},
      {"row 4 of 3 with a zero value",
       [&] { return createSparse(1, four, 1, one, 6, 1, v0, nullptr, 3, 3, 0, 0); }, overflow},
      {"no rows", [&] { return createSparse(1, one, 1, one, 6, 1, v1, nullptr, 0, 3, 0, 0); }, overflow},
      {"no columns", [&] { return createSparse(1, one, 1, one, 6, 1, v1, nullptr, 3, 0, 0, 0); }, overflow},
      {"complex logical before any index",
       [&] { return createSparse(2, twoOnes, 1, zero, 3, 2, re, im, 3, 3, 0, 1); },
       "Complex not support for type: logical"},
      {"nzmax below the entries",
       [&] { return createSparse(2, twoOnes, 1, one, 6, 2, re, nullptr, 3, 3, 1, 0); }, kNzmax},
  };
  for (const Case& c : cases) {
    NativeArray made;
    // When the call throws, reset is never reached and made stays null, which the next check
    // relies on.
    EXPECT_EQ(thrown([&] { made.reset(c.call()); }), c.error) << c.what;
    EXPECT_EQ(made != nullptr, c.error.empty()) << c.what;
  }
}

TEST_F(SparseConstructionTest, AnArrayThatCannotBeMadeThrowsAndLeavesNothing) {
  const size_t rows[] = {2, 1, 2}, columns[] = {1, 1, 3};
  const double re[] = {1, 2, 3}, im[] = {4, 5, 6};
  const std::string plain = std::exception().what();
  // Creation itself, then each buffer it allocates (ir, jc, pr, pi).
  for (long failing = 0; failing <= 4; ++failing) {
    if (failing == 0) ryFailNextCreation();
    else ryFailNthAllocation(failing);
    // Complex data makes pi one of the buffers, so the fourth allocation exists to be failed.
    EXPECT_EQ(thrown([&] { createSparse(3, rows, 3, columns, 6, 3, re, im, 2, 3, 0, 1); }), plain) << failing;
    // Clears the request so that it cannot carry over into a later construction.
    ryFailNthAllocation(0);
  }
  // The empty result hands a failure back as null instead.
  ryFailNextCreation();
  EXPECT_EQ(createSparse(0, nullptr, 0, nullptr, 6, 0, nullptr, nullptr, 2, 3, 0, 0), nullptr);
}

// A model that sums each cell's non-zero entries in input order.
struct Entries {
  // Each list holds one item per entry, or a single item that stands for all entries.
  std::vector<size_t> rows, columns;  // 1-based
  std::vector<double> re, im;
  std::vector<ryLogical> bytes;
};

struct ModelArray {
  std::uint64_t m = 0, n = 0;
  // ir runs parallel to the value lists, one item per stored element; jc has n + 1 items.
  std::vector<size_t> ir, jc;
  std::vector<double> pr, pi;
  std::vector<ryLogical> logicals;
};

ModelArray model(const Entries& e, size_t count, int kind, bool given, std::uint64_t m, std::uint64_t n) {
  struct Sum {
    double re, im;
    ryLogical byte;
  };
  // Cells are keyed by column and then row, so walking the map yields the storage order, while
  // each sum grows in input order. That order matters: 0.1 + 1e300 - 1e300 gives 0, but 1e300 -
  // 1e300 + 0.1 gives 0.1.
  std::map<Cell, Sum> cells;
  auto pick = [count](const auto& v, size_t i) { return v.size() == 1 && count > 1 ? v[0] : v[i]; };
  std::uint64_t largestRow = 0, largestColumn = 0;
  for (size_t i = 0; i < count; ++i) {
    // The indices must be at least 1, since 0 would wrap around to the largest unsigned value.
    const std::uint64_t r = pick(e.rows, i) - 1, c = pick(e.columns, i) - 1;
    // Updated before zero values are skipped, because a dropped entry still widens an inferred
    // array.
    largestRow = std::max(largestRow, r);
    largestColumn = std::max(largestColumn, c);
    if (kind == ryLOGICAL_CLASS) {
      const ryLogical b = pick(e.bytes, i);
      if (b == 0) continue;
      auto [it, fresh] = cells.insert({{c, r}, {0, 0, b}});
      if (!fresh) it->second.byte = 1;  // two non-zero bytes merge to 1
      continue;
    }
    const double re = pick(e.re, i), im = kind == 1 ? pick(e.im, i) : 0.0;
    // -0.0 compares equal to 0 and is skipped, while NaN does not and is kept. For real data im is
    // 0.0, so re alone decides.
    if (re == 0 && im == 0) continue;
    // The first entry is stored as it is and not added to 0.0, which would turn a real part of
    // -0.0 into 0.0 and change its bits.
    auto [it, fresh] = cells.insert({{c, r}, {re, im, 0}});
    if (!fresh) {
      // A sum that reaches 0 remains a stored element, as in the fill functions.
      it->second.re += re;
      it->second.im += im;
    }
  }
  ModelArray out;
  out.m = given ? m : largestRow + 1;
  out.n = given ? n : largestColumn + 1;
  out.jc.assign(out.n + 1, 0);
  for (const auto& [cell, sum] : cells) {
    out.ir.push_back(cell.second);
    // Counts go one place to the right, so that the running sum below turns them into starts.
    // Elements in columns 0, 0 and 2 of 3 give 0, 2, 0, 1 and then 0, 2, 2, 3.
    ++out.jc[cell.first + 1];
    out.pr.push_back(sum.re);
    out.pi.push_back(sum.im);
    out.logicals.push_back(sum.byte);
  }
  for (size_t c = 1; c <= out.n; ++c) out.jc[c] += out.jc[c - 1];
  return out;
}

template <class T>
bool sameBits(const T* a, const std::vector<T>& b) {
  // Comparing bytes tells 0.0 from -0.0 and lets equal NaN patterns match, neither of which ==
  // would do. The length of a is not known here, so callers must first establish that it holds at
  // least b.size() elements. An empty vector may have a null data pointer, so memcmp is not called
  // for it.
  return b.empty() || std::memcmp(a, b.data(), b.size() * sizeof(T)) == 0;
}

// Random shapes (small, tall with long columns, very wide), duplicates,
// zeros, -0, NaN, single lists, both modes, ordered and unordered input;
// every stored bit equals the model's.  kind: 0 real, 1 complex, 3 logical.
TEST_F(SparseConstructionTest, RandomConstructionAgreesWithAnInputOrderModel) {
  // The seed is fixed and the generator's sequence is standardised, so the same draws come in each
  // run.
  std::mt19937_64 rng(2026);
  // At most 6000 values of 1e300 are added, about 6e303, which is below the double range's limit.
  // No infinity arises, so a NaN in a sum can only come from a NaN in the pool.
  const double pool[] = {0.0, -0.0, kNaN, 1.0, -1.0, 0.1, 2.5, 1e300, -1e300, 3.0};
  struct Shape {
    // Storage grows with the columns and the entries but not with the rows: 2 to the power of 40
    // rows need no extra memory, while 200000 columns need 200001 starts.
    std::uint64_t m, n;
    size_t entries;
  };
  // 40 x 30 with up to 6000 entries lies on both sides of the point where
  // the cells become few beside the entries.
  const Shape shapes[] = {{1, 1, 5},     {3, 4, 20},         {7, 1, 40},   {1, 9, 30},
                          {50, 50, 400}, {1000000, 3, 3000}, {std::uint64_t{1} << 40, 2, 500},
                          {20, 200000, 300}, {40, 30, 6000}};
  const int shapeCount = static_cast<int>(std::size(shapes));
  // The shape changes every round and the kind every 9 rounds, so 27 rounds in a row cover all
  // pairs of the two.
  for (int round = 0; round < 50 * shapeCount; ++round) {
    const Shape& shape = shapes[round % shapeCount];
    const int kindIndex = (round / shapeCount) % 3;  // every shape with every kind
    const int kind = kindIndex == 2 ? ryLOGICAL_CLASS : kindIndex;
    const bool given = rng() % 2, ordered = rng() % 3 == 0;
    // At least one entry is drawn, because the model infers a size of largest index + 1 and would
    // give 1 x 1 for empty input, where the library gives 0 x 0.
    const size_t count = 1 + rng() % shape.entries;
    // A narrow window of rows and columns makes duplicates likely.
    const std::uint64_t rowSpan = rng() % 2 ? shape.m : std::min<std::uint64_t>(shape.m, 3);
    const std::uint64_t columnSpan = rng() % 2 ? shape.n : std::min<std::uint64_t>(shape.n, 3);
    Entries e;
    const bool singleRow = rng() % 6 == 0, singleColumn = rng() % 6 == 0, singleValue = rng() % 6 == 0;
    std::vector<std::pair<Cell, size_t>> order;
    // Braces evaluate their items from left to right, so the column is always drawn before the row
    // and the sequence does not depend on the compiler.
    for (size_t i = 0; i < count; ++i) order.push_back({{rng() % columnSpan, rng() % rowSpan}, i});
    // Cells compare by column and then row, which is the order that collection produces.
    if (ordered) std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [cell, i] : order) {
      e.rows.push_back(cell.second + 1);
      e.columns.push_back(cell.first + 1);
      e.re.push_back(pool[rng() % 10]);
      e.im.push_back(pool[rng() % 10]);
      // Bytes from 0 to 3 include dropped zeros and values above 1, which are stored unchanged
      // only when alone in their cell.
      e.bytes.push_back(static_cast<ryLogical>(rng() % 4));
    }
    if (singleRow) e.rows.resize(1);
    if (singleColumn) e.columns.resize(1);
    if (singleValue) { e.re.resize(1); e.im.resize(1); e.bytes.resize(1); }
    // Three single lists would make just one entry. Repeating the row keeps the drawn count, with
    // all entries falling into one cell.
    if (singleRow && singleColumn && singleValue) e.rows = std::vector<size_t>(count, e.rows[0]);
    const ryClassID id = kind == ryLOGICAL_CLASS ? ryLOGICAL_CLASS : ryDOUBLE_CLASS;
    const void* values = kind == ryLOGICAL_CLASS ? static_cast<const void*>(e.bytes.data()) : e.re.data();
    const void* imag = kind == 1 ? e.im.data() : nullptr;
    const ryComplexity complexity = kind == 1 ? ryCOMPLEX : ryREAL;
    const size_t valueCount = kind == ryLOGICAL_CLASS ? e.bytes.size() : e.re.size();
    // An nzmax of 0 is passed in both modes, so the capacity checked below must be the entry
    // count.
    NativeArray a(given ? createSparse(e.rows.size(), e.rows.data(), e.columns.size(), e.columns.data(), id,
                                       valueCount, values, imag, shape.m, shape.n, 0, complexity)
                        : createSparseInferRowsCols(e.rows.size(), e.rows.data(), e.columns.size(),
                                                    e.columns.data(), id, valueCount, values, imag, 0,
                                                    complexity));
    // Lists cut to one item do not lower the entry count, which is the largest of the three.
    const size_t entries = std::max({e.rows.size(), e.columns.size(), valueCount});
    const ModelArray want = model(e, entries, kind, given, shape.m, shape.n);
    const std::string what = "round " + std::to_string(round);
    ASSERT_TRUE(a) << what;
    ASSERT_EQ(ryGetM(a.get()), want.m) << what;
    ASSERT_EQ(ryGetN(a.get()), want.n) << what;
    // The starts and rows are compared before the values, so the number of stored elements is
    // settled when sameBits reads the raw buffers.
    ASSERT_EQ(jcOf(a.get()), want.jc) << what;
    ASSERT_EQ(irOf(a.get()), want.ir) << what;
    ASSERT_EQ(ryGetNzmax_730(a.get()), entries) << what;
    if (kind == ryLOGICAL_CLASS) {
      ASSERT_TRUE(sameBits(ryGetLogicals(a.get()), want.logicals)) << what;
    } else {
      ASSERT_TRUE(sameBits(ryGetPr(a.get()), want.pr)) << what;
      ASSERT_EQ(ryIsComplex(a.get()), kind == 1) << what;
      if (kind == 1) {
        ASSERT_TRUE(sameBits(ryGetPi(a.get()), want.pi)) << what;
      }
    }
  }
}

}  // namespace
