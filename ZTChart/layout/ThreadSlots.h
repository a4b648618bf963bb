#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace nsLayout {

// The slots of one kind for a thread, reached by 32-bit numbers: they stand in blocks of
// 2^Shift that the thread keeps for its later layouts and never move, so that taking and giving
// one goes to no heap. A free slot's `next` links it to the next free one.
template <class Slot, uint32_t Shift>
class CThreadSlots {
public:
  static constexpr uint32_t kNil = UINT32_MAX;

  static Slot& At(uint32_t i) { return t_pool.table[i >> Shift][i & kMask]; }

  static uint32_t Take() {
    if (t_pool.free == kNil)
      Grow();
    const uint32_t i = t_pool.free;
    t_pool.free = At(i).next;
    return i;
  }
  // Gives back the slots from first to last, already linked by their `next`.
  static void Give(uint32_t first, uint32_t last) {
    At(last).next = t_pool.free;
    t_pool.free = first;
  }

private:
  static constexpr uint32_t kMask = (1u << Shift) - 1;

  // What every operation reads: plain values, so that the thread storage needs no guard of its
  // first use. The blocks themselves are owned where they are made (Grow).
  struct CPool {
    uint32_t free = kNil;
    Slot** table = nullptr;
  };

  // Rare, so kept out of the callers: its own thread storage needs the lookup call.
  [[gnu::noinline]] static void Grow() {
    thread_local std::vector<std::unique_ptr<Slot[]>> blocks;
    thread_local std::vector<Slot*> table;
    const uint32_t base = static_cast<uint32_t>(blocks.size()) << Shift;
    blocks.push_back(std::make_unique_for_overwrite<Slot[]>(size_t{1} << Shift));
    table.push_back(blocks.back().get());
    t_pool.table = table.data();
    Slot* b = blocks.back().get();
    for (uint32_t k = kMask + 1; k-- > 0;) {
      b[k].next = t_pool.free;
      t_pool.free = base + k;
    }
  }

  // The library is loaded with the program, so its thread storage can be reached without a lookup
  // call; the model is given on the definition, or the compiler calls the lookup anyway.
  static constinit inline thread_local CPool t_pool __attribute__((tls_model("initial-exec"))){};
};

}  // namespace nsLayout
