#include "core/small_object_pool.h"

#include <algorithm>
#include <functional>
#include <new>
#include <utility>

#include "kit/allocator.h"
#include "zanqob/runtime_lock.h"

namespace {
constexpr std::size_t kChunkSize = 4096;
constexpr std::size_t kMaxObjectSize = 64;
constexpr std::size_t kMaxBlocksPerChunk = 255;  // indices must fit a byte

// Block sizes are at least one byte: the free list lives in the first one.
std::size_t blockSizeFor(std::size_t size) { return size ? size : 1; }
}  // namespace

// ---- BlockChunk

bool BlockChunk::init(std::size_t blockSize, unsigned char blocks) noexcept {
  data = static_cast<unsigned char*>(ktMalloc(blockSize * blocks));
  if (!data) return false;
  firstFree = 0;
  freeBlocks = blocks;
  unsigned char* p = data;
  for (unsigned char i = 0; i != blocks; p += blockSize) *p = ++i;
  return true;
}

void BlockChunk::release() noexcept {
  ktFree(data);
  data = nullptr;
}

void* BlockChunk::allocate(std::size_t blockSize) noexcept {
  if (freeBlocks == 0) return nullptr;
  unsigned char* block = data + firstFree * blockSize;
  firstFree = *block;
  --freeBlocks;
  return block;
}

void BlockChunk::deallocate(void* p, std::size_t blockSize) noexcept {
  auto* block = static_cast<unsigned char*>(p);
  *block = firstFree;
  firstFree = static_cast<unsigned char>((block - data) / blockSize);
  ++freeBlocks;
}

bool BlockChunk::holds(const void* p, std::size_t chunkBytes) const noexcept {
  auto* b = static_cast<const unsigned char*>(p);
  return std::less_equal<const unsigned char*>()(data, b) &&
         std::less<const unsigned char*>()(b, data + chunkBytes);
}

// ---- FixedBlockAllocator

FixedBlockAllocator::FixedBlockAllocator(std::size_t blockSize, std::size_t chunkSize) noexcept
    : blockSize_(blockSizeFor(blockSize)),
      blocksPerChunk_(static_cast<unsigned char>(
          std::min(std::max<std::size_t>(chunkSize / blockSize_, 1), kMaxBlocksPerChunk))) {}

FixedBlockAllocator::~FixedBlockAllocator() {
  for (BlockChunk& c : chunks_) c.release();
}

FixedBlockAllocator::FixedBlockAllocator(FixedBlockAllocator&& other) noexcept
    : blockSize_(other.blockSize_),
      blocksPerChunk_(other.blocksPerChunk_),
      chunks_(std::move(other.chunks_)),
      allocHint_(std::exchange(other.allocHint_, nullptr)),
      deallocHint_(std::exchange(other.deallocHint_, nullptr)) {
  other.chunks_.clear();
}

FixedBlockAllocator& FixedBlockAllocator::operator=(FixedBlockAllocator&& other) noexcept {
  if (this != &other) {
    for (BlockChunk& c : chunks_) c.release();
    blockSize_ = other.blockSize_;
    blocksPerChunk_ = other.blocksPerChunk_;
    chunks_ = std::move(other.chunks_);
    other.chunks_.clear();
    allocHint_ = std::exchange(other.allocHint_, nullptr);
    deallocHint_ = std::exchange(other.deallocHint_, nullptr);
  }
  return *this;
}

void* FixedBlockAllocator::allocate() noexcept {
  if (!allocHint_ || allocHint_->freeBlocks == 0) {
    auto it = std::find_if(chunks_.begin(), chunks_.end(),
                           [](const BlockChunk& c) { return c.freeBlocks != 0; });
    if (it == chunks_.end()) {
      // Room first, so that nothing can fail once the chunk memory exists.
      if (!reserveChunk()) return nullptr;
      BlockChunk fresh;
      if (!fresh.init(blockSize_, blocksPerChunk_)) return nullptr;
      chunks_.push_back(fresh);
      allocHint_ = &chunks_.back();
      deallocHint_ = &chunks_.front();
    } else {
      allocHint_ = &*it;
    }
  }
  return allocHint_->allocate(blockSize_);
}

// Makes room for one more chunk.  Growing the sequence moves the chunks, so
// the hints are carried over to the new storage.
bool FixedBlockAllocator::reserveChunk() noexcept {
  BlockChunk* oldData = chunks_.data();
  try {
    chunks_.reserve(chunks_.size() + 1);
  } catch (const std::bad_alloc&) {
    return false;
  }
  auto carry = [&](BlockChunk*& hint) {
    if (hint) hint = chunks_.data() + (hint - oldData);
  };
  carry(allocHint_);
  carry(deallocHint_);
  return true;
}

