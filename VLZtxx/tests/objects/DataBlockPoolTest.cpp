#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "objects/core/DataBlockPool.h"

namespace {

std::uintptr_t AddressOf(const void* block) { return reinterpret_cast<std::uintptr_t>(block); }

TEST(DataBlockPool, SizeZeroGivesNoBlockAndNullIsIgnored) {
  DataBlockPool pool;
  EXPECT_EQ(pool.Allocate(0), nullptr);
  pool.Free(nullptr);
  EXPECT_EQ(pool.RunCount(), 0u);
}

// Every size up to the largest class: blocks are aligned as an object of the size may need, do not
// overlap, and a freed block is the next one handed out for its class.
TEST(DataBlockPool, EachClassAlignsSeparatesAndReusesItsBlocks) {
  DataBlockPool pool;
  for (std::size_t size = 1; size <= DataBlockPool::kLargestClass; ++size) {
    SCOPED_TRACE(size);
    void* first = pool.Allocate(size);
    void* second = pool.Allocate(size);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::size_t alignment = size % 16 == 0 ? 16 : 8;
    EXPECT_EQ(AddressOf(first) % alignment, 0u);
    EXPECT_EQ(AddressOf(second) % alignment, 0u);
    const std::uintptr_t gap = AddressOf(first) > AddressOf(second) ? AddressOf(first) - AddressOf(second)
                                                                   : AddressOf(second) - AddressOf(first);
    EXPECT_GE(gap, size);
    std::memset(first, 0xA5, size);
    std::memset(second, 0x5A, size);
    pool.Free(first);
    EXPECT_EQ(pool.Allocate(size), first);
    pool.Free(first);
    pool.Free(second);
  }
}

// Sizes of one class share it; blocks above the largest class come from the C heap, which the
// pool frees as well, even where such a block lies beside a run.
TEST(DataBlockPool, BlocksBeyondTheClassesComeFromTheCHeap) {
  DataBlockPool pool;
  void* small = pool.Allocate(20);
  pool.Free(small);
  EXPECT_EQ(pool.Allocate(24), small);
  const std::size_t runs = pool.RunCount();
  std::vector<void*> large;
  for (std::size_t size : {DataBlockPool::kLargestClass + 1, std::size_t{4096}, std::size_t{1} << 20}) {
    void* block = pool.Allocate(size);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0, size);
    large.push_back(block);
  }
  EXPECT_EQ(pool.RunCount(), runs);
  EXPECT_EQ(pool.IdleBytes(), runs * DataBlockPool::kRunSize - 24);
  for (void* block : large) pool.Free(block);
  pool.Free(small);
}

// More blocks than a run holds take further runs; every block stays distinct and comes back, and
// the runs' idle bytes are what the blocks handed out leave.
TEST(DataBlockPool, ManyBlocksSpanRunsAndAllComeBack) {
  DataBlockPool pool;
  const std::size_t count = 3 * DataBlockPool::kRunSize / 48;
  std::vector<void*> blocks;
  for (std::size_t i = 0; i < count; ++i) blocks.push_back(pool.Allocate(48));
  EXPECT_GE(pool.RunCount(), 3u);
  EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), count);
  const std::size_t runs = pool.RunCount();
  EXPECT_EQ(pool.IdleBytes(), runs * DataBlockPool::kRunSize - count * 48);
  for (void* block : blocks) pool.Free(block);
  EXPECT_EQ(pool.IdleBytes(), runs * DataBlockPool::kRunSize);
  std::set<void*> again;
  for (std::size_t i = 0; i < count; ++i) again.insert(pool.Allocate(48));
  EXPECT_EQ(again, std::set<void*>(blocks.begin(), blocks.end()));
  EXPECT_EQ(pool.RunCount(), runs);
  for (void* block : again) pool.Free(block);
}

// Two threads allocate, write and free blocks of several classes at once; no block is handed to
// both (each thread's pattern survives until it frees the block).
TEST(DataBlockPool, TwoThreadsAllocateAndFreeAtOnce) {
  DataBlockPool pool;
  bool intact[2] = {true, true};
  auto work = [&pool, &intact](int thread) {
    const auto mark = static_cast<unsigned char>(0x30 + thread);
    std::vector<std::pair<unsigned char*, std::size_t>> held;
    for (int round = 0; round < 20000; ++round) {
      const std::size_t size = 8 + (round % 7) * 40;
      auto* block = static_cast<unsigned char*>(pool.Allocate(size));
      std::memset(block, mark, size);
      held.emplace_back(block, size);
      if (round % 3 == 2) {
        for (auto [kept, keptSize] : held) {
          for (std::size_t i = 0; i < keptSize; ++i) intact[thread] = intact[thread] && kept[i] == mark;
          pool.Free(kept);
        }
        held.clear();
      }
    }
    for (auto [kept, keptSize] : held) pool.Free(kept);
  };
  std::thread other(work, 1);
  work(0);
  other.join();
  EXPECT_TRUE(intact[0]);
  EXPECT_TRUE(intact[1]);
  EXPECT_EQ(pool.IdleBytes(), pool.RunCount() * DataBlockPool::kRunSize);
}

}  // namespace
