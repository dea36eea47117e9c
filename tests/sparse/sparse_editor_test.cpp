/*
 * Checks how SparseEditor and the free sparse functions search, change, grow, shrink and copy
 * arrays built by makeSparse. An editor works on a raw array pointer and hands changed buffers and
 * capacity back when it goes out of scope, so a test closes the editor's block before it reads the
 * array through the native accessors. storageIsSound then checks the layout, and contents gives a
 * map keyed by (column, row) to compare with a model. The allocation tests arm a failure counter
 * after the setup and reset it with 0 before the checks.
 */
#include "sparse/sparse_editor.h"

#include <cmath>
#include <limits>
#include <random>

#include "array/array_exceptions.h"
#include "sparse/sparse_capacity.h"
#include "sparse/sparse_storage.h"
#include "sparse/sparse_fixture.h"

namespace {

class SparseEditorTest : public NativeArrayTest {};

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// Small requests are doubled and rounded up to a multiple of 64: 200 gives 400, then 448, and 65
// gives 130, then 192. Requests of 600 and 700 lie above 5 % of 10000, which is 500, and get the
// smaller steps 640 and 768. The total is the number of cells, so capacity above it would be room
// that no element could use.
TEST_F(SparseEditorTest, NextCapacityDoublesThenStepsAndNeverExceedsTheTotal) {
  struct Case {
    std::uint64_t request, capacity, total, expected;
  };
  const Case cases[] = {
      {1, 0, 10000, 64},          {200, 64, 1000000, 448},    {65, 64, 10000, 192},
      {600, 512, 10000, 640},     {700, 512, 10000, 768},     {5, 10, 4, 4},
      {10, 0, 4, 4},              // the total caps even a larger request
      {1, 0, 0, 0},
      // rows x columns that wrap: the total saturates instead of becoming 0
      {65, 64, zan::sparse::saturatingMul(std::uint64_t{1} << 40, std::uint64_t{1} << 40), 192},
      // rounding near the top saturates instead of wrapping to a small step
      {kMax - 10, std::uint64_t{1} << 63, kMax, kMax},
      {kMax, kMax - 1, kMax, kMax},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SparseEditor::nextCapacity(c.request, c.capacity, c.total), c.expected)
        << c.request << ", " << c.capacity << ", " << c.total;
  // Totals near 2^64: 5 % computed as a product would wrap; every answer
  // still covers the request and stays within the total.
  for (std::uint64_t total : {kMax, kMax - 63, kMax / 3, std::uint64_t{1} << 63}) {
    // The first request is just past a twentieth of the total, the last is the total itself. Half
    // the request is passed as the old capacity, so the call has to grow. With request == total
    // the two bounds leave one answer, the total.
    for (std::uint64_t request : {total / 20 + 1, total / 2, total - 1, total}) {
      std::uint64_t got = SparseEditor::nextCapacity(request, request / 2, total);
      EXPECT_GE(got, request) << total << " " << request;
      EXPECT_LE(got, total) << total << " " << request;
    }
  }
}

// A 10 x 10 diagonal of `count` elements 1..count with room for `nzmax`.
NativeArray diagonal(std::uint64_t count, std::uint64_t nzmax, bool complex = false) {
  // count must not exceed 10, since element i sits at row i and column i. The values are distinct
  // and the imaginary part is the negated real one, so a shift that moves pr, pi and ir by
  // different amounts shows up in contents.
  std::vector<Stored> e;
  for (std::uint64_t i = 0; i < count; ++i) e.push_back({i, i, double(i + 1), complex ? -double(i + 1) : 0});
  return makeSparse(10, 10, e, nzmax, complex);
}

TEST_F(SparseEditorTest, EraseShrinksToTheCountOnlyWhenAThirdIsUnused) {
  struct Case {
    std::uint64_t nzmax, nnz, erased, nzmaxAfter;
  };
  // The count after the erasure decides. With room for 10, going from 7 to 6 elements gives 3 * 6
  // = 18 <= 20 and shrinks to 6, while going from 8 to 7 gives 21 > 20 and keeps 10. With {3, 1}
  // no element is left and the capacity stops at 1.
  const Case cases[] = {
      {10, 7, 3, 6}, {10, 8, 3, 10}, {9, 7, 0, 6}, {3, 1, 0, 1},
      {1, 1, 0, 1},  // the last element: capacity 1 is kept, never 0 bytes
      {6, 5, 4, 4},  // 3 nnz = 2 nzmax exactly
      {7, 6, 0, 7},
  };
  for (const Case& c : cases) {
    for (bool complex : {false, true}) {
      NativeArray a = diagonal(c.nnz, c.nzmax, complex);
      Model expected = contents(a.get());
      expected.erase({c.erased, c.erased});
      {
        SparseEditor editor(a.get());
        const auto [first, last] = editor.findInColumn(c.erased, c.erased);
        // findInColumn returns a half-open range, one long when the row is stored. Its start is
        // the position that erase needs, and the assertion ends the test before a wrong position
        // is erased.
        ASSERT_EQ(last, first + 1);
        editor.erase(first, c.erased, c.erased);
        EXPECT_EQ(editor.nnz(), c.nnz - 1);
      }
      EXPECT_EQ(ryGetNzmax_730(a.get()), c.nzmaxAfter) << c.nzmax << " " << c.nnz;
      EXPECT_TRUE(storageIsSound(a.get()));
      EXPECT_EQ(contents(a.get()), expected);
    }
  }
}

// The shrink reallocates pr, then pi, then ir; whichever fails, the erased
// element is gone, the rest intact, and nzmax never exceeds what every
// buffer still holds.
TEST_F(SparseEditorTest, AShrinkThatFailsLeavesASoundArray) {
  // Once pr has shrunk to 6 it has room for only 6 values, so nzmax must be 6 even though ir, or
  // both pi and ir, still have 10 entries.
  const std::uint64_t expectedNzmax[] = {10, 6, 6};  // pr failed: nothing shrunk
  for (long failing = 1; failing <= 3; ++failing) {
    NativeArray a = diagonal(7, 10, true);
    Model expected = contents(a.get());
    expected.erase({3, 3});
    // Armed after diagonal has allocated its buffers, so that the count starts at the editor's own
    // reallocations.
    ryFailNthAllocation(failing);
    {
      SparseEditor editor(a.get());
      editor.erase(editor.findInColumn(3, 3).first, 3, 3);
    }
    ryFailNthAllocation(0);
    EXPECT_EQ(ryGetNzmax_730(a.get()), expectedNzmax[failing - 1]) << failing;
    EXPECT_TRUE(storageIsSound(a.get())) << failing;
    EXPECT_EQ(contents(a.get()), expected) << failing;
  }
}

TEST_F(SparseEditorTest, SettingAValueFollowsTheOtherPart) {
  struct Case {
    const char* what;
    std::vector<Stored> initial;
    bool complex;
    std::uint64_t row, column;
    double value;
    bool realPart;
    Model expected;
    bool complexAfter;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Model keys are (column, row), so the element set at row 1, column 0 appears as {0, 1}. An
  // element goes only when both parts are zero: 2+5i with its real part set to zero stays as 0+5i.
  // Removing the last element of a complex array leaves the array complex.
  const Case cases[] = {
      {"zero on an absent element", {{0, 0, 1, 0}}, false, 1, 1, 0.0, true, {{{0, 0}, {1, 0}}}, false},
      {"-0 removes a real element", {{1, 1, 3, 0}}, false, 1, 1, -0.0, true, {}, false},
      {"zero real keeps a non-zero imaginary", {{1, 0, 2, 5}}, true, 1, 0, 0.0, true, {{{0, 1}, {0, 5}}}, true},
      {"zero imaginary keeps a non-zero real", {{1, 0, 2, 5}}, true, 1, 0, 0.0, false, {{{0, 1}, {2, 0}}}, true},
      {"zero real with a zero imaginary removes", {{1, 0, 2, 0}}, true, 1, 0, 0.0, true, {}, true},
      {"zero imaginary with a zero real removes", {{1, 0, 0, 5}}, true, 1, 0, 0.0, false, {}, true},
      {"NaN is stored", {}, false, 2, 1, nan, true, {{{1, 2}, {nan, 0}}}, false},
      {"overwrite", {{0, 1, 4, 0}}, false, 0, 1, 7.5, true, {{{1, 0}, {7.5, 0}}}, false},
      {"imaginary on a stored real element creates the part",
       {{0, 0, 1, 0}, {1, 1, 2, 0}}, false, 1, 1, 3.0, false, {{{0, 0}, {1, 0}}, {{1, 1}, {2, 3}}}, true},
      {"imaginary on an absent element of a real array",
       {{0, 0, 1, 0}}, false, 2, 0, 3.0, false, {{{0, 0}, {1, 0}}, {{0, 2}, {0, 3}}}, true},
      {"zero imaginary on an absent element changes nothing", {{0, 0, 1, 0}}, false, 2, 0, 0.0, false,
       {{{0, 0}, {1, 0}}}, false},
      {"insert between two", {{0, 0, 1, 0}, {2, 0, 3, 0}}, false, 1, 0, 2.0, true,
       {{{0, 0}, {1, 0}}, {{0, 1}, {2, 0}}, {{0, 2}, {3, 0}}}, false},
  };
  // The map's own == would reject the NaN case, since NaN differs from itself. Here two NaNs count
  // as equal, and so do 0 and -0. The size check comes first because j is stepped along with i and
  // has no end test of its own.
  auto same = [](const Model& a, const Model& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
      auto eq = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
      if (i->first != j->first || !eq(i->second.first, j->second.first) ||
          !eq(i->second.second, j->second.second))
        return false;
    }
    return true;
  };
  for (const Case& c : cases) {
    // With room for 2, the "insert between two" case starts full, so it covers growth as well as
    // the shift of the later row.
    NativeArray a = makeSparse(3, 2, c.initial, 2, c.complex);
    {
      SparseEditor editor(a.get());
      // setDouble also returns true when there is nothing to do, as for a zero on an absent
      // element.
      EXPECT_TRUE(editor.setDouble(c.row, c.column, c.value, c.realPart)) << c.what;
    }
    EXPECT_TRUE(storageIsSound(a.get())) << c.what;
    EXPECT_TRUE(same(contents(a.get()), c.expected)) << c.what;
    EXPECT_EQ(ryIsComplex(a.get()), c.complexAfter) << c.what;
  }
}

// A logical byte other than 1 must survive: 2 goes in and 2 comes out. The array starts full, so
// the first call also has to grow it. Writing 0 to the stored element at (0, 0) removes it, which
// is why only the cell (1, 1) remains.
TEST_F(SparseEditorTest, LogicalBytesAreStoredAsGiven) {
  NativeArray a = makeSparse(2, 2, {{0, 0, 1, 0}}, 1, false, true);
  {
    SparseEditor editor(a.get());
    EXPECT_TRUE(editor.setLogical(1, 1, 2, true));
    EXPECT_EQ(editor.getLogical(1, 1, true), 2);
    EXPECT_TRUE(editor.setLogical(0, 0, 0, true));
    EXPECT_EQ(editor.getLogical(0, 0, true), 0);
  }
  EXPECT_TRUE(storageIsSound(a.get()));
  EXPECT_EQ(contents(a.get()), (Model{{{1, 1}, {2, 0}}}));
}

TEST_F(SparseEditorTest, IndexArraysListRowsOrColumnsInStorageOrder) {
  NativeArray a = makeSparse(3, 2, {{2, 0, 1, 0}, {0, 1, 1, 0}}, 2);
  NativeArray empty = makeSparse(3, 2, {}, 2);
  struct Case {
    const ryArray* array;
    std::uint64_t dimension, capacity;
    std::vector<std::uint64_t> expected;
  };
  // Indices come out 1-based: the stored rows 2 and 0 are listed as 3 and 1, their columns 0 and 1
  // as 1 and 2. Storage goes by column, so row 3 comes before row 1. Dimension 2 is neither rows
  // nor columns and gives an empty list.
  const Case cases[] = {
      {a.get(), 0, 5, {3, 1}}, {a.get(), 1, 5, {1, 2}}, {a.get(), 0, 1, {3}},
      {a.get(), 1, 1, {1}},    {a.get(), 2, 5, {}},     {empty.get(), 0, 5, {}},
  };
  for (const Case& c : cases) {
    // 99 is no index of this array, so a returned count larger than what was really filled shows
    // up as 99 in the comparison.
    std::vector<std::uint64_t> out(5, 99);
    const std::uint64_t written = sparseIndexArrays(c.array, c.dimension, out.data(), c.capacity);
    out.resize(written);
    EXPECT_EQ(out, c.expected) << c.dimension << " " << c.capacity;
  }
}

TEST_F(SparseEditorTest, FindRowGivesThePositionOrTheInsertionPoint) {
  NativeArray a = makeSparse(6, 3, {{1, 1, 1, 0}, {3, 1, 1, 0}, {5, 1, 1, 0}, {0, 2, 1, 0}}, 4);
  struct Case {
    std::uint64_t row, column;
    bool found;
    std::uint64_t position;
  };
  // The storage holds ir = {1, 3, 5, 0} and jc = {0, 0, 3, 4}. Row 2 in column 1 belongs between
  // rows 1 and 3, hence position 1. Row 5 in column 2 comes after the entry at 3, hence 4, one
  // past the last element. Positions count through the whole array, not from the column's start.
  const Case cases[] = {{0, 0, false, 0}, {0, 1, false, 0}, {1, 1, true, 0}, {2, 1, false, 1},
                        {5, 1, true, 2},  {4, 1, false, 2}, {5, 2, false, 4}, {0, 2, true, 3}};
  for (const Case& c : cases) {
    std::uint64_t position = 99;
    EXPECT_EQ(sparseFindRow(a.get(), c.row, c.column, &position), c.found) << c.row << "," << c.column;
    EXPECT_EQ(position, c.position) << c.row << "," << c.column;
  }
  EXPECT_EQ(sparseNonzeroCount(a.get()), 4u);
  EXPECT_EQ(sparseCapacity(a.get()), 4u);
}

TEST_F(SparseEditorTest, InsertZeroElementGrowsAFullArrayByExactlyOne) {
  NativeArray a = makeSparse(4, 2, {{1, 0, 5, 7}, {2, 1, 6, 8}}, 2, true);
  EXPECT_EQ(sparseInsertZeroElement(a.get(), 1, 0), 0u);  // stored: unchanged
  EXPECT_EQ(ryGetNzmax_730(a.get()), 2u);
  // Position 1 is the front of column 1, before row 2. The new element is stored with both parts 0
  // and stays, unlike a zero given to setDouble.
  EXPECT_EQ(sparseInsertZeroElement(a.get(), 0, 1), 1u);
  EXPECT_EQ(ryGetNzmax_730(a.get()), 3u);
  EXPECT_TRUE(storageIsSound(a.get()));
  EXPECT_EQ(contents(a.get()), (Model{{{0, 1}, {5, 7}}, {{1, 0}, {0, 0}}, {{1, 2}, {6, 8}}}));
}

TEST_F(SparseEditorTest, InsertZeroElementThatCannotGrowThrowsAndKeepsTheArraySound) {
  // Each of the three reallocations (pr, pi, ir) fails in turn.
  for (long failing = 1; failing <= 3; ++failing) {
    NativeArray a = makeSparse(4, 2, {{1, 0, 5, 7}, {2, 1, 6, 8}}, 2, true);
    const Model before = contents(a.get());
    ryFailNthAllocation(failing);
    EXPECT_THROW(sparseInsertZeroElement(a.get(), 0, 1), MemoryException) << failing;
    ryFailNthAllocation(0);
    // When pi or ir fails, pr has already been reallocated for 3 elements. nzmax must still say 2,
    // the room that all the buffers have.
    EXPECT_EQ(ryGetNzmax_730(a.get()), 2u);
    EXPECT_TRUE(storageIsSound(a.get()));
    EXPECT_EQ(contents(a.get()), before);
  }
}

TEST_F(SparseEditorTest, WriteBackHandsOverOnlyWhatChanged) {
  NativeArray a = makeSparse(100, 1, {{0, 0, 1, 0}}, 1);
  void* pr = ryGetData(a.get());
  {
    SparseEditor editor(a.get());
    editor.attach(a.get());  // the same array: nothing written back, nothing recached
    EXPECT_EQ(ryGetData(a.get()), pr);
    const double v = 2;
    // The arguments start with position, row and column: position 1 is behind the stored row 0 in
    // column 0. The new capacity is 64, which is below the 100 cells that cap it.
    ASSERT_TRUE(editor.insert(1, 5, 0, &v, true));  // beyond capacity: buffers move
    EXPECT_EQ(ryGetNzmax_730(a.get()), 1u);         // not yet handed over
  }
  // A non-owning editor's end leaves the array alive with every change.
  EXPECT_EQ(ryGetNzmax_730(a.get()), 64u);
  EXPECT_TRUE(storageIsSound(a.get()));
  EXPECT_EQ(contents(a.get()), (Model{{{0, 0}, {1, 0}}, {{0, 5}, {2, 0}}}));
}

TEST_F(SparseEditorTest, AnOwningEditorDestroysItsArray) {
  SparseEditor editor;
  EXPECT_EQ(editor.release(), nullptr);
  // release ends the NativeArray's hold, so the editor has the only pointer. The owning flag is
  // set once and stays in force over the next attach, so the second array goes when the editor
  // does.
  editor.attach(makeSparse(2, 2, {}, 1).release());
  editor.setOwns(true);
  // Attaching another destroys the owned one, which nothing else holds.
  editor.attach(makeSparse(3, 3, {}, 1).release());
  EXPECT_EQ(editor.rows(), 3u);
  // The fixture's live counters show whether both arrays went.
}

TEST_F(SparseEditorTest, CopyPartGivesARealArrayOfEitherPart) {
  NativeArray a = makeSparse(3, 2, {{2, 0, 1, -1}, {0, 1, 2, -2}}, 4, true);
  NativeArray re(copySparsePart(a.get(), true));
  NativeArray im(copySparsePart(a.get(), false));
  EXPECT_FALSE(ryIsComplex(re.get()));
  EXPECT_EQ(ryGetNzmax_730(re.get()), 4u);
  EXPECT_EQ(contents(re.get()), (Model{{{0, 2}, {1, 0}}, {{1, 0}, {2, 0}}}));
  EXPECT_EQ(contents(im.get()), (Model{{{0, 2}, {-1, 0}}, {{1, 0}, {-2, 0}}}));
  NativeArray real = makeSparse(3, 2, {{2, 0, 1, 0}}, 1);
  // A real array has no imaginary buffer, so that part reads as zero. The copy keeps the element
  // at (2, 0) as a stored 0 instead of dropping it.
  EXPECT_EQ(contents(NativeArray(copySparsePart(real.get(), false)).get()), (Model{{{0, 2}, {0, 0}}}));
  ryFailNextCreation();
  EXPECT_THROW(copySparsePart(a.get(), true), MemoryException);
}

// Random sets (zeros, -0, NaN, both parts) against a map: after every
// write-back the storage is sound and equals the model.
TEST_F(SparseEditorTest, RandomEditsAgreeWithAMapModel) {
  std::mt19937_64 rng(42);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Four of the eight values are zeros, so about half the writes ask for a zero and removals mix
  // with insertions. The fixed seed repeats the same edits on each run.
  const double values[] = {0.0, -0.0, 0.0, 1.0, -2.5, nan, 3.0, 0.0};
  auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0 || (x == y); };
  for (int round = 0; round < 60; ++round) {
    const std::uint64_t m = 1 + rng() % 9, n = 1 + rng() % 7;
    NativeArray a = makeSparse(m, n, {}, rng() % 3);
    Model model;
    for (int step = 0; step < 120; ++step) {
      const std::uint64_t r = rng() % m, c = rng() % n;
      const double v = values[rng() % 8];
      const bool realPart = rng() % 4 != 0;
      {
        SparseEditor editor(a.get());
        ASSERT_TRUE(editor.setDouble(r, c, v, realPart));
        // NaN passes here untested because it does not equal itself. The comparison of contents
        // below covers it, since same accepts identical bits.
        EXPECT_EQ(editor.getDouble(r, c, realPart) == v || std::isnan(v), true);
      }
      auto it = model.find({c, r});
      // An absent element counts as 0 in both parts, and the part not being set keeps its value.
      double re = it != model.end() ? it->second.first : 0, im = it != model.end() ? it->second.second : 0;
      (realPart ? re : im) = v;
      if (v == 0 && re == 0 && im == 0) model.erase({c, r});
      else model[{c, r}] = {re, im};
      ASSERT_TRUE(storageIsSound(a.get()));
      const Model got = contents(a.get());
      ASSERT_EQ(got.size(), model.size());
      for (auto i = got.begin(), j = model.cbegin(); i != got.end(); ++i, ++j) {
        ASSERT_EQ(i->first, j->first);
        ASSERT_TRUE(same(i->second.first, j->second.first) && same(i->second.second, j->second.second));
      }
    }
  }
}

