// Stable sorts of collected triplets: least-significant-digit radix passes
// of at most 2^16 buckets, and insertion for short runs.  Stability keeps
// one cell's triplets in input order, so their merged sum is the one an
// ordered input gives.
#ifndef ZANQOB_SPARSE_TRIPLET_SORT_H
#define ZANQOB_SPARSE_TRIPLET_SORT_H

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace zan::sparse {

// Leaves new elements uninitialised, so that sizing a scratch vector writes
// nothing: it is overwritten whole.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  UninitialisedAllocator() = default;
  template <class U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

template <class T>
using ScratchVector = std::vector<T, UninitialisedAllocator<T>>;

inline unsigned bitWidth(std::uint64_t v) { return v ? 64u - static_cast<unsigned>(__builtin_clzll(v)) : 0u; }

// One stable counting pass from `in` to `out` on bits [shift, shift + bits)
// of key(t).
template <class Triplet, class Key>
void radixPass(const Triplet* in, Triplet* out, std::size_t n, unsigned shift, unsigned bits,
               std::vector<std::size_t>& counts, Key key) {
  const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
  counts.assign((std::size_t{1} << bits) + 1, 0);
  for (std::size_t i = 0; i < n; ++i) ++counts[((key(in[i]) >> shift) & mask) + 1];
  for (std::size_t d = 1; d < counts.size(); ++d) counts[d] += counts[d - 1];
  for (std::size_t i = 0; i < n; ++i) out[counts[(key(in[i]) >> shift) & mask]++] = in[i];
}

// Sorts [data, data + n) stably by key(t) whose largest value is `largest`,
// with `scratch` of n elements; digits of at most 16 bits, fewer for short
// ranges so that the bucket table stays proportional to n.  Gives where the
// sorted elements are: data or scratch.
template <class Triplet, class Key>
Triplet* radixSortInto(Triplet* data, Triplet* scratch, std::size_t n, std::uint64_t largest,
                       std::vector<std::size_t>& counts, Key key) {
  const unsigned width = bitWidth(largest);
  if (width == 0) return data;
  const unsigned digit = std::clamp(bitWidth(n), 8u, 16u);
  const unsigned passes = (width + digit - 1) / digit;
  const unsigned bits = (width + passes - 1) / passes;
  Triplet* in = data;
  Triplet* out = scratch;
  for (unsigned p = 0; p < passes; ++p) {
    radixPass(in, out, n, p * bits, std::min(bits, width - p * bits), counts, key);
    std::swap(in, out);
  }
  return in;
}

// The same, the sorted elements always in data.
template <class Triplet, class Key>
void radixSort(Triplet* data, Triplet* scratch, std::size_t n, std::uint64_t largest,
               std::vector<std::size_t>& counts, Key key) {
  Triplet* sorted = radixSortInto(data, scratch, n, largest, counts, key);
  if (sorted != data) std::copy(sorted, sorted + n, data);
}

template <class Triplet>
void insertionSortByRow(Triplet* data, std::size_t n) {
  for (std::size_t i = 1; i < n; ++i) {
    const Triplet t = data[i];
    std::size_t j = i;
    for (; j > 0 && data[j - 1].row > t.row; --j) data[j] = data[j - 1];
    data[j] = t;
  }
}

inline constexpr std::size_t kInsertionSortLimit = 32;

// Sorts the vector stably into column-major order: by row, then stably by
// column, both by radix, so linear in the triplets.
template <class Triplet>
void sortColumnMajor(ScratchVector<Triplet>& triplets) {
  const std::size_t n = triplets.size();
  ScratchVector<Triplet> scratch(n);
  std::vector<std::size_t> counts;
  std::uint64_t maxRow = 0, maxColumn = 0;
  for (const Triplet& t : triplets) {
    maxRow = std::max(maxRow, t.row);
    maxColumn = std::max(maxColumn, t.column);
  }
  radixSort(triplets.data(), scratch.data(), n, maxRow, counts, [](const Triplet& t) { return t.row; });
  radixSort(triplets.data(), scratch.data(), n, maxColumn, counts, [](const Triplet& t) { return t.column; });
}

}  // namespace zan::sparse

#endif
