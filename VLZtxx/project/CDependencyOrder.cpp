#include "project/CDependencyOrder.h"

#include <algorithm>
#include <map>

namespace vlx {

namespace {

struct Dependencies {
  bool inRing = false;
  std::set<XObj*> uses;
};

// The first item placed before something it uses, and that thing; none when the order holds.
std::pair<XObj*, XObj*> firstMisplaced(const CDependencyOrder::Items& items, std::map<XObj*, Dependencies>& known) {
  for (auto at = items.begin(); at != items.end(); ++at) {
    const Dependencies& item = known[*at];
    if (item.inRing) continue;
    for (auto later = std::next(at); later != items.end(); ++later)
      if (*later != *at && item.uses.count(*later)) return {*at, *later};
  }
  return {nullptr, nullptr};
}

}  // namespace

size_t CDependencyOrder::Run(const std::function<Items()>& list, const DependsOn& dependsOn, const MoveAfter& moveAfter) {
  Items items = list();
  std::map<XObj*, Dependencies> known;
  for (XObj* item : items) known[item].inRing = !dependsOn(item, known[item].uses);
  // Without rings every item moves past each of its dependencies at most once.
  const size_t limit = items.size() * items.size() + 1;
  size_t moves = 0;
  for (; moves < limit; ++moves) {
    const auto [item, anchor] = firstMisplaced(items, known);
    if (!item) break;
    moveAfter(item, anchor);
    items = list();
  }
  return moves;
}

}  // namespace vlx