// Searches outward from the deallocation hint: recently used chunks first.
BlockChunk* FixedBlockAllocator::findChunk(const void* p) noexcept {
  if (chunks_.empty()) return nullptr;
  const std::size_t bytes = blockSize_ * blocksPerChunk_;
  BlockChunk* first = chunks_.data();
  BlockChunk* end = first + chunks_.size();
  BlockChunk* lo = deallocHint_ ? deallocHint_ : first;
  BlockChunk* hi = lo + 1;
  if (hi == end) hi = nullptr;
  while (lo || hi) {
    if (lo) {
      if (lo->holds(p, bytes)) return lo;
      lo = lo == first ? nullptr : lo - 1;
    }
    if (hi) {
      if (hi->holds(p, bytes)) return hi;
      hi = hi + 1 == end ? nullptr : hi + 1;
    }
  }
  return nullptr;
}

void FixedBlockAllocator::deallocate(void* p) noexcept {
  BlockChunk* chunk = findChunk(p);
  if (!chunk) return;  // not ours: leave it rather than corrupt a free list
  deallocHint_ = chunk;
  chunk->deallocate(p, blockSize_);
  if (chunk->freeBlocks == blocksPerChunk_) keepOneFreeChunk();
}

// The deallocation hint's chunk has just become entirely free.
void FixedBlockAllocator::keepOneFreeChunk() noexcept {
  BlockChunk& last = chunks_.back();
  if (&last == deallocHint_) {
    if (chunks_.size() > 1 && deallocHint_[-1].freeBlocks == blocksPerChunk_) {
      last.release();
      chunks_.pop_back();
      allocHint_ = deallocHint_ = &chunks_.front();
    }
    return;
  }
  if (last.freeBlocks == blocksPerChunk_) {
    last.release();
    chunks_.pop_back();
    allocHint_ = deallocHint_;
  } else {
    std::swap(*deallocHint_, last);
    allocHint_ = &chunks_.back();
  }
}

// ---- SmallObjectPool

SmallObjectPool::SmallObjectPool(std::size_t chunkSize, std::size_t maxObjectSize) noexcept
    : chunkSize_(chunkSize), maxObjectSize_(maxObjectSize) {}

SmallObjectPool* SmallObjectPool::instance() noexcept {
  static SmallObjectPool* pool = nullptr;
  if (!pool) pool = new (std::nothrow) SmallObjectPool(kChunkSize, kMaxObjectSize);
  return pool;
}

std::vector<FixedBlockAllocator>::iterator SmallObjectPool::lowerBound(
    std::size_t size) noexcept {
  return std::lower_bound(
      allocators_.begin(), allocators_.end(), size,
      [](const FixedBlockAllocator& a, std::size_t n) { return a.blockSize() < n; });
}

void* SmallObjectPool::Allocate(std::size_t size) noexcept {
  if (size > maxObjectSize_) return ktMalloc(size);
  size = blockSizeFor(size);
  if (lastAlloc_ && lastAlloc_->blockSize() == size) return lastAlloc_->allocate();
  auto it = lowerBound(size);
  if (it == allocators_.end() || it->blockSize() != size) {
    try {
      it = allocators_.insert(it, FixedBlockAllocator(size, chunkSize_));
    } catch (const std::bad_alloc&) {
      return nullptr;  // the sequence is as it was
    }
    lastDealloc_ = &allocators_.front();
  }
  lastAlloc_ = &*it;
  return lastAlloc_->allocate();
}

void SmallObjectPool::Deallocate(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (size > maxObjectSize_) {
    ktFree(p);
    return;
  }
  size = blockSizeFor(size);
  if (!lastDealloc_ || lastDealloc_->blockSize() != size) {
    auto it = lowerBound(size);
    if (it == allocators_.end() || it->blockSize() != size) return;
    lastDealloc_ = &*it;
  }
  lastDealloc_->deallocate(p);
}

// ---- class-level allocation

void* pool_operator_new(std::size_t size) noexcept {
  plLock lock;
  SmallObjectPool* pool = SmallObjectPool::instance();
  return pool ? pool->Allocate(size) : nullptr;
}

void pool_operator_delete(void* p, std::size_t size) noexcept {
  plLock lock;
  if (SmallObjectPool* pool = SmallObjectPool::instance()) pool->Deallocate(p, size);
}
