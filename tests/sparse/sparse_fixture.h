// Sparse arrays for the tests, built and read through the native library's
// own accessors, and the storage invariants every operation must keep.
#ifndef TESTS_SPARSE_SPARSE_FIXTURE_H
#define TESTS_SPARSE_SPARSE_FIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "support/native_array_fixture.h"

struct Stored {
  std::uint64_t row, column;  // 0-based
  double real, imag;
};

// A double (complex when asked) or, with `logical`, a logical sparse array
// holding `elements` (any order, distinct cells) with room for `nzmax`.
inline NativeArray makeSparse(std::uint64_t m, std::uint64_t n, std::vector<Stored> elements,
                              std::uint64_t nzmax, bool complex = false, bool logical = false) {
  std::sort(elements.begin(), elements.end(), [](const Stored& a, const Stored& b) {
    return a.column < b.column || (a.column == b.column && a.row < b.row);
  });
  NativeArray a(logical ? ryCreateSparseLogicalMatrix_730(m, n, nzmax)
                        : ryCreateSparse_730(m, n, nzmax, complex ? ryCOMPLEX : ryREAL));
  size_t* ir = ryGetIr_730(a.get());
  size_t* jc = ryGetJc_730(a.get());
  for (size_t k = 0; k < elements.size(); ++k) {
    ir[k] = elements[k].row;
    ++jc[elements[k].column + 1];
    if (logical) {
      ryGetLogicals(a.get())[k] = static_cast<ryLogical>(elements[k].real);
    } else {
      ryGetPr(a.get())[k] = elements[k].real;
      if (complex) ryGetPi(a.get())[k] = elements[k].imag;
    }
  }
  for (size_t c = 1; c <= n; ++c) jc[c] += jc[c - 1];
  return a;
}

using Cell = std::pair<std::uint64_t, std::uint64_t>;  // (column, row): storage order
using Model = std::map<Cell, std::pair<double, double>>;

// The stored elements by cell (logical bytes read as doubles).
inline Model contents(const ryArray* a) {
  Model out;
  const size_t* ir = ryGetIr_730(a);
  const size_t* jc = ryGetJc_730(a);
  const bool logical = ryGetClassID(a) == ryLOGICAL_CLASS;
  for (size_t c = 0; c < ryGetN(a); ++c)
    for (size_t k = jc[c]; k < jc[c + 1]; ++k) {
      double re = logical ? ryGetLogicals(a)[k] : ryGetPr(a)[k];
      double im = ryGetPi(a) ? ryGetPi(a)[k] : 0.0;
      out[{c, ir[k]}] = {re, im};
    }
  return out;
}

// jc from 0, never falling, jc[n] = nnz <= nzmax; rows below m and strictly
// ascending per column.
inline ::testing::AssertionResult storageIsSound(const ryArray* a) {
  const size_t* ir = ryGetIr_730(a);
  const size_t* jc = ryGetJc_730(a);
  const size_t n = ryGetN(a), m = ryGetM(a);
  if (!ir || !jc || !ryGetData(a)) return ::testing::AssertionFailure() << "missing buffer";
  if (jc[0] != 0) return ::testing::AssertionFailure() << "jc[0] = " << jc[0];
  for (size_t c = 0; c < n; ++c) {
    if (jc[c + 1] < jc[c]) return ::testing::AssertionFailure() << "jc falls at column " << c;
    for (size_t k = jc[c]; k < jc[c + 1]; ++k) {
      if (ir[k] >= m) return ::testing::AssertionFailure() << "row " << ir[k] << " beyond " << m;
      if (k > jc[c] && ir[k] <= ir[k - 1])
        return ::testing::AssertionFailure() << "rows not ascending in column " << c;
    }
  }
  if (jc[n] > ryGetNzmax_730(a))
    return ::testing::AssertionFailure() << "nnz " << jc[n] << " above nzmax " << ryGetNzmax_730(a);
  return ::testing::AssertionSuccess();
}

inline std::vector<size_t> jcOf(const ryArray* a) {
  const size_t* jc = ryGetJc_730(a);
  return std::vector<size_t>(jc, jc + ryGetN(a) + 1);
}

inline std::vector<size_t> irOf(const ryArray* a) {
  const size_t* ir = ryGetIr_730(a);
  return std::vector<size_t>(ir, ir + ryGetJc_730(a)[ryGetN(a)]);
}

inline std::vector<double> prOf(const ryArray* a) {
  const double* pr = ryGetPr(a);
  return std::vector<double>(pr, pr + ryGetJc_730(a)[ryGetN(a)]);
}

#endif
