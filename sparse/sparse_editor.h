// An editing view of one native sparse array's compressed-column storage:
// it caches the storage fields, finds, inserts and removes elements, grows
// and shrinks the buffers, and hands every changed field back to the array.
//
// Rows and columns are 0-based.  The editor works on the array's buffers in
// place; between write-backs the array's own nzmax and buffer pointers may
// be stale, so the array is not used by other means meanwhile.  Runs under
// the caller's global runtime lock and takes none.
#ifndef ZANQOB_SPARSE_SPARSE_EDITOR_H
#define ZANQOB_SPARSE_SPARSE_EDITOR_H

#include <cstdint>
#include <utility>

#include "ry/types.h"

class SparseEditor {
 public:
  SparseEditor() = default;
  explicit SparseEditor(ryArray* array) { attach(array); }
  // Writes back; destroys the array when the editor owns it.
  ~SparseEditor();
  SparseEditor(const SparseEditor&) = delete;
  SparseEditor& operator=(const SparseEditor&) = delete;

  // Writes back to the array attached before, then caches `array`'s fields.
  // Attaching the attached array again does nothing.  `owns` is kept.
  void attach(ryArray* array);
  // Writes back and forgets the array without destroying it.
  ryArray* release();
  // Hands nzmax, ir, pr and pi to the array, each only when it changed.
  void writeBack();

  // Positions [first, last) of row r in column c; stored when first < last.
  std::pair<std::uint64_t, std::uint64_t> findInColumn(std::uint64_t r, std::uint64_t c) const;
  // Inserts the element-size bytes at `value` at position p (real part: pr,
  // else pi), clearing the other part there.  False when a buffer could not
  // grow or be made; then nothing is inserted.
  bool insert(std::uint64_t p, std::uint64_t r, std::uint64_t c, const void* value, bool realPart);
  // Removes the element at p; shrinks the capacity to the count (at least
  // 1) once a third of it is unused.
  void erase(std::uint64_t p, std::uint64_t r, std::uint64_t c);
  // Capacity for `request` elements grown from `capacity` in an array of
  // `total` cells: doubling up to 5 % of the total, then steps of about 1 %,
  // never above the total.
  static std::uint64_t nextCapacity(std::uint64_t request, std::uint64_t capacity,
                                    std::uint64_t total);
  // Reallocates pr, pi and ir to `capacity` elements (not below the count).
  // False on failure, the buffers reallocated so far kept, nzmax unchanged.
  bool reallocate(std::uint64_t capacity);

  double getDouble(std::uint64_t r, std::uint64_t c, bool realPart) const;
  ryLogical getLogical(std::uint64_t r, std::uint64_t c, bool realPart) const;
  // A zero removes the element unless its other part is non-zero; anything
  // else (NaN too) is written or inserted.  False when storage could not grow.
  bool setDouble(std::uint64_t r, std::uint64_t c, double value, bool realPart);
  bool setLogical(std::uint64_t r, std::uint64_t c, ryLogical value, bool realPart);

  void setOwns(bool owns) { owns_ = owns; }
  ryArray* array() const { return array_; }
  std::uint64_t rows() const { return rows_; }
  std::uint64_t columns() const { return columns_; }
  std::uint64_t nzmax() const { return nzmax_; }
  std::uint64_t nnz() const { return nnz_; }

 private:
  template <class T>
  bool set(std::uint64_t r, std::uint64_t c, T value, bool realPart);
  template <class T>
  T get(std::uint64_t r, std::uint64_t c, bool realPart) const;
  // Creates the zero-filled imaginary part when it is absent.
  bool ensureImaginary();
  unsigned char* part(bool realPart) const { return static_cast<unsigned char*>(realPart ? pr_ : pi_); }
  void shrink();

  bool owns_ = false;
  ryArray* array_ = nullptr;
  std::uint64_t rows_ = 0;
  std::uint64_t columns_ = 0;
  std::uint64_t nzmax_ = 0;
  std::uint64_t nnz_ = 0;
  std::uint64_t* ir_ = nullptr;
  std::uint64_t* jc_ = nullptr;
  void* pr_ = nullptr;
  void* pi_ = nullptr;
  std::uint64_t elementSize_ = 0;
  std::uint64_t writtenNzmax_ = 0;
  std::uint64_t* writtenIr_ = nullptr;
  void* writtenPr_ = nullptr;
  void* writtenPi_ = nullptr;
};

#endif
