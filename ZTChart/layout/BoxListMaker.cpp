#include "layout/BoxListMaker.h"

#include <algorithm>

#include "ZTChart/layout/DoLayout.h"
#include "layout/FreeFormMaker.h"

namespace nsLayout {

bool CBoxListMaker::SetupBox() {
  COneColumnMaker::SetupBox();
  for (auto it = m_aChildren.rbegin(); it != m_aChildren.rend(); ++it)
    (*it)->m_pContour->ClearAutoHeight();
  return false;
}

void CBoxListMaker::PrepareBox() {
  COneColumnMaker::PrepareBox();
  m_nSavedBottomSpacing = m_pSpace->m_nBusToChildren;
  SetSpacing(&CSpacing::m_nBoxToBus, m_pSpace->m_nBoxToBus + m_pSpace->m_nBusToChildren);
  SetSpacing(&CSpacing::m_nBusToChildren, 0);
}

int CBoxListMaker::PlaceChild(CLayoutMaker* c, int) {
  const int labelH = SizeToLayoutUnits(m_pContext->m_dDrillHeight);
  const bool drill = c->m_nIndex == m_nUpDrillIndex;
  int x = m_ptOut.x;
  if (!IsCenter())
    x += IsLeft() ? -m_pSpace->m_nSiblingGap : m_pSpace->m_nSiblingGap;
  int top = 0, gap = 0;
  if (c->m_nIndex == 0) {
    top = m_ptOut.y + m_pSpace->m_nBusDrop + m_pSpace->m_nBoxToBus;
    gap = m_pSpace->m_nBusToChildren;
  } else {
    top = m_rectsSub.Rect().bottom;
    gap = c->m_pSpace->m_nSpace6 + m_pSpace->m_nRowGap;
    if (!Child(c->m_nIndex - 1)->m_rectsSub.IsEmpty())
      gap = std::max(gap, m_pSpace->m_nSubtreeGap);
  }
  if (drill)
    gap = std::max(gap, labelH);
  m_rectsSub.AddRect({x, top, x, top + gap});
  return top + gap;
}

void CBoxListMaker::ArrangeChildren() {
  COneColumnMaker::ArrangeChildren();
  if (m_aChildren.empty())
    return;
  double width = 0.0;
  m_pContour->BorderWidth(width, true);
  const int b = SizeToLayoutUnits(width);
  const int dx = IsCenter() ? 0 : (IsLeft() ? -b : b);
  for (CLayoutMaker* c : m_aChildren)
    c->Offset(dx, b, true);
  m_rectsSub.Offset(dx, b);
  LRect frame = m_rectsSub.Rect();
  frame = {frame.left - b, frame.top - b, frame.right + b, frame.bottom + b};
  m_rectsSub.SetRect(frame);
  m_nIndent = frame.Width();
  m_nFrameHeight = frame.Height();
  m_nFrameOffset = frame.left - m_ptOut.x;
  if (!IsCenter()) {
    const int edge = IsLeft() ? frame.right : frame.left;
    m_rectsSub.AddRect({std::min(m_ptOut.x, edge), frame.top, std::max(m_ptOut.x, edge), frame.top + Half(m_nFrameHeight)});
  }
  m_rectsSub.AddRect({m_ptOut.x, m_ptOut.y, m_ptOut.x, frame.top});
}

DRect CBoxListMaker::GroupRect(DRect& rect) {
  const int left = m_nFrameOffset + m_ptOut.x;
  const int bottom = m_rectsSub.Rect().bottom;
  rect = {left / 144.0, (bottom - m_nFrameHeight) / 144.0, (left + m_nIndent) / 144.0, bottom / 144.0};
  return rect;
}

void CBoxListMaker::PlaceOwn(int orientation, int height) {
  COneColumnMaker::PlaceOwn(orientation, height);
  if (orientation == 1)
    m_ptOut = {m_ptOut.y, m_ptOut.x};
  else if (orientation == 2)
    m_ptOut = {-m_ptOut.y, m_ptOut.x};
}

void CBoxListMaker::ConnectChildren() {
  if (Host())
    if (CFreeFormMaker* host = Host()->AsFreeForm())
      host->SetEntrySides(8, false);
  if (m_aChildren.empty())
    return;
  const double busY = (m_pSpace->m_nBoxToBus - m_nSavedBottomSpacing + m_pSpace->m_nBusDrop + m_ptOut.y) / 144.0;
  if (IsAssistant() && Parent()) {
    m_pLastSegment = Parent()->m_pLastSegment;
    Parent()->m_pLastSegment = nullptr;
  }
  CLayoutMaker* first = Child(0);
  ISegment* a = NextSegment(1, first);
  a->LineCond(first->m_pContour, nullptr);
  for (int i = 1; i < ChildCount(); ++i)
    a->NextCond(Child(i)->m_pContour, nullptr);
  a->EndCap(512);
  a->AutoEArw(true);
  if (IsCenter()) {
    a->Segment(DptBottom().x, busY, DptBottom().x, (m_pSpace->m_nBoxToBus + m_pSpace->m_nBusDrop + m_ptOut.y) / 144.0);
    m_pLastSegment = a;
  } else {
    const double yMid = (Half(m_nFrameHeight) + m_pSpace->m_nBoxToBus + m_pSpace->m_nBusDrop + m_ptOut.y) / 144.0;
    const int edge = m_ptOut.x + (IsLeft() ? -m_pSpace->m_nSiblingGap : m_pSpace->m_nSiblingGap);
    a->Segment(DptBottom().x, yMid, edge / 144.0, yMid);
    m_pLastSegment = a;
    ISegment* b = NextSegment(2, first);
    b->LineCond(nullptr, a);
    b->Segment(DptBottom().x, busY, DptBottom().x, yMid);
    m_pLastSegment = b;
  }
  ISegment* before = m_pLastSegment;
  ISegment* stem = NextSegment(0, nullptr);
  stem->LineCond(nullptr, before);
  stem->StartCap(512);
  stem->AutoSArw(m_nKind != 2);
  stem->Segment(DptBottom().x, DptBottom().y, DptBottom().x, busY);
  m_pLastSegment = stem;
  int style = 0;
  m_pContour->BorderStyle(style, true);
  ConnectDone(style != 0);
  ConnectFreeFormChildren();
}

void CBoxListMaker::ConnectFreeFormChildren() {
  for (auto it = m_aChildren.rbegin(); it != m_aChildren.rend(); ++it) {
    CFreeFormMaker* ff = (*it)->AsFreeForm();
    if (!ff)
      continue;
    ff->SetStartDirs(2 | 4, true);
    ISegment* s = NewSegment(nullptr, 1, ff);
    s->StartCap(512);
    s->Segment(ff->DptIn().x, ff->DptIn().y, ff->DptTop().x, ff->DptTop().y);
    s->EndCap(512);
    s->LineCond(ff->m_pContour, nullptr);
    ff->SetLine(s);
    ShowChain(s);
  }
}

LRect CBoxListMaker::Union(const LRect& a, const LRect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

void CBoxListMaker::WidenHeader(CLayoutMaker& m, const LRect& u) {
  const bool across = m.m_pContext->m_nOrientation == 0 || m.m_pContext->m_nOrientation == 3;
  if (across)
    m.m_pContour->GrowWidth(u.Width() / 144.0);
  else
    m.m_pContour->GrowHeight(u.Width() / 144.0);
  double l = 0, t = 0, r = 0, b = 0, el = 0, et = 0, er = 0, eb = 0;
  m.m_pContour->Border(l, t, r, b);
  m.m_pContour->Extents(el, et, er, eb, false);
  l -= el;
  r -= el;
  t -= et;
  b -= et;
  m.m_rcBorder.left = u.left + ToLayoutUnits(across ? l : t);
  m.m_rcBorder.right = m.m_rcBorder.left + ToLayoutUnits(across ? r - l : b - t);
  m.m_rcBorder.bottom = m.m_rcBorder.top + ToLayoutUnits(across ? b - t : r - l);
  double w = 0, h = 0;
  m.m_pContour->AdjustedSize(w, h);
  const int newH = SizeToLayoutUnits(across ? h : w);
  const int dh = m.m_rcBox.Height() - newH;
  m.m_rcBox.bottom -= dh;
  m.m_rcBox.left = u.left;
  m.m_rcBox.right = u.right;
  m.m_rectsOwn.SetRect({u.left, u.top, u.right, u.bottom - dh});
  m.m_rectsSub.Offset(0, -dh);
  m.PushDown();
  if (m.m_pAssistMaker)
    m.m_pAssistMaker->Offset(0, -dh, true);
  for (auto it = m.m_aChildren.rbegin(); it != m.m_aChildren.rend(); ++it)
    (*it)->Offset(0, -dh, true);
  m.m_ptOut.y -= dh;
}

}  // namespace nsLayout
