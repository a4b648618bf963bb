#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <new>

namespace nsLayout {

// The slots of one kind for a thread, reached by 32-bit numbers: they stand in one range of
// addresses the thread reserves on first use and makes usable 2^Shift slots at a time, keeping
// them for its later layouts. A slot never moves and is found by its number alone, so taking and
// giving one goes to no heap. A free slot's `next` links it to the next free one.
//
// The library may be loaded late (dlopen), so its thread storage is reached through the lookup
// of the dynamic model. An operation looks the thread's slots up once (Local) and works on every
// slot it touches through that reference, so that no slot costs a lookup of its own.
template <class Slot, uint32_t Shift>
class CThreadSlots {
public:
  static constexpr uint32_t kNil = UINT32_MAX;

  static CThreadSlots& Local() {
    CThreadSlots* slots = &t_slots;
    // An opaque value, so that the compiler keeps it rather than looking the storage up again
    // at every use within the operation.
    asm("" : "+r"(slots));
    return *slots;
  }

  Slot& At(uint32_t i) const { return m_base[i]; }

  uint32_t Take() {
    if (m_free == kNil)
      Grow();
    const uint32_t i = m_free;
    m_free = At(i).next;
    return i;
  }
  // Gives back the slots from first to last, already linked by their `next`.
  void Give(uint32_t first, uint32_t last) {
    At(last).next = m_free;
    m_free = first;
  }

private:
  static constexpr uint32_t kBlock = 1u << Shift;
  // Far beyond what a layout holds at once: the range costs addresses, not memory.
  static constexpr size_t kRangeBytes = size_t{1} << 32;
  static constexpr uint32_t kMaxSlots = static_cast<uint32_t>(kRangeBytes / sizeof(Slot) / kBlock * kBlock);

  // The thread's range, given back when the thread ends. The thread slots themselves hold plain
  // values, so that their storage needs no guard of its first use.
  struct CRange {
    void* bytes = nullptr;
    ~CRange() {
      if (bytes)
        munmap(bytes, kRangeBytes);
    }
  };

  // Rare, so kept out of the callers.
  [[gnu::noinline]] void Grow() {
    if (!m_base)
      Reserve();
    if (m_count > kMaxSlots - kBlock)
      throw std::bad_alloc();
    // Whole pages up to the end of the new block; the block before may have made some usable.
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t from = PageEnd(size_t{m_count} * sizeof(Slot), page);
    const size_t to = PageEnd(size_t{m_count + kBlock} * sizeof(Slot), page);
    if (to > from && mprotect(reinterpret_cast<unsigned char*>(m_base) + from, to - from, PROT_READ | PROT_WRITE) != 0)
      throw std::bad_alloc();
    for (uint32_t k = kBlock; k-- > 0;) {
      m_base[m_count + k].next = m_free;
      m_free = m_count + k;
    }
    m_count += kBlock;
  }
  void Reserve() {
    thread_local CRange range;
    void* bytes = mmap(nullptr, kRangeBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (bytes == MAP_FAILED)
      throw std::bad_alloc();
    range.bytes = bytes;
    m_base = static_cast<Slot*>(bytes);
  }
  static size_t PageEnd(size_t bytes, size_t page) { return (bytes + page - 1) / page * page; }

  Slot* m_base = nullptr;
  uint32_t m_free = kNil;
  uint32_t m_count = 0;  // slots made usable

  static constinit inline thread_local CThreadSlots t_slots{};
};

}  // namespace nsLayout
