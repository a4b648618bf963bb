#include "layout/OneColumnMaker.h"

#include <algorithm>

#include "ZTChart/layout/DoLayout.h"
#include "layout/FreeFormMaker.h"

namespace nsLayout {

COneColumnMaker::COneColumnMaker(IContour* box, int style) : CLayoutMaker(box, style) {}

void COneColumnMaker::Init() {
  if (m_nKind != 0 || IsCenter())
    return;
  const int w = m_rcBox.Width(), h = m_rcBox.Height();
  int d = std::max(std::min(w, h) / 4, w / 16);
  if (IsEdge()) {
    double lineWidth = 0.0;
    m_pContour->ConnectorWidth(lineWidth);
    d = SizeToLayoutUnits(lineWidth / 2.0);
  }
  m_ptOut.x = IsLeft() ? m_rcBox.right - d : m_rcBox.left + d;
}

void COneColumnMaker::ArrangeChildren() {
  const int n = ChildCount();
  if (n == 0)
    return;
  const bool withSub = !AlignByBox();
  const bool centre = IsCenter(), left = IsLeft();
  int reach = 0;
  for (int i = 0; i < n; ++i) {
    const CLayoutMaker* c = Child(i);
    const bool sub = i < n - 1 || withSub;
    const int anchorLeft = centre ? c->m_ptIn.x : c->m_rcBox.left;
    const int anchorRight = centre ? c->m_ptIn.x : c->m_rcBox.right;
    reach = std::max(reach, left ? c->Right(sub) - anchorRight : anchorLeft - c->Left(sub));
  }
  m_nIndent = m_pSpace->m_nSiblingGap + reach;
  int y = 0;
  for (CLayoutMaker* c : m_aChildren) {
    y = PlaceChild(c, y);
    int dx = 0;
    if (centre)
      dx = m_ptOut.x - Half(c->m_rcBox.left + c->m_rcBox.right);
    else if (left)
      dx = m_ptOut.x - m_nIndent - c->m_rcBox.right;
    else
      dx = m_ptOut.x + m_nIndent - c->m_rcBox.left;
    const int dy = y - c->m_rectsOwn.Rect().top;
    c->MergeInto(dx, dy, m_rectsSub, true);
    c->Offset(dx, dy, true);
  }
}

int COneColumnMaker::PlaceChild(CLayoutMaker* c, int y) {
  const int dh = SizeToLayoutUnits(m_pContext->m_dDrillHeight);
  const bool drill = c->m_nIndex == m_nUpDrillIndex;
  int lineX = m_ptOut.x;
  if (IsCenter())
    lineX = IsLeft() ? m_ptOut.x + m_nIndent : m_ptOut.x - m_nIndent;
  int top = y, next = y;
  if (c->m_nIndex == 0) {
    top = m_ptOut.y + m_pSpace->m_nBusDrop + m_pSpace->m_nBoxToBus;
    m_rectsSub.AddRect({m_ptOut.x, m_ptOut.y, m_ptOut.x, top});
    int g = m_pSpace->m_nBusToChildren;
    if (drill)
      g = std::max(g, dh);
    next = top + g;
    m_rectsSub.AddRect({m_ptOut.x, top, m_ptOut.x, next});
  } else {
    int g = c->m_pSpace->m_nSpace6 + m_pSpace->m_nRowGap;
    if (!Child(c->m_nIndex - 1)->m_rectsSub.IsEmpty())
      g = std::max(g, m_pSpace->m_nSubtreeGap);
    if (drill)
      g = std::max(g, dh);
    next = m_rectsSub.Rect().bottom + g;
  }
  m_rectsSub.AddRect({lineX, top, lineX, next});
  const int drop = c->m_ptIn.y - c->m_rectsOwn.Rect().top;
  if (IsLeft() == IsCenter())
    m_rectsSub.AddRect({m_ptOut.x, next, m_ptOut.x + m_nIndent, next + drop});
  else
    m_rectsSub.AddRect({m_ptOut.x - m_nIndent, next, m_ptOut.x, next + drop});
  return next;
}

void COneColumnMaker::ConnectChildren() {
  if (Host())
    if (CFreeFormMaker* host = Host()->AsFreeForm())
      host->SetEntrySides(8, false);
  const int n = ChildCount();
  if (n == 0)
    return;
  const DPoint stemTop = StemTop();
  double lineX = stemTop.x;
  if (IsCenter())
    lineX += (IsLeft() ? m_nIndent : -m_nIndent) / 144.0;
  CChainJoin join;
  const bool assistant = IsAssistant();
  if (assistant && Parent()) {
    join.open = Parent()->m_pLastSegment;
    Parent()->m_pLastSegment = nullptr;
  }
  double busY = (m_ptOut.y + m_pSpace->m_nBusDrop + m_pSpace->m_nBoxToBus) / 144.0;
  ISegment* piece = nullptr;
  for (int i = n - 1; i >= 0; --i) {
    CLayoutMaker* c = Child(i);
    const DPoint side = IsLeft() ? c->DptRight() : c->DptLeft();
    const bool needs = c->NeedsChain();
    ISegment* line = nullptr;
    if (CFreeFormMaker* ff = c->AsFreeForm()) {
      ff->SetStartDirs(6 | (i == n - 1 && !assistant ? 8 : 0), true);
      line = ff->MakeLine({lineX, side.y}, side);
    } else {
      line = c->MakeLine({lineX, side.y}, side);
    }
    if (needs)
      join.Add(line);
    if (i == 0 && assistant && m_pSpace->m_nBusDrop + m_pSpace->m_nBoxToBus == 0) {
      busY = c->DptIn().y;
      continue;
    }
    const double fromY = i == 0 ? busY : Child(i - 1)->DptIn().y;
    ISegment* spine = NewSegment(join.open, 2, c);
    spine->Segment(lineX, fromY, lineX, c->DptIn().y);
    LinkConds(spine, line, piece);
    join.Continue(spine);
    piece = spine;
  }
  if (IsCenter()) {
    ISegment* across = NewSegment(join.open, 3, Child(0));
    across->Segment(lineX, busY, stemTop.x, busY);
    across->LineCond(nullptr, piece);
    join.Continue(across);
    piece = across;
  }
  ISegment* stem = NewSegment(join.open, 0, nullptr);
  stem->Segment(stemTop.x, stemTop.y, stemTop.x, busY);
  stem->AutoSArw(m_nKind != 2);
  stem->StartCap(512);
  if (piece)
    stem->LineCond(nullptr, piece);
  m_pLastSegment = stem;
  ConnectDone(join.Any());
}

}  // namespace nsLayout
