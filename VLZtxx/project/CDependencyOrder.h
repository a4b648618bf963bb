#pragma once
// Puts each item after the items it depends on, through moves the caller carries out (so that
// they are recorded). An item that depends on itself, through any chain, keeps its place: a ring
// of formulas from a file must neither hang the ordering nor lose a field.
#include <functional>
#include <set>
#include <vector>

#include "vlx/XObj.h"

namespace vlx {

class CDependencyOrder {
public:
  using Items = std::vector<XObj*>;
  // Fills what the item depends on; false when the item reaches itself.
  using DependsOn = std::function<bool(XObj* item, std::set<XObj*>& uses)>;
  using MoveAfter = std::function<void(XObj* item, XObj* anchor)>;

  // The list is read afresh after every move; answers the number of moves.
  static size_t Run(const std::function<Items()>& list, const DependsOn& dependsOn, const MoveAfter& moveAfter);
};

}  // namespace vlx
