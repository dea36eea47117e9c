// Writing triplets in any order into a new native sparse array whose cells
// are few beside its entries (many entries per cell): each triplet merges
// into a table of every cell as it comes, so in input order, and the table
// is then read in column-major order.  One pass over the entries, no sort,
// and only the stored elements of the array are touched.  The result is the
// ordered fill's: a cell's first triplet is put and the rest merged with
// the same rules, and a sum of 0 is stored.
#ifndef ZANQOB_SPARSE_DENSE_TRIPLET_FILL_H
#define ZANQOB_SPARSE_DENSE_TRIPLET_FILL_H

#include <cstdint>
#include <vector>

#include "ry/ry.h"
#include "sparse/sparse_triplets.h"
#include "sparse/triplet_fill.h"
#include "sparse/triplet_sort.h"

namespace zan::sparse {

// The table never holds more cells than the entries read into it, so it
// costs no more than the array's own storage for them; and never more than
// this many cells, whatever the entries.
inline constexpr std::uint64_t kDenseCellLimit = std::uint64_t{1} << 26;

inline bool denseFits(std::uint64_t m, std::uint64_t n, std::uint64_t entries) {
  if (m == 0 || n == 0 || m > kDenseCellLimit / n) return false;
  return m * n <= entries;
}

// The value table of each kind, one slot per cell.
template <class Triplet>
struct DenseCells;

template <>
struct DenseCells<RealTriplet> {
  explicit DenseCells(std::uint64_t cells) : real(cells) {}
  ValueStorage<RealTriplet> storage() { return ValueStorage<RealTriplet>(real.data()); }
  ScratchVector<double> real;
};

template <>
struct DenseCells<ComplexTriplet> {
  explicit DenseCells(std::uint64_t cells) : real(cells), imag(cells) {}
  ValueStorage<ComplexTriplet> storage() { return ValueStorage<ComplexTriplet>(real.data(), imag.data()); }
  ScratchVector<double> real, imag;
};

template <>
struct DenseCells<LogicalTriplet> {
  explicit DenseCells(std::uint64_t cells) : bytes(cells) {}
  ValueStorage<LogicalTriplet> storage() { return ValueStorage<LogicalTriplet>(bytes.data()); }
  ScratchVector<ryLogical> bytes;
};

// `entries(f)` calls f on every non-zero triplet in input order; their
// indices lie within the array (checked on the way, or before).  The array
// must pass denseFits for the entry count.
template <class Triplet, class Entries>
void fillDense(ryArray* array, Entries&& entries) {
  const std::uint64_t m = ryGetM(array), n = ryGetN(array), cells = m * n;
  DenseCells<Triplet> table(cells);
  const ValueStorage<Triplet> sums = table.storage();
  // One bit per cell, set by its first triplet; the values start unset.
  std::vector<std::uint64_t> seen((cells + 63) / 64, 0);
  // A large table misses the cache on nearly every triplet: a batch's cells
  // are fetched while the batch before it merges, so in input order still.
  struct Fetched {
    Batch<Triplet> batch;
    std::uint64_t cells[Batch<Triplet>::kSize];
  };
  Fetched pair[2];
  int filling = 0;
  const auto fetch = [&](Fetched& f) {
    for (std::size_t i = 0; i < f.batch.size; ++i) {
      f.cells[i] = f.batch.items[i].column * m + f.batch.items[i].row;
      sums.prefetch(f.cells[i]);
    }
  };
  const auto merge = [&](Fetched& f) {
    for (std::size_t i = 0; i < f.batch.size; ++i) {
      const std::uint64_t cell = f.cells[i];
      std::uint64_t& word = seen[cell >> 6];
      const std::uint64_t bit = std::uint64_t{1} << (cell & 63);
      if (word & bit) {
        sums.merge(cell, f.batch.items[i]);
      } else {
        word |= bit;
        sums.put(cell, f.batch.items[i]);
      }
    }
    f.batch.size = 0;
  };
  entries([&](const Triplet& t) {
    if (!pair[filling].batch.add(t)) return;
    fetch(pair[filling]);
    filling ^= 1;
    merge(pair[filling]);
  });
  merge(pair[filling ^ 1]);
  fetch(pair[filling]);
  merge(pair[filling]);
  std::uint64_t* jc = ryGetJc_730(array);
  std::uint64_t* ir = ryGetIr_730(array);
  const ValueStorage<Triplet> values(array);
  std::uint64_t k = 0, column = 0, columnStart = 0;
  jc[0] = 0;
  Triplet t;
  for (std::uint64_t w = 0; w < seen.size(); ++w) {
    for (std::uint64_t bits = seen[w]; bits != 0; bits &= bits - 1) {
      const std::uint64_t cell = w * 64 + static_cast<std::uint64_t>(__builtin_ctzll(bits));
      for (; cell >= columnStart + m; columnStart += m) jc[++column] = k;
      sums.take(cell, t);
      ir[k] = cell - columnStart;
      values.put(k++, t);
    }
  }
  while (column < n) jc[++column] = k;
}

}  // namespace zan::sparse

#endif
