#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace nsLayout {

// The slots of one kind for a thread, reached by 32-bit numbers: they stand in blocks of
// 2^Shift that the thread keeps for its later layouts and never move, so that taking and giving
// one goes to no heap. A free slot's `next` links it to the next free one.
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

  Slot& At(uint32_t i) const { return m_table[i >> Shift][i & kMask]; }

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
  static constexpr uint32_t kMask = (1u << Shift) - 1;

  // Rare, so kept out of the callers. The blocks are owned here; the thread slots themselves
  // hold plain values, so that their storage needs no guard of its first use.
  [[gnu::noinline]] void Grow() {
    thread_local std::vector<std::unique_ptr<Slot[]>> blocks;
    thread_local std::vector<Slot*> table;
    const uint32_t base = static_cast<uint32_t>(blocks.size()) << Shift;
    blocks.push_back(std::make_unique_for_overwrite<Slot[]>(size_t{1} << Shift));
    table.push_back(blocks.back().get());
    m_table = table.data();
    Slot* b = blocks.back().get();
    for (uint32_t k = kMask + 1; k-- > 0;) {
      b[k].next = m_free;
      m_free = base + k;
    }
  }

  uint32_t m_free = kNil;
  Slot** m_table = nullptr;

  static constinit inline thread_local CThreadSlots t_slots{};
};

}  // namespace nsLayout
