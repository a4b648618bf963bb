#pragma once

#include <cstdint>

namespace nsLayout {

// A vertical segment of an outline bound: x from top to bottom, in layout units.
struct CBoundSegment {
  int x = 0;
  int top = 0;
  int bottom = 0;
  bool operator==(const CBoundSegment&) const = default;
};

// The segments of all outline bounds of a thread, threaded into lists by 32-bit links. They stand
// in blocks that the thread keeps for its later layouts and never move, so that a bound costs two
// links and a segment sixteen bytes, and making and dropping one goes to no heap.
class CBoundPool {
public:
  static constexpr uint32_t kNil = UINT32_MAX;

  struct CNode {
    CBoundSegment seg;
    uint32_t next;
  };

  static CNode& At(uint32_t i) { return t_pool.table[i >> kShift][i & kMask]; }

  static uint32_t Take(const CBoundSegment& seg, uint32_t next) {
    if (t_pool.free == kNil)
      Grow();
    const uint32_t i = t_pool.free;
    CNode& n = At(i);
    t_pool.free = n.next;
    n = {seg, next};
    return i;
  }
  static void Give(uint32_t i) {
    At(i).next = t_pool.free;
    t_pool.free = i;
  }
  // Hands back a whole list from first to last.
  static void GiveList(uint32_t first, uint32_t last) {
    At(last).next = t_pool.free;
    t_pool.free = first;
  }

private:
  static constexpr uint32_t kShift = 12;
  static constexpr uint32_t kMask = (1u << kShift) - 1;

  // What every segment operation reads: plain values, so that the thread storage needs no guard
  // of its first use. The blocks themselves are owned where they are made (Grow).
  struct CPool {
    uint32_t free = kNil;
    CNode** table = nullptr;
  };

  static void Grow();

  // The library is loaded with the program, so its thread storage can be reached without a lookup
  // call; the model is given on the definition too, or the compiler calls the lookup anyway.
  static thread_local CPool t_pool __attribute__((tls_model("initial-exec")));
};

inline constinit thread_local CBoundPool::CPool CBoundPool::t_pool __attribute__((tls_model("initial-exec"))){};

}  // namespace nsLayout
