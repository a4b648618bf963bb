#pragma once

#include "layout/LayoutMaker.h"

namespace nsLayout {

// Steps that the assistant makers which stand below their owner share.

// Moves the arranged group below the owner's own outline and pushes the owner's regular
// subordinates down by the group's height.
void PlaceBelowOwner(CLayoutMaker& group);
// The pushing part of it, for a group that is already in place.
void InsertIntoOwner(CLayoutMaker& group);

// Before the owner connects its regular subordinates: the owner's host may not be entered from
// below, the y of the owner's bottom point and its kind are saved, and the owner connects as a
// grouping node.
void BorrowOwnerStem(CLayoutMaker& group, double& savedBottomY, int& savedKind);

// After the group drew its own connector: its chain goes to the owner, which closes it.
void HandChainToOwner(CLayoutMaker& group);

}  // namespace nsLayout
