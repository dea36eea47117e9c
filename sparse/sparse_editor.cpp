#include "sparse/sparse_editor.h"

#include <algorithm>
#include <cstring>

#include "ry/ry.h"
#include "sparse/sparse_capacity.h"

namespace {

template <class T>
T load(const void* buffer, std::uint64_t position) {
  T v;
  std::memcpy(&v, static_cast<const unsigned char*>(buffer) + position * sizeof(T), sizeof(T));
  return v;
}

// Moves the elements [p, count) of `buffer` one place up (grow) or the
// elements [p + 1, count) one place down (shrink).
void shiftUp(void* buffer, std::uint64_t p, std::uint64_t count, std::uint64_t size) {
  auto* b = static_cast<unsigned char*>(buffer);
  std::memmove(b + (p + 1) * size, b + p * size, (count - p) * size);
}

void shiftDown(void* buffer, std::uint64_t p, std::uint64_t count, std::uint64_t size) {
  auto* b = static_cast<unsigned char*>(buffer);
  std::memmove(b + p * size, b + (p + 1) * size, (count - p - 1) * size);
}

// Hands one field to the array only when it differs from what it holds.
template <class T, class Set>
void handOver(ryArray* array, T value, T& written, Set set) {
  if (value == written) return;
  set(array, value);
  written = value;
}

}  // namespace

SparseEditor::~SparseEditor() {
  if (!array_) return;
  writeBack();
  if (owns_) ryDestroyArray(array_);
  array_ = nullptr;
}

void SparseEditor::attach(ryArray* array) {
  if (!array || array == array_) return;
  if (array_) {
    writeBack();
    // An owned array would otherwise be lost: nothing else refers to it.
    if (owns_) ryDestroyArray(array_);
  }
  array_ = array;
  rows_ = ryGetM(array);
  columns_ = ryGetN(array);
  ir_ = ryGetIr_730(array);
  jc_ = ryGetJc_730(array);
  pr_ = ryGetData(array);
  pi_ = ryIsNumeric(array) ? ryGetImagData(array) : nullptr;
  elementSize_ = ryGetElementSize(array);
  nzmax_ = ryGetNzmax_730(array);
  nnz_ = jc_ ? jc_[columns_] : 0;
  writtenNzmax_ = nzmax_;
  writtenIr_ = ir_;
  writtenPr_ = pr_;
  writtenPi_ = pi_;
}

ryArray* SparseEditor::release() {
  if (!array_) return nullptr;
  writeBack();
  ryArray* array = array_;
  array_ = nullptr;
  return array;
}

void SparseEditor::writeBack() {
  if (!array_) return;
  handOver(array_, nzmax_, writtenNzmax_, rySetNzmax_730);
  handOver(array_, ir_, writtenIr_, rySetIr_730);
  handOver(array_, pr_, writtenPr_, rySetData);
  handOver(array_, pi_, writtenPi_, rySetImagData);
}

std::pair<std::uint64_t, std::uint64_t> SparseEditor::findInColumn(std::uint64_t r,
                                                                   std::uint64_t c) const {
  const std::uint64_t* begin = ir_ + jc_[c];
  const std::uint64_t* end = ir_ + jc_[c + 1];
  const std::uint64_t* first = std::lower_bound(begin, end, r);
  const std::uint64_t* last = (first != end && *first == r) ? first + 1 : first;  // rows are unique
  return {static_cast<std::uint64_t>(first - ir_), static_cast<std::uint64_t>(last - ir_)};
}

std::uint64_t SparseEditor::nextCapacity(std::uint64_t request, std::uint64_t capacity,
                                         std::uint64_t total) {
  using zan::sparse::roundUpTo;
  using zan::sparse::saturatingAdd;
  using zan::sparse::saturatingMul;
  if (capacity >= request) return std::min(capacity, total);
  // 5 % of the total is total / 20 exactly, without the product that wraps.
  const std::uint64_t twentieth = total / 20;
  const std::uint64_t threshold = twentieth == 0 ? 64 : roundUpTo(twentieth, 64);
  std::uint64_t c = capacity;
  while (c < threshold) {
    c = roundUpTo(saturatingAdd(saturatingMul(c, 2), 1), 64);
    if (c >= request) return std::min(c, total);
  }
  const std::uint64_t hundredth = total / 100;
  const std::uint64_t step = hundredth == 0 ? 64 : roundUpTo(hundredth, 64);
  return std::min(total, saturatingAdd(threshold, roundUpTo(request - threshold, step)));
}

