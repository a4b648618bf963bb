#pragma once

#include <vector>

#include "layout/LayoutMaker.h"

namespace nsLayout {

// Walks a maker tree with an explicit stack. enter(maker, subs, height) runs when a maker is
// reached and lists the makers to walk below it; after them, stage(maker, n) for n = 0, 1, ... may
// hand out one more maker to walk each time, until it answers null; then leave(maker, height).
template <class Enter, class Stage, class Leave>
void RunPass(CLayoutMaker* root, int height, Enter enter, Stage stage, Leave leave) {
  struct Frame {
    CLayoutMaker* maker;
    CLayoutMaker::SubList subs;
    size_t next;
    int stage;
    int height;
  };
  std::vector<Frame> stack;
  auto push = [&](CLayoutMaker* m, int h) {
    stack.push_back({m, {}, 0, 0, h});
    enter(*m, stack.back().subs, h);
  };
  push(root, height);
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next < f.subs.size()) {
      const auto sub = f.subs[f.next++];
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
    stack.pop_back();
  }
}

}  // namespace nsLayout
