#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace nsLayout {

// Records of one type for a thread, reached by 32-bit numbers. They stand in blocks that the
// thread keeps for its later layouts and never move, so that making and dropping one goes to no
// heap.
template <class T>
class CSlotPool {
public:
  static constexpr uint32_t kNil = UINT32_MAX;

  static T& At(uint32_t i) { return *std::launder(reinterpret_cast<T*>(Slot(i).bytes)); }

  template <class... Args>
  static uint32_t Make(Args&&... args) {
    if (t_pool.free == kNil)
      Grow();
    const uint32_t i = t_pool.free;
    CSlot& s = Slot(i);
    t_pool.free = s.next;
    new (s.bytes) T(std::forward<Args>(args)...);
    return i;
  }
  static void Drop(uint32_t i) {
    At(i).~T();
    Slot(i).next = t_pool.free;
    t_pool.free = i;
  }

private:
  static constexpr uint32_t kShift = 10;
  static constexpr uint32_t kMask = (1u << kShift) - 1;

  union CSlot {
    uint32_t next;  // while free
    alignas(T) unsigned char bytes[sizeof(T)];
  };
  // Plain values, so that the thread storage needs no guard of its first use (see CBoundPool).
  struct CPool {
    uint32_t free = kNil;
    CSlot** table = nullptr;
  };

  static CSlot& Slot(uint32_t i) { return t_pool.table[i >> kShift][i & kMask]; }

  static void Grow() {
    thread_local std::vector<std::unique_ptr<CSlot[]>> blocks;
    thread_local std::vector<CSlot*> table;
    const uint32_t base = static_cast<uint32_t>(blocks.size()) << kShift;
    blocks.push_back(std::make_unique_for_overwrite<CSlot[]>(size_t{1} << kShift));
    table.push_back(blocks.back().get());
    t_pool.table = table.data();
    CSlot* b = blocks.back().get();
    for (uint32_t k = kMask + 1; k-- > 0;) {
      b[k].next = t_pool.free;
      t_pool.free = base + k;
    }
  }

  static constinit inline thread_local CPool t_pool __attribute__((tls_model("initial-exec"))){};
};

}  // namespace nsLayout
