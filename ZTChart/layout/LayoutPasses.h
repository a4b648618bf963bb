#pragma once

#include <vector>

#include "layout/LayoutMaker.h"

namespace nsLayout {

// Walks a maker tree with an explicit stack. enter(maker, subs, height) runs when a maker is
// reached and appends the makers to walk below it; after them, stage(maker, n) for n = 0, 1, ...
// may hand out one more maker to walk each time, until it answers null; then leave(maker, height).
// The lists of all open frames share one array, each frame's after its parent's.
template <class Enter, class Stage, class Leave>
void RunPass(CLayoutMaker* root, int height, Enter enter, Stage stage, Leave leave) {
  struct Frame {
    CLayoutMaker* maker;
    size_t begin;  // of this frame's list in subs
    size_t next;
    size_t end;
    int stage;
    int height;
  };
  CLayoutMaker::SubList subs;
  std::vector<Frame> stack;
  auto push = [&](CLayoutMaker* m, int h) {
    const size_t begin = subs.size();
    enter(*m, subs, h);
    stack.push_back({m, begin, begin, subs.size(), 0, h});
  };
  push(root, height);
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next < f.end) {
      const auto sub = subs[f.next++];
      push(sub.first, sub.second);
      continue;
    }
    CLayoutMaker* const maker = f.maker;
    const int h = f.height;
    if (CLayoutMaker* extra = stage(*maker, f.stage++)) {
      push(extra, h);
      continue;
    }
    leave(*maker, h);
    subs.resize(f.begin);
    stack.pop_back();
  }
}

}  // namespace nsLayout
