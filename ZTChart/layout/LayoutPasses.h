#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "layout/LayoutMaker.h"

namespace nsLayout {

// Walks a maker tree with an explicit stack. enter(maker, subs, height) runs when a maker is
// reached and appends the items to walk below it, each opened by open(item, maker, height) into
// the maker and height to walk; after them, stage(maker, n) for n = 0, 1, ... may hand out one more maker to walk
// each time, until it answers null; then leave(maker, height). The lists of all open frames share
// one array, each frame's after its parent's, so the open frame's list ends where the array does.
// Both arrays take at once the room the layout's earlier walks needed: a chain of boxes is as deep
// as it is long, and a growing array holds its old room beside the new.
template <class List, class Open, class Enter, class Stage, class Leave>
void WalkPass(CLayoutMaker* root, int height, Open open, Enter enter, Stage stage, Leave leave) {
  struct Frame {
    CLayoutMaker* maker;
    uint32_t begin;  // of this frame's list in subs
    uint32_t next;
    int stage;
    int height;
  };
  CLayoutContext& context = *root->m_pContext;
  List subs;
  subs.reserve(context.m_nWalkItems);
  std::vector<Frame> stack;
  stack.reserve(context.m_nWalkDepth);
  // A maker with nothing to walk below it, as most are, takes a frame only when a stage hands
  // out a maker to walk.
  auto push = [&](CLayoutMaker* m, int h) {
    for (;;) {
      const auto begin = static_cast<uint32_t>(subs.size());
      enter(*m, subs, h);
      int next = 0;
      CLayoutMaker* extra = nullptr;
      if (subs.size() == begin) {
        extra = stage(*m, next++);
        if (!extra) {
          leave(*m, h);
          return;
        }
      }
      stack.push_back({m, begin, begin, next, h});
      context.m_nWalkDepth = std::max(context.m_nWalkDepth, stack.size());
      context.m_nWalkItems = std::max(context.m_nWalkItems, subs.size());
      if (!extra)
        return;
      m = extra;
    }
  };
  push(root, height);
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next < subs.size()) {
      const auto [sub, h] = open(subs[f.next++], *f.maker, f.height);
      push(sub, h);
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

// WalkPass over lists of makers, each walked at the height of the maker above it.
template <class Enter, class Stage, class Leave>
void RunPass(CLayoutMaker* root, int height, Enter enter, Stage stage, Leave leave) {
  WalkPass<CLayoutMaker::SubList>(
      root, height, [](CLayoutMaker* sub, CLayoutMaker&, int h) { return std::pair{sub, h}; }, enter, stage, leave);
}

}  // namespace nsLayout
