#pragma once
// Blocks of the data objects' sizes carved from large runs, with one free list a size class, so that
// the many small objects of a project cost neither a C heap call nor a block header each.
#include <cstddef>
#include <cstdint>
#include <atomic>
#include <vector>

class DataBlockPool {
public:
  // The largest block a class serves; larger blocks come from the C heap.
  static constexpr std::size_t kLargestClass = 512;
  // The size of a run, whose blocks are of one class.
  static constexpr std::size_t kRunSize = 32768;

  DataBlockPool() = default;
  // The runs go back to the C heap; every block must have been freed.
  ~DataBlockPool();
  DataBlockPool(const DataBlockPool&) = delete;
  DataBlockPool& operator=(const DataBlockPool&) = delete;

  // Null for size 0 or when the C heap gives no storage. A block of a size that is a multiple of
  // 16 is aligned to 16, others to 8 (as far as an object of that size can need).
  void* Allocate(std::size_t size);
  // Ignores null; takes blocks of either path.
  void Free(void* block);

  // The runs taken from the C heap so far.
  std::size_t RunCount() const;
  // The bytes of the runs not handed out as blocks: free, or never used yet.
  std::size_t IdleBytes() const;

private:
  static constexpr std::size_t kGranule = 8;
  static constexpr std::size_t kClassCount = kLargestClass / kGranule;

  // Held for a few instructions at a time, so that a waiter only yields its turn; a mutex's calls
  // would cost more than the allocation itself.
  class Guard {
  public:
    explicit Guard(std::atomic<bool>& busy);
    ~Guard() { m_busy.store(false, std::memory_order_release); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

  private:
    [[gnu::noinline]] void wait();

    std::atomic<bool>& m_busy;
  };
  struct FreeBlock {
    FreeBlock* next;
  };
  struct SizeClass {
    FreeBlock* freed = nullptr;
    std::byte* next = nullptr;  // the unused rest of the newest run
    std::byte* end = nullptr;
  };
  // A window of the address space as large as a run meets at most two runs.
  struct Window {
    std::uintptr_t number = 0;  // the address shifted by the run size; 0 for an empty slot
    std::byte* runs[2] = {nullptr, nullptr};
    std::uint8_t classes[2] = {0, 0};
  };

  void* AllocateLocked(std::size_t sizeClass);
  // Out of the common path, so that it keeps to a few registers.
  [[gnu::noinline]] void* AllocateFromNewRun(std::size_t sizeClass);
  bool AddRun(std::size_t sizeClass);
  void Enter(std::uintptr_t number, std::byte* run, std::size_t sizeClass);
  Window* Find(std::uintptr_t number);
  Window& Slot(std::uintptr_t number);
  void Grow();
  // The class of a pooled block, or kClassCount for one of the C heap.
  std::size_t ClassOf(const std::byte* block);

  mutable std::atomic<bool> m_busy{false};
  SizeClass m_classes[kClassCount];
  std::vector<Window> m_windows;  // open addressing, a power of two slots
  std::size_t m_nWindows = 0;
  std::size_t m_nBlockBytes = 0;  // of the blocks handed out from runs
  std::vector<std::byte*> m_runs;
};
