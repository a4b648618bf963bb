#include "objects/core/DataBlockPool.h"

#include <cstdlib>
#include <thread>

namespace {

constexpr unsigned kRunShift = 15;
static_assert(DataBlockPool::kRunSize == std::size_t{1} << kRunShift);

std::uintptr_t WindowOf(const void* address) {
  return reinterpret_cast<std::uintptr_t>(address) >> kRunShift;
}

// Fibonacci hashing: the window numbers of neighbouring runs differ only in their low bits.
std::size_t Spread(std::uintptr_t number, std::size_t mask) {
  return static_cast<std::size_t>((number * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

}  // namespace

DataBlockPool::Guard::Guard(std::atomic<bool>& busy) : m_busy(busy) {
  if (m_busy.exchange(true, std::memory_order_acquire)) wait();
}

void DataBlockPool::Guard::wait() {
  do std::this_thread::yield();
  while (m_busy.exchange(true, std::memory_order_acquire));
}

DataBlockPool::~DataBlockPool() {
  for (std::byte* run : m_runs) std::free(run);
}

void* DataBlockPool::Allocate(std::size_t size) {
  if (size == 0) return nullptr;
  if (size > kLargestClass) return std::malloc(size);
  const std::size_t sizeClass = (size - 1) / kGranule;
  Guard guard(m_busy);
  void* block = AllocateLocked(sizeClass);
  if (block) m_nBlockBytes += (sizeClass + 1) * kGranule;
  return block;
}

void DataBlockPool::Free(void* block) {
  if (!block) return;
  {
    Guard guard(m_busy);
    const std::size_t sizeClass = ClassOf(static_cast<std::byte*>(block));
    if (sizeClass < kClassCount) {
      m_nBlockBytes -= (sizeClass + 1) * kGranule;
      auto* freed = static_cast<FreeBlock*>(block);
      freed->next = m_classes[sizeClass].freed;
      m_classes[sizeClass].freed = freed;
      return;
    }
  }
  std::free(block);
}

std::size_t DataBlockPool::RunCount() const {
  Guard guard(m_busy);
  return m_runs.size();
}

std::size_t DataBlockPool::IdleBytes() const {
  Guard guard(m_busy);
  return m_runs.size() * kRunSize - m_nBlockBytes;
}

void* DataBlockPool::AllocateLocked(std::size_t sizeClass) {
  SizeClass& blocks = m_classes[sizeClass];
  if (FreeBlock* freed = blocks.freed) {
    blocks.freed = freed->next;
    return freed;
  }
  const std::size_t stride = (sizeClass + 1) * kGranule;
  if (static_cast<std::size_t>(blocks.end - blocks.next) < stride) return AllocateFromNewRun(sizeClass);
  void* block = blocks.next;
  blocks.next += stride;
  return block;
}

void* DataBlockPool::AllocateFromNewRun(std::size_t sizeClass) {
  if (!AddRun(sizeClass)) return nullptr;
  SizeClass& blocks = m_classes[sizeClass];
  void* block = blocks.next;
  blocks.next += (sizeClass + 1) * kGranule;
  return block;
}

bool DataBlockPool::AddRun(std::size_t sizeClass) {
  auto* run = static_cast<std::byte*>(std::malloc(kRunSize));
  if (!run) return false;
  m_runs.push_back(run);
  Enter(WindowOf(run), run, sizeClass);
  if (WindowOf(run + kRunSize - 1) != WindowOf(run)) Enter(WindowOf(run + kRunSize - 1), run, sizeClass);
  m_classes[sizeClass].next = run;
  m_classes[sizeClass].end = run + kRunSize;
  return true;
}

void DataBlockPool::Enter(std::uintptr_t number, std::byte* run, std::size_t sizeClass) {
  if (2 * (m_nWindows + 1) > m_windows.size()) Grow();
  Window& window = Slot(number);
  if (window.number == 0) {
    window.number = number;
    ++m_nWindows;
  }
  const int side = window.runs[0] ? 1 : 0;
  window.runs[side] = run;
  window.classes[side] = static_cast<std::uint8_t>(sizeClass);
}

DataBlockPool::Window* DataBlockPool::Find(std::uintptr_t number) {
  if (m_windows.empty()) return nullptr;
  Window& window = Slot(number);
  return window.number == number ? &window : nullptr;
}

// The slot that holds the window, or the empty slot where it goes. No heap block lies in the
// first window of the address space, so 0 marks an empty slot.
DataBlockPool::Window& DataBlockPool::Slot(std::uintptr_t number) {
  const std::size_t mask = m_windows.size() - 1;
  std::size_t index = Spread(number, mask);
  while (m_windows[index].number != 0 && m_windows[index].number != number) index = (index + 1) & mask;
  return m_windows[index];
}

void DataBlockPool::Grow() {
  std::vector<Window> old(m_windows.empty() ? 64 : 2 * m_windows.size());
  old.swap(m_windows);
  for (const Window& window : old)
    if (window.number != 0) Slot(window.number) = window;
}

std::size_t DataBlockPool::ClassOf(const std::byte* block) {
  const Window* window = Find(WindowOf(block));
  if (!window) return kClassCount;
  const auto address = reinterpret_cast<std::uintptr_t>(block);
  for (int side = 0; side < 2; ++side) {
    const auto run = reinterpret_cast<std::uintptr_t>(window->runs[side]);
    if (run && address - run < kRunSize) return window->classes[side];
  }
  return kClassCount;
}
