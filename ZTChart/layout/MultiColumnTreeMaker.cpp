#include "layout/MultiColumnTreeMaker.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "layout/FreeFormMaker.h"

namespace nsLayout {

namespace {

int ColumnsOf(int style) {
  if (style == 9)
    return 4;
  if ((style & 0x1f) == 22 && ((style >> 8) & 0xff) == 1)
    return std::max(2 * (style >> 16), 1);
  return 2;
}

}  // namespace

CMultiColumnTreeMaker::CMultiColumnTreeMaker(IContour* box, int style)
    : CMultiColumnMaker(box, style, ColumnsOf(style)) {}

int CMultiColumnTreeMaker::ColumnsUsed() { return std::min(m_nColumns, ChildCount()); }

void CMultiColumnTreeMaker::PlaceColumn(int col, bool right, CLayoutRects& boxes, CLayoutRects& subtrees,
                                        CLayoutRects& partial) {
  const int n = ChildCount();
  const int u = ColumnsUsed();
  const int full = n / u;
  const int shift = LastRowShift();
  std::vector<int> members;
  for (int r = 0; r < full; ++r)
    members.push_back(r * u + col);
  const int last = full * u + col - shift;
  if (n % u != 0 && col >= shift && last < n)
    members.push_back(last);
  int x = 0;
  for (int i : members) {
    const CLayoutMaker* c = Child(i);
    if (right)
      x = std::max(x, m_ptIn.x + m_nSiblingGap + c->m_ptIn.x - (i < full * u ? c->Left(true) : c->m_rectsOwn.Rect().left));
    boxes.Separation(c->m_rectsOwn, x, m_nSiblingGap + c->m_ptIn.x);
    subtrees.Separation(c->m_rectsSub, x, m_nSubtreeGap + c->m_ptIn.x);
  }
  for (int i : members) {
    CLayoutMaker* c = Child(i);
    c->Offset(x - c->m_ptIn.x, 0, true);
    boxes.Merge(c->m_rectsOwn, true);
    boxes.AddRect({c->m_ptIn.x, RowBus(i / u), c->m_ptIn.x, c->m_rcBox.top});
    (i < full * u ? subtrees : partial).Merge(c->m_rectsSub, true);
  }
}

void CMultiColumnTreeMaker::ArrangeColumns() {
  const int n = ChildCount();
  if (n == 0 || m_aRowY.empty())
    return;
  const int u = ColumnsUsed();
  const int half = (u + 1) / 2;
  CLayoutRects spine, lb, ls, rb, rs, partial;
  spine.SetRect({m_ptIn.x, m_ptOut.y, m_ptIn.x, RowBus(static_cast<int>(m_aRowY.size()) - 1)});
  for (int col = 0; col < half; ++col)
    PlaceColumn(col, false, lb, ls, partial);
  int v = m_nSiblingGap - m_ptIn.x + (lb.IsEmpty() ? m_ptIn.x : lb.Rect().right);
  ls.Separation(spine, v, m_nSiblingGap);
  for (CLayoutRects* r : {&lb, &ls, &partial})
    r->Offset(-v, 0);
  for (int i = 0; i < n; ++i)
    if (i % u < half)
      Child(i)->Offset(-v, 0, true);
  for (int col = half; col < u; ++col)
    PlaceColumn(col, true, rb, rs, partial);
  if (n > half && !rb.IsEmpty()) {
    int rightEdge = rb.Rect().left;
    if (!rs.IsEmpty())
      rightEdge = std::min(rightEdge, rs.Rect().left);
    int leftEdge = lb.Rect().right;
    if (!ls.IsEmpty())
      leftEdge = std::max(leftEdge, ls.Rect().right);
    const int room = rightEdge - 2 * m_nSiblingGap - leftEdge;
    if (room > 0) {
      int a = m_ptIn.x - Child(half - 1)->m_ptIn.x;
      int b = Child(half)->m_ptIn.x - m_ptIn.x - room;
      const int before = a;
      Balance(a, b, room);
      if (a != before) {
        const int d = before - a;
        for (CLayoutMaker* c : m_aChildren)
          c->Offset(d, 0, true);
        for (CLayoutRects* r : {&lb, &ls, &rb, &rs, &partial})
          r->Offset(d, 0);
      }
    }
  }
  m_rectsSub.Merge(spine, true);
  for (CLayoutRects* r : {&ls, &lb, &rs, &rb, &partial})
    m_rectsSub.Merge(*r, true);
}

bool CMultiColumnTreeMaker::ConnectRow(int row) {
  const int n = ChildCount();
  const int u = ColumnsUsed();
  const int shift = (row + 1) * u >= n ? LastRowShift() : 0;
  const double Yr = RowBus(row) / 144.0;
  ISegment* saved = m_pLastSegment;
  m_pLastSegment = nullptr;
  const int s = row * u;
  const int m = std::min(s + (u + 1) / 2, n);
  struct HalfRow {
    CChainJoin join;
    ISegment* lastBus = nullptr;
  } halves[2];
  auto connect = [&](const std::vector<int>& cells, int firstDir, HalfRow& h) {
    for (size_t k = 0; k < cells.size(); ++k) {
      CLayoutMaker* c = Child(cells[k]);
      const bool needs = c->NeedsChain();
      ISegment* drop = nullptr;
      const DPoint from{c->m_dptTop.x, Yr};
      if (CFreeFormMaker* ff = c->AsFreeForm()) {
        int dirs = 8 | (k == 0 ? firstDir : 0);
        const int dist = std::abs(c->m_ptIn.x - m_ptIn.x);
        if (row == 0 && dist > 7 && dist > Half(m_nSiblingGap))
          dirs |= 1;
        ff->SetStartDirs(dirs, true);
        drop = ff->MakeLine(from, c->m_dptTop);
      } else {
        drop = c->MakeLine(from, c->m_dptTop);
      }
      if (needs)
        h.join.Add(drop);
      const double nextX = k + 1 < cells.size() ? Child(cells[k + 1])->m_dptIn.x : m_dptIn.x;
      ISegment* bus = NewSegment(h.join.open, 2, c);
      bus->Segment(nextX, Yr, c->m_dptIn.x, Yr);
      LinkConds(bus, drop, h.lastBus);
      h.join.Continue(bus);
      h.lastBus = bus;
    }
  };
  std::vector<int> left, right;
  for (int cell = s + shift; cell < m; ++cell)
    if (cell - shift < n)
      left.push_back(cell - shift);
  const int rightEnd = std::min((row + 1) * u - 1, n - 1) + shift;
  for (int cell = rightEnd; cell >= std::max(m, s + shift); --cell)
    if (cell - shift < n && cell - shift >= m)
      right.push_back(cell - shift);
  connect(left, 2, halves[0]);
  connect(right, 4, halves[1]);
  std::vector<ISegment*> open;
  for (ISegment* c : {saved, halves[0].join.open, halves[1].join.open})
    if (c)
      open.push_back(c);
  ISegment* prev = open.size() == 1 ? open.front() : nullptr;
  if (open.size() > 1)
    for (ISegment* c : open)
      ShowChain(c);
  const bool any = saved || halves[0].join.Any() || halves[1].join.Any();
  ISegment* trunk = nullptr;
  if (row > 0) {
    trunk = NewSegment(prev, 3, Child(s));
    trunk->Segment(m_dptBottom.x, RowBus(row - 1) / 144.0, m_dptIn.x, Yr);
  } else {
    trunk = NewSegment(prev, 0, nullptr);
    trunk->Segment(m_dptBottom.x, m_dptBottom.y, m_dptIn.x, Yr);
  }
  LinkConds(trunk, halves[0].lastBus, halves[1].lastBus);
  if (saved)
    trunk->NextCond(nullptr, saved);
  m_pLastSegment = trunk;
  return any;
}

void CMultiColumnTreeMaker::ConnectChildren() {
  if (m_pHost)
    if (CFreeFormMaker* host = m_pHost->AsFreeForm())
      host->SetEntrySides(8, false);
  const int n = ChildCount();
  if (n == 0 || m_aRowY.empty())
    return;
  const int u = ColumnsUsed();
  for (int r = (n - 1) / u; r >= 1; --r)
    if (!ConnectRow(r))
      m_pLastSegment = nullptr;
  const bool any = ConnectRow(0);
  m_pLastSegment->AutoSArw(m_nKind != 2);
  m_pLastSegment->StartCap(512);
  ConnectDone(any);
  m_aRowY.clear();
}

}  // namespace nsLayout
