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

// A segment and the link to the next one of its list.
struct CBoundNode {
  CBoundSegment seg;
  uint32_t next;
};

// The segments of all outline bounds of a thread, threaded into lists by the same 32-bit links
// that chain the free ones, so that a bound costs two links, a segment sixteen bytes, and a whole
// list goes back at once. An operation on a bound takes the thread's pool once (Local) and hands
// it to every step.
class CBoundPool {
public:
  using Slots = CThreadSlots<CBoundNode, 12>;
  static constexpr uint32_t kNil = Slots::kNil;

  static CBoundPool Local() { return CBoundPool(Slots::Local()); }

  CBoundNode& At(uint32_t i) const { return m_slots.At(i); }
  uint32_t Take(const CBoundSegment& seg, uint32_t next) const {
    const uint32_t i = m_slots.Take();
    At(i) = {seg, next};
    return i;
  }
  void Give(uint32_t i) const { m_slots.Give(i, i); }
  // Hands back a whole list from first to last.
  void GiveList(uint32_t first, uint32_t last) const { m_slots.Give(first, last); }

private:
  explicit CBoundPool(Slots& slots) : m_slots(slots) {}

  Slots& m_slots;
};

}  // namespace nsLayout
