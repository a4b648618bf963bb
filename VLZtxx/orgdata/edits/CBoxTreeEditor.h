#pragma once
// The checked edits of a box's tree: whether an edit is allowed, then one project update (one
// undo step) in which the hierarchy makes the change in every chart. MoveBox is the move that the
// project's move command runs.
#include "orgdata/boxes/CPosition.h"

namespace vlx {

class CBoxTreeEditor {
public:
  // Placements of insertion.
  static constexpr LONG kRightPeer = 0;
  static constexpr LONG kLeftPeer = 1;
  static constexpr LONG kSubordinate = 2;
  static constexpr LONG kAssistant = 3;
  static constexpr LONG kManager = 4;

  static bool CanInsert(CPosition* box, LONG placement);
  // The new box takes the formats of its level in every chart.
  static bool Insert(CPosition* box, LONG placement, XChPosition** made);
  // A record id already used in the hierarchy is refused; -1 makes a new record and office.
  static bool InsertSubordinate(CPosition* box, XChPosition** made, LONG recordId, bool applyFormats);
  static bool CreateGroup(CPosition* box, XChPosition** group, bool assistants);
  // A sub-chart opens at the box, or for a co-manager at the co-managers' shared group. Without
  // the allowance the box needs children, and the only box under a root box opens none.
  static bool CanCreateSubChart(CPosition* box, bool withoutChildren);
  static bool CreateSubChart(CPosition* box, XChSubChart** subChart, bool withoutChildren);
  static bool CanDelete(CPosition* box);
  // The assistants go to the structural parent's assistants group, the children into the box's
  // place in their order; then the box goes in every chart.
  static bool DeleteWithPromotion(CPosition* box);
  // Placement 0 after the target, 1 before it, 2 under it. False when refused: a box never moves
  // into its own subtree.
  static bool MoveBox(XChPosition* box, XChPosition* target, LONG placement);
  static bool MoveChildren(XChPosition* box, XChPosition* target, LONG placement);
};

}  // namespace vlx
