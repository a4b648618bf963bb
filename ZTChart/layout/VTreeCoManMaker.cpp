#include "layout/VTreeCoManMaker.h"

#include <algorithm>

#include "ZTChart/layout/BranchStyle.h"
#include "ZTChart/layout/DoLayout.h"
#include "layout/FreeFormMaker.h"

namespace nsLayout {

CVTreeCoManMaker::CVTreeCoManMaker(IContour* box) : CVTreeMaker(box, ebsCoManager, 1) {}

void CVTreeCoManMaker::Init() {
  if (ChildCount() > 2) {
    m_pCoGroup = m_aChildren.front();
    m_aChildren.EraseFront();
  }
  m_nRows = 1;
}

void CVTreeCoManMaker::PrepareBox() {
  const int upDrill = m_nUpDrillIndex;
  if (m_pCoGroup)
    m_nUpDrillIndex = -1;
  CVTreeMaker::PrepareBox();
  if (!m_pCoGroup)
    return;
  if (upDrill == 0)
    SetSpacing(&CSpacing::m_nBoxToBus, std::max(m_pSpace->m_nBoxToBus,
                                                 SizeToLayoutUnits(m_pContext->m_dDrillHeight) - m_pSpace->m_nBusDrop));
  SetSpacing(&CSpacing::m_nBusToChildren, std::max(m_pSpace->m_nBusToChildren, 14));
  SetSpacing(&CSpacing::m_nAttachX, 0);
}

CLayoutMaker* CVTreeCoManMaker::ArrangeStage(int stage) {
  if (!m_pCoGroup)
    return CVTreeMaker::ArrangeStage(stage);
  PushDown();
  CLayoutMaker* g = m_pCoGroup;
  const int busLine = m_ptOut.y + m_pSpace->m_nBoxToBus + m_pSpace->m_nBusDrop;
  if (stage == 0) {
    ArrangeChildren();
    const int n = ChildCount();
    const LRect r{Child(0)->m_ptIn.x, busLine, Child(n - 1)->m_ptIn.x,
                  m_rectsSub.Rect().bottom + m_pSpace->m_nBusToChildren};
    g->m_rcBox = g->m_rcBorder = r;
    g->m_pContour->Extents(r.left / 144.0, r.top / 144.0, r.right / 144.0, r.bottom / 144.0);
    g->m_ptIn = g->m_ptOut = {Half(r.left + r.right), r.bottom};
    return g;
  }
  const int dx = m_ptIn.x - g->m_ptIn.x;
  const int dy = busLine - g->m_rcBox.top;
  g->MergeInto(dx, dy, m_rectsSub, true);
  g->Offset(dx, dy, true);
  if (m_pAssistMaker)
    m_pAssistMaker->ArrangeAsAssistant();
  return nullptr;
}

void CVTreeCoManMaker::ExtendStemStep(int n, Work& work) {
  PushDown();
  const int dy = n - (m_rectsOwn.Rect().bottom - m_rcBox.top);
  CVTreeMaker::ExtendStemStep(n, work);
  // Without an assistant the move owed below takes the shared group along (HandDownExtra).
  if (m_pCoGroup && dy > 0 && m_pAssistMaker)
    m_pCoGroup->Offset(0, dy, true);
}

void CVTreeCoManMaker::InsertRects(CLayoutRects& rects, bool consume) {
  if (m_pCoGroup && !rects.IsEmpty())
    m_pCoGroup->Offset(0, rects.Rect().Height(), true);
  CVTreeMaker::InsertRects(rects, consume);
}

void CVTreeCoManMaker::LevelItems(bool reverse, std::vector<LevelItem>& items) {
  if (!m_pCoGroup) {
    CVTreeMaker::LevelItems(reverse, items);
    return;
  }
  if (m_pAssistMaker)
    items.push_back({m_pAssistMaker, false, reverse});
  items.push_back({m_pCoGroup, true, reverse});
}

void CVTreeCoManMaker::PlaceSubs(SubList& subs) {
  if (m_pCoGroup)
    subs.push_back(m_pCoGroup);
  CVTreeMaker::PlaceSubs(subs);
}

void CVTreeCoManMaker::FinishSubs(SubList& subs) {
  CVTreeMaker::FinishSubs(subs);
  if (m_pCoGroup && m_pCoGroup->m_bFinishBelow)
    subs.push_back(m_pCoGroup);
}

CLayoutMaker* CVTreeCoManMaker::ConnectStage(int stage) {
  if (!m_pCoGroup)
    return CVTreeMaker::ConnectStage(stage);
  PushDown();
  if (stage == 0) {
    if (Host())
      if (CFreeFormMaker* host = Host()->AsFreeForm())
        host->SetEntrySides(8, false);
    return m_pCoGroup;
  }
  ConnectCoManagers();
  if (m_pAssistMaker)
    m_pAssistMaker->ConnectAsAssistant();
  return nullptr;
}

void CVTreeCoManMaker::ConnectCoManager(CLayoutMaker* c, const DPoint& next, bool outermost, bool leftGroup,
                                        ISegment*& upper, ISegment*& lower) {
  const double busY = (m_ptOut.y + m_pSpace->m_nBoxToBus + m_pSpace->m_nBusDrop) / 144.0;
  const double lowerY = m_pCoGroup->m_rcBorder.bottom / 144.0;
  CFreeFormMaker* ff = c->AsFreeForm();
  const bool hidden = c->m_nKind == 1;
  auto piece = [&](int kind, const DPoint& a, const DPoint& b) {
    ISegment* s = NextSegment(kind, c);
    s->Segment(a.x, a.y, b.x, b.y);
    s->StartCap(512);
    s->EndCap(512);
    s->LineCond(c->m_pContour, nullptr);
    m_pLastSegment = s;
    return s;
  };
  auto closeChain = [&]() {
    if (m_pCoGroup->m_nKind != 1)
      ShowChain(m_pLastSegment);
    m_pLastSegment = nullptr;
  };
  const bool cut = hidden && !outermost && (!leftGroup || !ff);
  if (ff) {
    ff->SetStartDirs(6, true);
    ISegment* in = NewSegment(nullptr, 1, c);
    in->Segment(c->DptIn().x, c->DptIn().y, c->DptTop().x, c->DptTop().y);
    in->StartCap(512);
    in->EndCap(512);
    in->LineCond(c->m_pContour, nullptr);
    ff->SetLine(in);
  }
  if (ff)
    piece(1, c->DptTop(), c->DptIn());
  // The line to the co-manager continues the co-manager's own chain, as every line to a box does
  // (a co-manager that is a grouping node passes its subordinates' chain on through it).
  ISegment* line = c->MakeLine({c->DptTop().x, busY}, c->DptTop());
  m_pLastSegment = line;
  if (cut)
    m_pLastSegment = nullptr;
  ISegment* bus = piece(2, {next.x, busY}, {c->DptTop().x, busY});
  LinkConds(bus, line, upper);
  upper = bus;
  closeChain();
  if (hidden || ff)
    piece(ff ? 4 : 6, c->DptIn(), c->DptBottom());
  ISegment* down = piece(4, c->DptBottom(), {c->DptBottom().x, lowerY});
  if (cut)
    m_pLastSegment = nullptr;
  ISegment* low = piece(5, {next.x, lowerY}, {c->DptBottom().x, lowerY});
  LinkConds(low, down, lower);
  lower = low;
  closeChain();
}

void CVTreeCoManMaker::ConnectCoManagers() {
  const int n = ChildCount();
  int k = 0;
  while (k < n && Child(k)->m_ptIn.x <= m_ptOut.x)
    ++k;
  ISegment* upperL = nullptr;
  ISegment* lowerL = nullptr;
  ISegment* upperR = nullptr;
  ISegment* lowerR = nullptr;
  for (int i = 0; i < k; ++i)
    ConnectCoManager(Child(i), i + 1 < k ? Child(i + 1)->DptIn() : DptIn(), i == 0, true, upperL, lowerL);
  for (int i = n - 1; i >= k; --i)
    ConnectCoManager(Child(i), i - 1 >= k ? Child(i - 1)->DptIn() : DptIn(), i == n - 1, false, upperR, lowerR);
  CLayoutMaker* g = m_pCoGroup;
  if (g->m_nKind == 1) {
    ISegment* prev = g->m_pLastSegment;
    ISegment* s = g->NextSegment(6, nullptr);
    s->Segment(g->DptTop().x, g->DptTop().y, g->DptIn().x, g->DptIn().y);
    s->StartCap(512);
    s->EndCap(512);
    if (prev)
      s->LineCond(nullptr, prev);
    g->m_pLastSegment = s;
  }
  const bool groupNeeds = g->NeedsChain();
  const double busY = (m_ptOut.y + m_pSpace->m_nBoxToBus + m_pSpace->m_nBusDrop) / 144.0;
  ISegment* stem = NewSegment(g->m_pLastSegment, 0, this);
  g->m_pLastSegment = nullptr;
  stem->Segment(DptBottom().x, DptBottom().y, DptBottom().x, busY);
  stem->StartCap(512);
  LinkConds(stem, upperL, upperR);
  stem->AutoSArw(m_nKind != 2);
  m_pLastSegment = stem;
  ConnectDone(groupNeeds);
}

}  // namespace nsLayout
