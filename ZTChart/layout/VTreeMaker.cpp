#include "layout/VTreeMaker.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

#include "ZTChart/layout/BranchStyle.h"
#include "ZTChart/layout/DoLayout.h"
#include "layout/FreeFormMaker.h"

namespace nsLayout {

CVTreeMaker::CVTreeMaker(IContour* box, int style)
    : CVTreeMaker(box, style, style >= ebsTreeStagger && style <= ebsTreeStaggerLeft ? 2 : 1) {}

CVTreeMaker::CVTreeMaker(IContour* box, int style, int rows)
    : CLayoutMaker(box, style), m_nRows(static_cast<int8_t>(rows)) {}

void CVTreeMaker::Init() {
  const int n = ChildCount();
  auto demoted = [&](int i) { return Child(i)->m_pContour->IsDemoteGroup(); };
  int first = 0;
  while (first < n && demoted(first))
    ++first;
  int end = first;
  if (first < n) {
    while (end < n && !demoted(end))
      ++end;
  } else {
    first = 0;
    end = n;
    if (m_pContext->m_bSetupOnly)
      for (CLayoutMaker* c : m_aChildren)
        c->m_pContour->DemoteLevel(1);
    m_bAllDemoted = true;
  }
  m_nRows = static_cast<int8_t>(std::max(1, std::min<int>(m_nRows, end - first)));
  if (first > 0 || end < n) {
    CLayoutMaker** anchors = CMakerArena::Array<CLayoutMaker*>(Arena(), static_cast<size_t>(n));
    std::fill_n(anchors, n, nullptr);
    m_pDemoted = CMakerArena::Make<CDemoted>(Arena(), CDemoted{first, end, anchors});
  }
  FindAnchors(0, first, false);
  FindAnchors(end, n, true);
}

void CVTreeMaker::FindAnchors(int from, int to, bool reverse) {
  for (int i = from; i < to; ++i) {
    CLayoutMaker* group = Child(i);
    // A demotion deeper than any chart is cut to the depth the walk reaches anyway.
    const int d = static_cast<int>(std::clamp<long>(group->m_pContour->DemoteLevel(), 1, INT_MAX - 1));
    std::vector<CLayoutMaker*> list;
    FirstAtLevels(d, 0, list, reverse);
    CLayoutMaker* anchor = nullptr;
    if (static_cast<int>(list.size()) > d) {
      anchor = list.back()->Parent();
      list.pop_back();
    } else if (!list.empty()) {
      anchor = list.back();
    }
    m_pDemoted->anchors[i] = anchor;
    if (m_pContext->m_bSetupOnly)
      group->m_pContour->DemoteLevel(static_cast<long>(list.size()));
  }
}

void CVTreeMaker::LevelItems(bool reverse, std::vector<LevelItem>& items) {
  if (m_aChildren.empty() || !Child(0)->m_pContour->IsGroup()) {
    CLayoutMaker::LevelItems(reverse, items);
    return;
  }
  for (int k = 0; k < NormalEnd() - FirstNormal(); ++k) {
    const int i = reverse ? NormalEnd() - 1 - k : FirstNormal() + k;
    items.push_back({Child(i), false, reverse});
  }
}

void CVTreeMaker::PrepareBox() {
  CLayoutMaker::PrepareBox();
  if (m_nUpDrillIndex > 0)
    SetSpacing(&CSpacing::m_nBusToChildren,
               std::max(m_pSpace->m_nBusToChildren, SizeToLayoutUnits(m_pContext->m_dDrillHeight)));
  SetSpacing(&CSpacing::m_nBusToChildren, m_pSpace->m_nBusToChildren + (m_bAllDemoted ? 72 : 0));
}

void CVTreeMaker::PackChild(CLayoutMaker* child) {
  int gap = child->m_pSpace->m_nChildGap + m_pSpace->m_nSiblingGap;
  child->PackInto(m_rectsSub, gap, true);
  child->Offset(gap, 0, true);
}

void CVTreeMaker::HangDemoted(int index, int depth, bool right) {
  CLayoutMaker* c = Child(index);
  c->Offset(-c->m_ptIn.x, -c->m_rcBox.top, true);
  int drop = depth;
  if (CLayoutMaker* anchor = m_pDemoted->anchors[index]) {
    SettlePath(anchor);
    drop = anchor->DemoteGap(c, this, right);
  }
  c->ExtendStem(std::max(drop, 0));
  PackChild(c);
}

void CVTreeMaker::ArrangeChildren() {
  const int n = ChildCount();
  if (n == 0)
    return;
  const int align = m_pContext->m_nAlignment;
  const int normalFrom = FirstNormal(), normalEnd = NormalEnd();
  // One row, or two for the stagger styles.
  std::array<int, 2> rowH{0, 0}, attach{INT_MAX, INT_MAX};
  int depth = 0;
  for (int i = normalFrom; i < normalEnd; ++i) {
    const CLayoutMaker* c = Child(i);
    const size_t r = static_cast<size_t>((i - normalFrom) % m_nRows);
    rowH[r] = std::max(rowH[r], c->m_rectsOwn.Rect().Height());
    if (!c->m_rectsSub.IsEmpty())
      depth = std::max(depth, c->m_rectsSub.Rect().Height());
    if (align == 1)
      attach[r] = std::min(attach[r], c->m_ptIn.y - c->m_rcBox.top);
    else if (align == 3)
      attach[r] = std::min(attach[r], c->m_rcBox.bottom - c->m_ptIn.y);
  }
  int band = (m_nRows - 1) * m_pSpace->m_nRowGap;
  for (int r = 0; r < m_nRows; ++r)
    band += rowH[static_cast<size_t>(r)];
  for (int i = 0; i < normalFrom; ++i)
    HangDemoted(i, depth, false);
  for (int b = normalFrom; b < normalEnd; b += m_nRows) {
    int y = 0;
    for (int j = 0; j < m_nRows && b + j < normalEnd; ++j) {
      CLayoutMaker* c = Child(b + j);
      const size_t r = static_cast<size_t>(j);
      if (align == 2) {
        y += rowH[r];
        c->Offset(-c->m_ptIn.x, y - Half(c->m_rcBox.bottom + c->m_rcBox.top + rowH[r]), true);
        y += m_pSpace->m_nRowGap;
      } else if (align == 3) {
        y += rowH[r];
        c->Offset(-c->m_ptIn.x, y - c->m_rcBox.bottom, true);
        y += m_pSpace->m_nRowGap;
        c->AlignBottom(attach[r]);
      } else {
        c->Offset(-c->m_ptIn.x, y - c->m_rcBox.top, true);
        y += rowH[r] + m_pSpace->m_nRowGap;
        c->AlignTop(attach[r]);
      }
      if (b + j == m_nUpDrillIndex) {
        const int w = SizeToLayoutUnits(m_pContext->m_dDrillWidth);
        c->m_rectsOwn.AddRect({-Half(w), 0, -Half(w) + w, c->m_rcBox.top});
      } else {
        c->m_rectsOwn.AddRect({0, 0, 0, c->m_rcBox.top});
      }
      if (!c->m_rectsSub.IsEmpty())
        c->ExtendStem(band - c->m_rcBox.top);
      PackChild(c);
    }
  }
  for (int i = normalEnd; i < n; ++i)
    HangDemoted(i, depth, true);

  const int first = Half(Child(0)->m_rcBox.left + Child(0)->m_rcBox.right);
  const int last = Half(Child(n - 1)->m_rcBox.left + Child(n - 1)->m_rcBox.right);
  const int at = AttachPoint(first, last);
  const int dx = m_ptIn.x - at;
  const int busY = m_ptOut.y + m_pSpace->m_nBoxToBus + m_pSpace->m_nBusDrop;
  const int dy = busY + m_pSpace->m_nBusToChildren;
  if (n > 1)
    m_pContour->Displacement(dx / -144.0, m_pSpace->m_nBusDrop / 144.0);
  for (CLayoutMaker* c : m_aChildren)
    c->Offset(dx, dy, true);
  m_rectsSub.Offset(dx, dy);
  m_rectsSub.AddRect({first + dx, busY, last + dx, busY + m_pSpace->m_nBusToChildren});
  m_rectsSub.AddRect({m_ptOut.x, m_ptOut.y, m_ptOut.x, busY});
}

int CVTreeMaker::AttachPoint(int first, int last) {
  if (ChildCount() == 1)
    return Child(0)->m_ptIn.x;
  const LRect& sub = m_rectsSub.Rect();
  int at = Half(sub.left + sub.right);
  if (m_pSpace->m_nAttachX != 0)
    at = m_pSpace->m_nAttachX;
  else if (m_nStyle == ebsTreeRight || m_nStyle == ebsTreeStaggerRight)
    at = sub.right;
  else if (m_nStyle == ebsTreeLeft || m_nStyle == ebsTreeStaggerLeft)
    at = sub.left;
  else if (m_nStyle == ebsCoManager)
    at = Half(first + last);
  int margin = 12;
  if (2 * margin > last - first)
    margin = Half(last - first);
  if (at < first + margin)
    return first + margin;
  if (at > last - margin)
    return last - margin;
  return at;
}

void CVTreeMaker::ConnectGroup(int from, int to, bool leftGroup, CChainJoin& join, ISegment*& lastBus) {
  const int n = ChildCount();
  const double busY = (m_ptOut.y + m_pSpace->m_nBoxToBus + m_pSpace->m_nBusDrop) / 144.0;
  const int step = leftGroup ? 1 : -1;
  for (int i = from; i != to; i += step) {
    CLayoutMaker* c = Child(i);
    const bool needs = c->NeedsChain();
    const DPoint dropFrom{c->DptTop().x, busY};
    ISegment* drop = nullptr;
    if (CFreeFormMaker* ff = c->AsFreeForm()) {
      int dirs = 8;
      if (leftGroup && i == 0)
        dirs |= 2;
      if (!leftGroup && i == n - 1)
        dirs |= 4;
      const int dist = std::abs(c->m_ptIn.x - m_ptIn.x);
      if (dist > 7 && dist > Half(m_pSpace->m_nSiblingGap))
        dirs |= 1;
      ff->SetStartDirs(dirs, true);
      drop = ff->MakeLine(dropFrom, c->DptTop());
    } else {
      drop = c->MakeLine(dropFrom, c->DptTop());
    }
    drop->AutoSArw(false);
    if (needs)
      join.Add(drop);
    const int nextIndex = i + step;
    const bool innermost = nextIndex == to;
    const double nextX = innermost ? DptBottom().x : Child(nextIndex)->DptTop().x;
    ISegment* bus = NewSegment(join.open, 2, c);
    bus->Segment(nextX, busY, c->DptTop().x, busY);
    LinkConds(bus, drop, lastBus);
    join.Continue(bus);
    lastBus = bus;
  }
}

void CVTreeMaker::ConnectChildren() {
  if (Host())
    if (CFreeFormMaker* host = Host()->AsFreeForm())
      host->SetEntrySides(8, false);
  const int n = ChildCount();
  if (n == 0)
    return;
  bool any = false;
  if (n == 1) {
    CLayoutMaker* c = Child(0);
    any = c->NeedsChain();
    ISegment* line = nullptr;
    if (CFreeFormMaker* ff = c->AsFreeForm()) {
      ff->SetStartDirs(8 | (m_pAssistMaker ? m_pAssistMaker->AssistSide() : 0), true);
      line = ff->MakeLine(DptBottom(), c->DptTop());
    } else {
      line = c->MakeLine(DptBottom(), c->DptTop());
    }
    line->AutoSArw(false);
    m_pLastSegment = line;
  } else {
    int k = 0;
    while (k < n && Child(k)->m_ptIn.x <= m_ptOut.x)
      ++k;
    CChainJoin left, right;
    ISegment* lastLeft = nullptr;
    ISegment* lastRight = nullptr;
    ConnectGroup(0, k, true, left, lastLeft);
    ConnectGroup(n - 1, k - 1, false, right, lastRight);
    m_pLastSegment = nullptr;
    if (left.Any() && right.Any())
      ShowChains(lastLeft, lastRight);
    else if (left.Any())
      m_pLastSegment = lastLeft;
    else if (right.Any())
      m_pLastSegment = lastRight;
    any = left.Any() || right.Any();
    const double busY = (m_ptOut.y + m_pSpace->m_nBoxToBus + m_pSpace->m_nBusDrop) / 144.0;
    ISegment* stem = NextSegment(0, nullptr);
    stem->Segment(DptBottom().x, DptBottom().y, DptBottom().x, busY);
    LinkConds(stem, lastLeft, lastRight);
    m_pLastSegment = stem;
  }
  m_pLastSegment->AutoSArw(m_nKind != 2);
  m_pLastSegment->StartCap(512);
  ConnectDone(any);
}

}  // namespace nsLayout
