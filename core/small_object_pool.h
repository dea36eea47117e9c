// Process-wide allocator of the small objects of the C++ array interface:
// requests of at most 64 bytes come from fixed-size blocks cut out of
// chunks, larger ones from the utility library's allocator.  Not thread-safe
// by itself: every caller of the process-wide pool holds the global runtime
// lock.  Every allocation yields null, never an exception, when memory runs
// out.
#ifndef ZANQOB_CORE_SMALL_OBJECT_POOL_H
#define ZANQOB_CORE_SMALL_OBJECT_POOL_H

#include <cstddef>
#include <vector>

// One run of equal blocks.  A free block's first byte holds the index of the
// next free block, so the free list needs no storage of its own.
struct BlockChunk {
  unsigned char* data = nullptr;
  unsigned char firstFree = 0;
  unsigned char freeBlocks = 0;

  // Takes block memory from the utility library; false when there is none.
  bool init(std::size_t blockSize, unsigned char blocks) noexcept;
  void release() noexcept;
  void* allocate(std::size_t blockSize) noexcept;
  void deallocate(void* p, std::size_t blockSize) noexcept;
  bool holds(const void* p, std::size_t chunkBytes) const noexcept;
};

// Serves one block size from a sequence of chunks, keeping at most one
// entirely free chunk, at the end.  Move-only: a move keeps its chunks and
// hints, which point into the chunk sequence's own storage.
class FixedBlockAllocator {
 public:
  // Blocks per chunk: chunkSize / blockSize, at least 1 and at most 255.
  FixedBlockAllocator(std::size_t blockSize, std::size_t chunkSize) noexcept;
  ~FixedBlockAllocator();
  FixedBlockAllocator(FixedBlockAllocator&& other) noexcept;
  FixedBlockAllocator& operator=(FixedBlockAllocator&& other) noexcept;
  FixedBlockAllocator(const FixedBlockAllocator&) = delete;
  FixedBlockAllocator& operator=(const FixedBlockAllocator&) = delete;

  void* allocate() noexcept;
  // p must have come from this allocator.
  void deallocate(void* p) noexcept;

  std::size_t blockSize() const noexcept { return blockSize_; }
  unsigned char blocksPerChunk() const noexcept { return blocksPerChunk_; }
  const std::vector<BlockChunk>& chunks() const noexcept { return chunks_; }
  const BlockChunk* allocationHint() const noexcept { return allocHint_; }
  const BlockChunk* deallocationHint() const noexcept { return deallocHint_; }

 private:
  bool reserveChunk() noexcept;
  BlockChunk* findChunk(const void* p) noexcept;
  void keepOneFreeChunk() noexcept;

  std::size_t blockSize_;
  unsigned char blocksPerChunk_;
  std::vector<BlockChunk> chunks_;
  BlockChunk* allocHint_ = nullptr;
  BlockChunk* deallocHint_ = nullptr;
};

class SmallObjectPool {
 public:
  SmallObjectPool(std::size_t chunkSize, std::size_t maxObjectSize) noexcept;
  SmallObjectPool(const SmallObjectPool&) = delete;
  SmallObjectPool& operator=(const SmallObjectPool&) = delete;

  // The process-wide pool (chunk size 4096, objects up to 64 bytes), made on
  // first use and never destroyed; null only when it cannot be made.  The
  // caller holds the global runtime lock.
  static SmallObjectPool* instance() noexcept;

  // A block of `size` bytes, or null when memory runs out.
  void* Allocate(std::size_t size) noexcept;
  // Gives back a block with the size it was allocated with.
  void Deallocate(void* p, std::size_t size) noexcept;

  const std::vector<FixedBlockAllocator>& allocators() const noexcept { return allocators_; }

 private:
  std::vector<FixedBlockAllocator>::iterator lowerBound(std::size_t size) noexcept;

  std::vector<FixedBlockAllocator> allocators_;
  FixedBlockAllocator* lastAlloc_ = nullptr;
  FixedBlockAllocator* lastDealloc_ = nullptr;
  std::size_t chunkSize_;
  std::size_t maxObjectSize_;
};

// Class-level allocation of pooled objects: each takes the global runtime
// lock for the pool call.  pool_operator_new yields null when the pool has
// nothing; pool_operator_delete needs the size the block was taken with.
void* pool_operator_new(std::size_t size) noexcept;
void pool_operator_delete(void* p, std::size_t size) noexcept;

#endif
