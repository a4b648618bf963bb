#pragma once

#include <cstdint>

#include "layout/ThreadSlots.h"

namespace nsLayout {

// A vertical segment of an outline bound: x from top to bottom, in layout units.
struct CBoundSegment {
  int x = 0;
  int top = 0;
  int bottom = 0;
  bool operator==(const CBoundSegment&) const = default;
};

// The segments of all outline bounds of a thread, threaded into lists by the same 32-bit links
// that chain the free ones, so that a bound costs two links, a segment sixteen bytes, and a whole
// list goes back at once.
class CBoundPool {
public:
  struct CNode {
    CBoundSegment seg;
    uint32_t next;
  };
  using Slots = CThreadSlots<CNode, 12>;
  static constexpr uint32_t kNil = Slots::kNil;

  static CNode& At(uint32_t i) { return Slots::At(i); }

  static uint32_t Take(const CBoundSegment& seg, uint32_t next) {
    const uint32_t i = Slots::Take();
    At(i) = {seg, next};
    return i;
  }
  static void Give(uint32_t i) { Slots::Give(i, i); }
  // Hands back a whole list from first to last.
  static void GiveList(uint32_t first, uint32_t last) { Slots::Give(first, last); }
};

}  // namespace nsLayout
