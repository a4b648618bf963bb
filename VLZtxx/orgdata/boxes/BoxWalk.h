#pragma once
// A walk over a box and every box below it, with a stack of its own so that any depth is walked.
#include <list>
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
    const std::list<CPosition*> children = box->ChildrenInOrder();
    pending.insert(pending.end(), children.rbegin(), children.rend());
    if (then) pending.push_back(then);
  }
}

}  // namespace vlx
