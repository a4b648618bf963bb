#include "layout/AssistantHandOver.h"

#include "layout/FreeFormMaker.h"

namespace nsLayout {

void PlaceBelowOwner(CLayoutMaker& group) {
  CLayoutMaker& owner = *group.Parent();
  group.Offset(owner.m_ptIn.x - group.m_rcBox.left, owner.m_rectsOwn.Rect().bottom - group.m_rcBox.top, true);
  InsertIntoOwner(group);
}

void InsertIntoOwner(CLayoutMaker& group) {
  // The group's own outline holds what its own assistants put beside it.
  CLayoutRects all;
  all.Merge(group.m_rectsOwn, true);
  all.Merge(group.m_rectsSub, true);
  group.Parent()->InsertRects(all, true);
}

void BorrowOwnerStem(CLayoutMaker& group, double& savedBottomY, int& savedKind) {
  CLayoutMaker& owner = *group.Parent();
  if (owner.Host())
    if (CFreeFormMaker* host = owner.Host()->AsFreeForm())
      host->SetEntrySides(8, false);
  savedBottomY = owner.m_dBottomY;
  savedKind = owner.m_nKind;
  owner.m_nKind = 2;
  owner.m_bConnectReady = false;
}

void HandChainToOwner(CLayoutMaker& group) {
  CLayoutMaker& owner = *group.Parent();
  group.m_pContour->SetSArw(0, owner.m_nKind != 2);
  owner.m_pLastSegment = group.m_pLastSegment;
  group.m_pLastSegment = nullptr;
  owner.ConnectDone(owner.m_pLastSegment != nullptr);
  owner.m_pContour->SetSArw(0, false);
}

}  // namespace nsLayout
