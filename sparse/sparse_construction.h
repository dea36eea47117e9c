// Construction of double and logical sparse arrays from 1-based row,
// column and value lists, with given dimensions or dimensions taken from
// the largest indices.  The kinds of the arguments are resolved once per
// call by choosing one specialised build.  Nothing is caught here; runs
// under the caller's global runtime lock.
#ifndef ZANQOB_SPARSE_SPARSE_CONSTRUCTION_H
#define ZANQOB_SPARSE_SPARSE_CONSTRUCTION_H

#include <cstddef>
#include <cstdint>

#include "ry/types.h"

// A new rows x columns sparse array owned by the caller.  A count of 1
// makes that list single: its one element serves every entry.  Without
// values, or without entries, the empty array as the native library gives
// it (null when it cannot).  Throws the validation's exceptions, the two
// index exceptions of the collection, and std::exception when the array
// cannot be made.
ryArray* createSparse(std::size_t rowCount, const std::size_t* rows, std::size_t columnCount,
                      const std::size_t* columns, ryClassID classId, std::size_t valueCount,
                      const void* realValues, const void* imagValues, std::size_t m, std::size_t n,
                      std::size_t nzmax, ryComplexity complexity);

// The same, (1 + largest row) x (1 + largest column), zero entries
// included; the empty result is 0 x 0.
ryArray* createSparseInferRowsCols(std::size_t rowCount, const std::size_t* rows,
                                   std::size_t columnCount, const std::size_t* columns,
                                   ryClassID classId, std::size_t valueCount, const void* realValues,
                                   const void* imagValues, std::size_t nzmax, ryComplexity complexity);

// One row or column argument of the dispatch: the translated single index,
// or the host's 1-based list.
struct SparseIndexArgument {
  bool single;
  std::uint64_t index;
  const std::uint64_t* indices;
};

// Chooses the specialised build for the data kind, the value source, the
// index arguments and the dimension mode, and returns its array.
ryArray* dispatchSparseCreate(std::uint64_t entryCount, std::uint64_t nzmax, SparseIndexArgument rows,
                              SparseIndexArgument columns, ryClassID classId, std::uint64_t valueCount,
                              const void* realValues, const void* imagValues, std::uint64_t m,
                              std::uint64_t n, ryComplexity complexity);
ryArray* dispatchSparseCreate(std::uint64_t entryCount, std::uint64_t nzmax, SparseIndexArgument rows,
                              SparseIndexArgument columns, ryClassID classId, std::uint64_t valueCount,
                              const void* realValues, const void* imagValues, ryComplexity complexity);

#endif
