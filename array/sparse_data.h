// One element of a sparse array, named by its row and column inside its
// source.  Every read and write asks the source afresh where that element is
// stored, so the view follows insertions and removals made through any other
// handle on the same data: an element the source does not store reads as
// zero, and a write has the source insert it first.
#ifndef ZANQOB_ARRAY_SPARSE_DATA_H
#define ZANQOB_ARRAY_SPARSE_DATA_H

#include <cstddef>
#include <cstdint>
#include <new>

#include "array/scalar_data.h"
#include "core/pool_allocated.h"

class SparseData : public ScalarData, private PoolAllocated<SparseData> {
 public:
  // The element of a sparse source at the 1-based subscripts: (row, column),
  // or for one subscript k the k-th stored element, wherever it lies.  The
  // source's subscript checks run here; MemoryException when the pool
  // yields nothing.
  static SparseData* make(array_data_ref* source, size_t count, const size_t* subscripts, int part);
  // A copy starts without a zero element of its own.
  SparseData(const SparseData& other);

  using PoolAllocated<SparseData>::operator new;
  using PoolAllocated<SparseData>::operator delete;

  size_t write_index(size_t count, const size_t* subscripts) override;
  size_t field_index(const char* field, size_t count, const size_t* subscripts) override;
  size_t find_index(bool* found, size_t count, const size_t* subscripts) override;
  size_t read_index(size_t count, const size_t* subscripts) override;
  void* read_data() override;
  void* write_data() override;
  void get_native_array(ryArray** array, int* owned) override;

 protected:
  ~SparseData() override;
  ScalarData* clone(int part) const override;

 private:
  SparseData(array_data_ref* source, bool found, std::uint64_t index, std::uint64_t row, std::uint64_t column,
             int part);

  // Asks the source where (row, column) is stored now; false when it stores
  // nothing there.
  bool look_up();
  // ComplexAccessException when the imaginary part is wanted and the source
  // has none (any more).
  void require_part();
  // Zero bytes of the source's current element size, from the pool.
  void* zero_element();
  void drop_zero_element() noexcept;

  std::uint64_t row_;
  std::uint64_t column_;
  void* zero_ = nullptr;
  // The size the zero element was taken with, which it goes back with.
  std::size_t zero_size_ = 0;
};

#endif
