#include "layout/BandingTreeMaker.h"

#include <algorithm>
#include <cstdlib>

#include "layout/FreeFormMaker.h"
#include "layout/MultiColumnMaker.h"

namespace nsLayout {

CBandingTreeMaker::CBandingTreeMaker(IContour* box, int style)
    : CBandingMaker(box, style),
      m_nColumnLimit((style & 0x1f) == 0x16 && (style & 0xff16) == 0x316 ? std::max((style >> 15) & ~1, 2) : 2) {}

int CBandingTreeMaker::ColumnsUsed() { return std::min(m_nColumnLimit, (ChildCount() + 1) & ~1); }

void CBandingTreeMaker::PlaceHalfColumn(int col, bool right, int trunkX, CLayoutRects& boxes, CLayoutRects& subtrees,
                                        CLayoutRects& lastRow) {
  const int rows = Rows();
  int x = 0;
  for (int r = 0; r < rows; ++r) {
    const CLayoutMaker* c = CellAt(r, col);
    if (!c)
      continue;
    const bool last = r == rows - 1;
    if (right)
      x = std::max(x, last ? m_nSiblingGap - c->m_rcBox.left + trunkX + c->m_ptIn.x
                           : trunkX + m_nSiblingGap + c->m_ptIn.x - c->Left(true));
    boxes.Separation(c->m_rectsOwn, x, m_nSiblingGap + c->m_ptIn.x);
    (last ? lastRow : subtrees).Separation(c->m_rectsSub, x, m_nSubtreeGap + c->m_ptIn.x);
  }
  for (int r = 0; r < rows; ++r) {
    CLayoutMaker* c = CellAt(r, col);
    if (!c)
      continue;
    c->Offset(x - c->m_ptIn.x, 0, true);
    boxes.Merge(c->m_rectsOwn, true);
    boxes.AddRect({c->m_ptIn.x, RowBus(r), c->m_ptIn.x, c->m_rcBox.top});
    (r == rows - 1 ? lastRow : subtrees).Merge(c->m_rectsSub, true);
  }
}

void CBandingTreeMaker::ArrangeColumns() {
  const int rows = Rows();
  if (rows == 0 || m_aRowTops.empty())
    return;
  const int half = m_nColumnCount / 2;
  const int trunkX = m_ptIn.x;
  CLayoutRects trunk, lb, ls, rb, rs, lastRow;
  trunk.SetRect({trunkX, m_ptOut.y, trunkX, RowBus(rows - 1)});
  for (int col = 0; col < half; ++col)
    PlaceHalfColumn(col, false, trunkX, lb, ls, lastRow);
  int s = (lb.IsEmpty() ? trunkX : lb.Rect().right) + m_nSiblingGap - trunkX;
  ls.Separation(trunk, s, m_nSiblingGap);
  for (CLayoutRects* r : {&lb, &ls, &lastRow})
    r->Offset(-s, 0);
  for (int r = 0; r < rows; ++r)
    for (int col = 0; col < half; ++col)
      if (CLayoutMaker* c = CellAt(r, col))
        c->Offset(-s, 0, true);
  for (int col = half; col < m_nColumnCount; ++col)
    PlaceHalfColumn(col, true, trunkX, rb, rs, lastRow);
  CLayoutMaker* a = half > 0 ? FirstCellInColumn(half - 1) : nullptr;
  CLayoutMaker* b = half < m_nColumnCount ? FirstCellInColumn(half) : nullptr;
  if (a && b && !lb.IsEmpty() && !rb.IsEmpty()) {
    int rightEdge = rb.Rect().left;
    if (!rs.IsEmpty())
      rightEdge = std::min(rightEdge, rs.Rect().left);
    int leftEdge = lb.Rect().right;
    if (!ls.IsEmpty())
      leftEdge = std::max(leftEdge, ls.Rect().right);
    const int slack = rightEdge - 2 * m_nSiblingGap - leftEdge;
    if (slack > 0) {
      int dl = trunkX - a->m_ptIn.x;
      int dr = b->m_ptIn.x - trunkX - slack;
      const int before = dl;
      Balance(dl, dr, slack);
      if (dl != before) {
        const int d = before - dl;
        for (CLayoutMaker* c : m_aChildren)
          c->Offset(d, 0, true);
        for (CLayoutRects* r : {&lb, &ls, &rb, &rs, &lastRow})
          r->Offset(d, 0);
      }
    }
  }
  m_rectsSub.Merge(trunk, true);
  for (CLayoutRects* r : {&lb, &ls, &rb, &rs, &lastRow})
    m_rectsSub.Merge(*r, true);
}

bool CBandingTreeMaker::ConnectCells() {
  const int rows = Rows();
  if (m_aRowTops.empty())
    return false;
  const int half = m_nColumnCount / 2;
  bool any = false;
  ISegment* below = nullptr;
  for (int r = rows - 1; r >= 0; --r) {
    const double busY = RowBus(r) / 144.0;
    CChainJoin halves[2];
    ISegment* lastBus[2] = {nullptr, nullptr};
    for (int side = 0; side < 2; ++side) {
      std::vector<CLayoutMaker*> cells;
      if (side == 0)
        for (int col = 0; col < half; ++col)
          if (CLayoutMaker* c = CellAt(r, col))
            cells.push_back(c);
      if (side == 1)
        for (int col = m_nColumnCount - 1; col >= half; --col)
          if (CLayoutMaker* c = CellAt(r, col))
            cells.push_back(c);
      for (size_t k = 0; k < cells.size(); ++k) {
        CLayoutMaker* c = cells[k];
        const bool needs = c->NeedsChain();
        ISegment* drop = nullptr;
        const DPoint from{c->m_dptIn.x, busY};
        if (CFreeFormMaker* ff = c->AsFreeForm()) {
          int dirs = 8 | (k == 0 ? (side == 0 ? 2 : 4) : 0);
          const int dist = std::abs(c->m_ptIn.x - m_ptIn.x);
          if (r == 0 && dist > 7 && dist > Half(m_nSiblingGap))
            dirs |= 1;
          ff->SetStartDirs(dirs, true);
          drop = ff->MakeLine(from, c->m_dptTop);
        } else {
          drop = c->MakeLine(from, c->m_dptTop);
        }
        if (needs)
          halves[side].Add(drop);
        const double nextX = k + 1 < cells.size() ? cells[k + 1]->m_dptIn.x : m_dptIn.x;
        ISegment* bus = NewSegment(halves[side].open, 2, c);
        bus->Segment(nextX, busY, c->m_dptIn.x, busY);
        LinkConds(bus, drop, lastBus[side]);
        halves[side].Continue(bus);
        lastBus[side] = bus;
      }
    }
    std::vector<ISegment*> open;
    for (ISegment* c : {below, halves[0].open, halves[1].open})
      if (c)
        open.push_back(c);
    ISegment* prev = open.size() == 1 ? open.front() : nullptr;
    if (open.size() > 1)
      for (ISegment* c : open)
        ShowChain(c);
    const bool rowAny = below || halves[0].Any() || halves[1].Any();
    any = any || rowAny;
    ISegment* trunk = nullptr;
    if (r > 0) {
      trunk = NewSegment(prev, 3, FirstCellInRow(r));
      trunk->Segment(m_dptBottom.x, RowBus(r - 1) / 144.0, m_dptBottom.x, busY);
    } else {
      trunk = NewSegment(prev, 0, nullptr);
      trunk->Segment(m_dptBottom.x, m_dptBottom.y, m_dptBottom.x, busY);
      trunk->AutoSArw(m_nKind != 2);
      trunk->StartCap(512);
    }
    LinkConds(trunk, lastBus[0], lastBus[1]);
    below = rowAny ? trunk : nullptr;
    m_pLastSegment = trunk;
  }
  return any;
}

}  // namespace nsLayout
