#include "core/small_object_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "kit/allocator.h"
#include "pool_probe.h"

namespace {

using namespace std::chrono_literals;

const FixedBlockAllocator* allocatorFor(const SmallObjectPool& pool, std::size_t size) {
  for (const FixedBlockAllocator& a : pool.allocators())
    if (a.blockSize() == size) return &a;
  return nullptr;
}

TEST(FixedBlockAllocator, BlocksPerChunkAimAt4096BytesAndFitAByte) {
  struct Case {
    std::size_t blockSize;
    unsigned blocks;
  } cases[] = {{1, 255}, {8, 255}, {16, 255}, {17, 240}, {32, 128}, {33, 124}, {64, 64}};
  for (const Case& c : cases)
    EXPECT_EQ(FixedBlockAllocator(c.blockSize, 4096).blocksPerChunk(), c.blocks)
        << "block size " << c.blockSize;
}

TEST(SmallObjectPool, LargeRequestsGoToTheUtilityAllocator) {
  SmallObjectPool pool(4096, 64);
  long before = ktLiveBlockCount();
  void* p = pool.Allocate(65);
  void* q = pool.Allocate(1000);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(ktLiveBlockCount(), before + 2);
  EXPECT_TRUE(pool.allocators().empty());
  pool.Deallocate(p, 65);
  pool.Deallocate(q, 1000);
  EXPECT_EQ(ktLiveBlockCount(), before);
}

TEST(SmallObjectPool, FreedBlockIsHandedOutAgain) {
  SmallObjectPool pool(4096, 64);
  void* a = pool.Allocate(24);
  void* b = pool.Allocate(24);
  EXPECT_EQ(static_cast<char*>(b) - static_cast<char*>(a), 24);
  pool.Deallocate(a, 24);
  EXPECT_EQ(pool.Allocate(24), a);
  pool.Deallocate(a, 24);
  pool.Deallocate(b, 24);
}

TEST(SmallObjectPool, AllocatorsStaySortedBySize) {
  SmallObjectPool pool(4096, 64);
  std::vector<void*> blocks{pool.Allocate(32), pool.Allocate(8), pool.Allocate(16)};
  ASSERT_EQ(pool.allocators().size(), 3u);
  EXPECT_EQ(pool.allocators()[0].blockSize(), 8u);
  EXPECT_EQ(pool.allocators()[1].blockSize(), 16u);
  EXPECT_EQ(pool.allocators()[2].blockSize(), 32u);
  pool.Deallocate(blocks[0], 32);
  pool.Deallocate(blocks[1], 8);
  pool.Deallocate(blocks[2], 16);
}

// Inserting an allocator moves the others; the deallocation shortcut must
// not keep pointing at a moved one.
TEST(SmallObjectPool, NewSizeResetsTheDeallocationShortcut) {
  SmallObjectPool pool(4096, 64);
  void* kept = pool.Allocate(48);
  pool.Deallocate(pool.Allocate(48), 48);  // shortcut: the 48 allocator
  std::vector<void*> small;
  for (std::size_t n = 1; n <= 20; ++n) small.push_back(pool.Allocate(n));  // moves it
  pool.Deallocate(kept, 48);
  EXPECT_EQ(blocksInUse(*allocatorFor(pool, 48)), 0);
  for (std::size_t n = 1; n <= 20; ++n) pool.Deallocate(small[n - 1], n);
  for (const FixedBlockAllocator& a : pool.allocators()) EXPECT_EQ(blocksInUse(a), 0);
}

class EightByteBlocks : public ::testing::Test {
 protected:
  std::vector<void*> take(int n) {
    std::vector<void*> v;
    for (int i = 0; i < n; ++i) v.push_back(pool.Allocate(8));
    return v;
  }
  void give(const std::vector<void*>& v, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) pool.Deallocate(v[i], 8);
  }
  const FixedBlockAllocator& a() { return *allocatorFor(pool, 8); }
  SmallObjectPool pool{4096, 64};
};

TEST_F(EightByteBlocks, ChunksGrowPast255AndShrinkToOne) {
  std::vector<void*> v = take(256);
  EXPECT_EQ(a().chunks().size(), 2u);
  give(v, 0, 256);
  EXPECT_EQ(a().chunks().size(), 1u);
  EXPECT_EQ(a().chunks()[0].freeBlocks, 255);
}

TEST_F(EightByteBlocks, AFreedChunkBeforeABusyLastOneMovesToTheEnd) {
  std::vector<void*> v = take(256);
  const unsigned char* firstData = a().chunks()[0].data;
  const unsigned char* lastData = a().chunks()[1].data;
  give(v, 0, 255);
  ASSERT_EQ(a().chunks().size(), 2u);
  EXPECT_EQ(a().chunks()[0].data, lastData);
  EXPECT_EQ(a().chunks()[1].data, firstData);
  EXPECT_EQ(a().allocationHint(), &a().chunks()[1]);
  auto* next = static_cast<unsigned char*>(pool.Allocate(8));  // from the free chunk
  EXPECT_TRUE(next >= firstData && next < firstData + 255 * 8);
  pool.Deallocate(next, 8);
  give(v, 255, 256);
}