bool SparseEditor::reallocate(std::uint64_t capacity) {
  std::uint64_t valueBytes = 0, rowBytes = 0;
  if (capacity < nnz_ || capacity == 0 ||
      !zan::sparse::bufferBytes(capacity, elementSize_, &valueBytes) ||
      !zan::sparse::bufferBytes(capacity, sizeof(std::uint64_t), &rowBytes))
    return false;
  void* pr = ryRealloc(pr_, valueBytes);
  if (!pr) return false;
  pr_ = pr;
  if (pi_) {
    void* pi = ryRealloc(pi_, valueBytes);
    if (!pi) return false;
    pi_ = pi;
  }
  void* ir = ryRealloc(ir_, rowBytes);
  if (!ir) return false;
  ir_ = static_cast<std::uint64_t*>(ir);
  nzmax_ = capacity;
  return true;
}

bool SparseEditor::ensureImaginary() {
  if (pi_) return true;
  pi_ = ryCalloc(nzmax_, elementSize_);  // null when the size wraps
  return pi_ != nullptr;
}

bool SparseEditor::insert(std::uint64_t p, std::uint64_t r, std::uint64_t c, const void* value,
                          bool realPart) {
  if (nzmax_ < nnz_ + 1) {
    const std::uint64_t total = zan::sparse::saturatingMul(rows_, columns_);
    const std::uint64_t capacity = nextCapacity(nnz_ + 1, nzmax_, total);
    if (capacity < nnz_ + 1 || !reallocate(capacity)) return false;
  }
  if (!realPart && !ensureImaginary()) return false;
  shiftUp(ir_, p, nnz_, sizeof(std::uint64_t));
  ir_[p] = r;
  shiftUp(pr_, p, nnz_, elementSize_);
  if (pi_) {
    shiftUp(pi_, p, nnz_, elementSize_);
    std::memset(part(!realPart) + p * elementSize_, 0, elementSize_);
  }
  std::memcpy(part(realPart) + p * elementSize_, value, elementSize_);
  for (std::uint64_t k = c + 1; k <= columns_; ++k) ++jc_[k];
  ++nnz_;
  return true;
}

void SparseEditor::erase(std::uint64_t p, [[maybe_unused]] std::uint64_t r, std::uint64_t c) {
  shiftDown(ir_, p, nnz_, sizeof(std::uint64_t));
  shiftDown(pr_, p, nnz_, elementSize_);
  if (pi_) shiftDown(pi_, p, nnz_, elementSize_);
  for (std::uint64_t k = c + 1; k <= columns_; ++k) --jc_[k];
  --nnz_;
  shrink();
}

void SparseEditor::shrink() {
  // Only once a third is unused (3 nnz <= 2 nzmax, written without the
  // product), and never to 0 bytes: an empty array keeps room for one.
  const std::uint64_t twoThirds = nzmax_ / 3 * 2 + nzmax_ % 3 * 2 / 3;
  const std::uint64_t capacity = std::max<std::uint64_t>(nnz_, 1);
  if (nnz_ > twoThirds || capacity >= nzmax_) return;
  void* pr = ryRealloc(pr_, capacity * elementSize_);
  if (!pr) return;
  pr_ = pr;
  nzmax_ = capacity;
  if (pi_) {
    void* pi = ryRealloc(pi_, capacity * elementSize_);
    if (!pi) return;
    pi_ = pi;
  }
  // A larger row buffer than needed is harmless: keep it when this fails.
  if (void* ir = ryRealloc(ir_, capacity * sizeof(std::uint64_t)))
    ir_ = static_cast<std::uint64_t*>(ir);
}

template <class T>
T SparseEditor::get(std::uint64_t r, std::uint64_t c, bool realPart) const {
  if (elementSize_ != sizeof(T) || (!realPart && !pi_)) return T{0};
  const auto [first, last] = findInColumn(r, c);
  return first < last ? load<T>(part(realPart), first) : T{0};
}

template <class T>
bool SparseEditor::set(std::uint64_t r, std::uint64_t c, T value, bool realPart) {
  if (elementSize_ != sizeof(T)) return false;
  const auto [first, last] = findInColumn(r, c);
  const bool stored = first < last;
  if (value == T{0}) {
    const bool otherNonZero = stored && (!realPart || pi_) && load<T>(part(!realPart), first) != T{0};
    if (!otherNonZero) {
      if (stored) erase(first, r, c);
      return true;
    }
  }
  if (!stored) return insert(first, r, c, &value, realPart);
  if (!realPart && !ensureImaginary()) return false;
  std::memcpy(part(realPart) + first * sizeof(T), &value, sizeof(T));
  return true;
}

double SparseEditor::getDouble(std::uint64_t r, std::uint64_t c, bool realPart) const {
  return get<double>(r, c, realPart);
}

ryLogical SparseEditor::getLogical(std::uint64_t r, std::uint64_t c, bool realPart) const {
  return get<ryLogical>(r, c, realPart);
}

bool SparseEditor::setDouble(std::uint64_t r, std::uint64_t c, double value, bool realPart) {
  return set<double>(r, c, value, realPart);
}

bool SparseEditor::setLogical(std::uint64_t r, std::uint64_t c, ryLogical value, bool realPart) {
  return set<ryLogical>(r, c, value, realPart);
}
