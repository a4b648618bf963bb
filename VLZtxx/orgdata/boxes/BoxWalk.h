#pragma once
// Walks over a box and every box below it, with a stack of their own so that any depth is walked.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "orgdata/boxes/CPosition.h"

namespace vlx {

// Visits the top and the boxes below it in preorder, children in their order. `visit` is called
// for each box and may hand back a further box whose branch is walked right after it (the top of
// a sub-chart that the box opens), or null.
template <class Visit>
void WalkBoxes(CPosition* top, Visit visit) {
  std::vector<CPosition*> pending{top};
  while (!pending.empty()) {
    CPosition* box = pending.back();
    pending.pop_back();
    if (!box) continue;
    CPosition* then = visit(box);
    // The children go on the stack as they stand now, last first, so that the first comes next.
    const auto first = static_cast<std::ptrdiff_t>(pending.size());
    box->FindChildInOrder([&](CPosition* child) { return pending.push_back(child), false; });
    std::reverse(pending.begin() + first, pending.end());
    if (then) pending.push_back(then);
  }
}

// Visits the first item and the items below it in preorder. `visit(item, below)` appends to
// `below` the items to walk below the item, in their order, and answers false to stop the walk;
// the walk answers false when it was stopped.
template <class Item, class Visit>
bool WalkPreorder(Item first, Visit visit) {
  std::vector<Item> pending, below;
  pending.push_back(std::move(first));
  while (!pending.empty()) {
    Item item = std::move(pending.back());
    pending.pop_back();
    below.clear();
    if (!visit(item, below)) return false;
    std::move(below.rbegin(), below.rend(), std::back_inserter(pending));
  }
  return true;
}

}  // namespace vlx