TEST_F(EightByteBlocks, ASecondFreeChunkIsGivenBack) {
  std::vector<void*> v = take(511);  // two full chunks and one block
  long live = ktLiveBlockCount();
  give(v, 510, 511);  // last chunk free, the one before busy: it stays
  EXPECT_EQ(a().chunks().size(), 3u);
  give(v, 0, 255);  // first chunk free too: the free last one goes
  EXPECT_EQ(a().chunks().size(), 2u);
  EXPECT_EQ(ktLiveBlockCount(), live - 1);
  EXPECT_EQ(a().allocationHint(), a().deallocationHint());
  EXPECT_EQ(a().chunks()[0].freeBlocks, 255);
  give(v, 255, 510);
  EXPECT_EQ(a().chunks().size(), 1u);
}

TEST(SmallObjectPool, NoMemoryYieldsNullAndLeavesThePoolUsable) {
  SmallObjectPool pool(4096, 64);
  long before = ktLiveBlockCount();
  for (std::size_t size : {8u, 100u}) {
    ktFailNthAllocation(1);
    EXPECT_EQ(pool.Allocate(size), nullptr) << size;
    ktFailNthAllocation(0);
  }
  EXPECT_EQ(ktLiveBlockCount(), before);
  ASSERT_EQ(pool.allocators().size(), 1u);
  EXPECT_TRUE(pool.allocators()[0].chunks().empty());
  void* p = pool.Allocate(8);
  EXPECT_NE(p, nullptr);
  pool.Deallocate(p, 8);
}

// Random allocation and release of sizes 1 to 100, checked against a plain
// record of what is live: blocks never overlap, keep their contents, and
// the pool's own counts agree with the record.
TEST(SmallObjectPool, RandomUseAgreesWithAModel) {
  struct Block {
    std::size_t size;
    unsigned char fill;
  };
  std::map<std::uintptr_t, Block> live;
  std::mt19937 rng(20240601);
  std::uniform_int_distribution<std::size_t> sizeOf(1, 100);
  long baseline = ktLiveBlockCount();
  {
    SmallObjectPool pool(4096, 64);
    auto consistent = [&] {
      long large = 0;
      std::map<std::size_t, long> small;
      for (auto& [addr, b] : live) (b.size > 64 ? large : small[b.size]) += 1;
      long chunks = 0;
      for (const FixedBlockAllocator& a : pool.allocators()) {
        ASSERT_EQ(blocksInUse(a), small[a.blockSize()]) << "size " << a.blockSize();
        int entirelyFree = 0;
        for (const BlockChunk& c : a.chunks()) entirelyFree += c.freeBlocks == a.blocksPerChunk();
        ASSERT_LE(entirelyFree, 1) << "size " << a.blockSize();
        chunks += static_cast<long>(a.chunks().size());
      }
      ASSERT_EQ(ktLiveBlockCount() - baseline, large + chunks);
    };
    auto release = [&](std::map<std::uintptr_t, Block>::iterator it) {
      auto* p = reinterpret_cast<unsigned char*>(it->first);
      for (std::size_t i = 0; i < it->second.size; ++i)
        ASSERT_EQ(p[i], it->second.fill) << "contents changed";
      pool.Deallocate(p, it->second.size);
      live.erase(it);
    };
    for (int step = 0; step < 20000; ++step) {
      bool grow = live.empty() || (rng() % 100) < (step < 10000 ? 60u : 40u);
      if (grow) {
        std::size_t n = sizeOf(rng);
        auto* p = static_cast<unsigned char*>(pool.Allocate(n));
        ASSERT_NE(p, nullptr);
        auto addr = reinterpret_cast<std::uintptr_t>(p);
        auto next = live.lower_bound(addr);
        if (next != live.end()) {
          ASSERT_LE(addr + n, next->first) << "overlap";
        }
        if (next != live.begin()) {
          auto prev = std::prev(next);
          ASSERT_LE(prev->first + prev->second.size, addr) << "overlap";
        }
        auto fill = static_cast<unsigned char>(rng());
        std::memset(p, fill, n);
        live[addr] = Block{n, fill};
      } else {
        auto it = live.begin();
        std::advance(it, rng() % live.size());
        release(it);
      }
      if (step % 500 == 0) consistent();
    }
    consistent();
    while (!live.empty()) release(live.begin());
    for (const FixedBlockAllocator& a : pool.allocators()) EXPECT_LE(a.chunks().size(), 1u);
  }
  EXPECT_EQ(ktLiveBlockCount(), baseline);
}

TEST(PoolOperators, ServeBlocksOnlyUnderTheGlobalLock) {
  void* p = pool_operator_new(40);
  ASSERT_NE(p, nullptr);
  std::atomic<void*> got{nullptr};
  std::thread other;
  {
    plLock hold;
    other = std::thread([&] { got = pool_operator_new(40); });
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(got.load(), nullptr);
  }
  other.join();
  EXPECT_NE(got.load(), nullptr);
  EXPECT_NE(got.load(), p);
  pool_operator_delete(got.load(), 40);
  pool_operator_delete(p, 40);
  EXPECT_EQ(livePoolBlocks(40), 0);
}

}  // namespace