// Every allocation of a run of inserts and erasures fails once in turn: a
// refused write leaves the array sound and as it was.
TEST_F(SparseEditorTest, FailedGrowthLeavesTheArraySoundAndUnchanged) {
  for (long failing = 1; failing <= 40; ++failing) {
    NativeArray a = makeSparse(20, 20, {}, 0);
    Model model;
    ryFailNthAllocation(failing);
    for (std::uint64_t k = 0; k < 80; ++k) {
      // 7 and 3 share no factor with 20, so the cell depends on k modulo 20 and 20 cells are
      // visited four times. When no write fails, cell (15, 15) gets an imaginary 5 at k = 5, 25 at
      // k = 25 and 0 at k = 45, which removes it.
      const std::uint64_t r = (k * 7) % 20, c = (k * 3) % 20;
      const bool realPart = k % 5 != 0;
      const double v = k % 9 == 0 ? 0.0 : double(k);
      bool ok;
      {
        SparseEditor editor(a.get());
        ok = editor.setDouble(r, c, v, realPart);
      }
      // The model follows only accepted writes, so a write that reports failure but was partly
      // done shows up as a difference below.
      if (ok) {
        auto it = model.find({c, r});
        double re = it != model.end() ? it->second.first : 0, im = it != model.end() ? it->second.second : 0;
        (realPart ? re : im) = v;
        if (v == 0 && re == 0 && im == 0) model.erase({c, r});
        else model[{c, r}] = {re, im};
      }
      ASSERT_TRUE(storageIsSound(a.get())) << failing << " at " << k;
      ASSERT_EQ(contents(a.get()), model) << failing << " at " << k;
    }
    // Clears a failure that the run did not reach, so that it cannot hit makeSparse in the next
    // round.
    ryFailNthAllocation(0);
  }
}

}  // namespace
