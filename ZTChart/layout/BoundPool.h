#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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

  static CNode& At(uint32_t i) { return Store().blocks[i >> kShift][i & kMask]; }

  static uint32_t Take(const CBoundSegment& seg, uint32_t next) {
    CStore& s = Store();
    if (s.free == kNil)
      s.Grow();
    const uint32_t i = s.free;
    CNode& n = At(i);
    s.free = n.next;
    n = {seg, next};
    return i;
  }
  static void Give(uint32_t i) {
    CStore& s = Store();
    At(i).next = s.free;
    s.free = i;
  }
  // Hands back a whole list from first to last.
  static void GiveList(uint32_t first, uint32_t last) {
    CStore& s = Store();
    At(last).next = s.free;
    s.free = first;
  }

private:
  static constexpr uint32_t kShift = 12;
  static constexpr uint32_t kMask = (1u << kShift) - 1;

  struct CStore {
    uint32_t free = kNil;
    std::vector<std::unique_ptr<CNode[]>> blocks;

    void Grow() {
      const uint32_t base = static_cast<uint32_t>(blocks.size()) << kShift;
      blocks.push_back(std::make_unique_for_overwrite<CNode[]>(size_t{1} << kShift));
      CNode* b = blocks.back().get();
      for (uint32_t k = kMask + 1; k-- > 0;) {
        b[k].next = free;
        free = base + k;
      }
    }
  };

  // The library is loaded with the program, so its few bytes of thread storage can be reached
  // without a lookup call.
  static CStore& Store() {
    [[gnu::tls_model("initial-exec")]] thread_local CStore store;
    return store;
  }
};

}  // namespace nsLayout
