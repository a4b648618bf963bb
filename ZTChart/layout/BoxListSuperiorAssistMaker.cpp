#include "layout/BoxListSuperiorAssistMaker.h"

#include <algorithm>

#include "ZTChart/layout/BranchStyle.h"
#include "ZTChart/layout/DoLayout.h"
#include "layout/AssistantGroup.h"
#include "layout/AssistantHandOver.h"

namespace nsLayout {

void CBoxListSuperiorAssistMaker::Init() {
  CBoxListAssistMaker::Init();
  if (!Parent())
    return;
  ++Parent()->m_nListCount;
  // A further superior list of the owner joins this one and runs no maker of its own, but the
  // owner has it all the same.
  for (CJoinedList* j = JoinedLists(); j; j = j->next) {
    int style = 0;
    j->box->EmployeeStyle(style);
    if (style == ebsAssistantSuperiorBoxList)
      ++Parent()->m_nListCount;
  }
}

void CBoxListSuperiorAssistMaker::ArrangeAsAssistant() {
  CLayoutMaker& owner = *Parent();
  m_pContour->GroupBorder(1);
  CBoxListMaker::ArrangeChildren();
  m_pContour->GroupBorder(GroupBorder());
  Offset(owner.m_ptIn.x - m_rcBox.left, owner.m_rectsOwn.Rect().bottom - m_rcBox.top, true);
  double width = 0.0;
  owner.m_pContour->BorderWidth(width, false);
  const int b = SizeToLayoutUnits(width);
  m_nIndent = b;
  if (owner.m_nListCount == 1) {
    LRect r = m_rectsSub.Rect();
    r = {std::min(r.left - b, owner.m_rectsOwn.Rect().left), r.top, std::max(r.right + b, owner.m_rectsOwn.Rect().right),
         r.bottom + b};
    m_nFrameHeight += b;
    m_rectsSub.SetRect(r);
    const LRect u = Union(owner.m_rectsOwn.Rect(), r);
    if (u.Width() > owner.m_rcBox.Width())
      WidenHeader(owner, u);
  } else {
    m_rectsSub.SetRect(m_rectsSub.Rect());
  }
  InsertIntoOwner(*this);
}

DRect CBoxListSuperiorAssistMaker::GroupRect(DRect& rect) {
  const LRect& s = m_rectsSub.Rect();
  rect = {s.left / 144.0, Parent()->m_rcBox.top / 144.0, s.right / 144.0, s.bottom / 144.0};
  return rect;
}

void CBoxListSuperiorAssistMaker::ConnectChildren() {
  CBoxListAssistMaker::ConnectChildren();
  CLayoutMaker& owner = *Parent();
  int style = 0;
  owner.m_pContour->BorderStyle(style, false);
  m_nMovedSpacing = 0;
  if (owner.m_nListCount == 1 && style == 0) {
    m_nMovedSpacing = owner.m_pSpace->m_nBusDrop + owner.m_pSpace->m_nBoxToBus;
    owner.SetSpacing(&CSpacing::m_nBusDrop, 0);
    owner.SetSpacing(&CSpacing::m_nBoxToBus, 0);
    owner.m_dBottomY += m_nMovedSpacing / 144.0;
    owner.m_ptOut.y += m_nMovedSpacing;
  }
}

void CBoxListSuperiorAssistMaker::Divider(double y) {
  CLayoutMaker& owner = *Parent();
  const LRect& o = owner.m_rectsOwn.Rect();
  ISegment* d = NextSegment(0, nullptr);
  d->LineCond(owner.m_pContour, nullptr);
  d->StartCap(512);
  d->EndCap(512);
  d->Segment((o.left + m_nIndent) / 144.0, y, (o.right - m_nIndent) / 144.0, y);
  ShowChain(d);
}

void CBoxListSuperiorAssistMaker::ConnectAsAssistant() {
  CLayoutMaker& owner = *Parent();
  owner.m_nKind = m_nOwnerKind;
  owner.m_dBottomY = m_dOwnerBottomY;
  if (owner.m_nListCount == 1)
    owner.m_ptOut.y -= m_nMovedSpacing;
  owner.m_bConnectReady = true;
  m_nKind = 2;
  const int bottom = m_rectsSub.Rect().bottom;
  Divider((bottom - m_nFrameHeight - Half(m_pSpace->m_nBoxToBus + m_pSpace->m_nBusToChildren)) / 144.0);
  int style = 0;
  m_pContour->BorderStyle(style, false);
  if (style == 0) {
    if (owner.m_nListCount == 1 && owner.m_pLastSegment)
      Divider((m_nMovedSpacing + bottom) / 144.0);
    if (owner.m_nKind == 1) {
      ISegment* s = owner.NewSegment(owner.m_pLastSegment, 6, nullptr);
      s->LineCond(owner.m_pContour, nullptr);
      s->StartCap(512);
      s->Segment(owner.DptBottom().x, owner.DptBottom().y, owner.DptBottom().x, bottom / 144.0);
      owner.m_pLastSegment = s;
      owner.ConnectDone(true);
    } else {
      owner.m_nKind = 0;
      ShowChain(m_pLastSegment);
    }
  } else {
    ShowChain(m_pLastSegment);
    owner.m_nKind = 0;
  }
  m_pLastSegment = nullptr;
  // The owner's own chain to its regular subordinates ends at a shown owner.
  if (owner.m_nKind == 0) {
    ShowChain(owner.m_pLastSegment);
    owner.m_pLastSegment = nullptr;
  }
  ConnectFreeFormChildren();
}

}  // namespace nsLayout
