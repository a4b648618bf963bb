#include "layout/BandingLineMaker.h"

#include <algorithm>

#include "layout/FreeFormMaker.h"
#include "layout/MultiColumnMaker.h"

namespace nsLayout {

CBandingLineMaker::CBandingLineMaker(IContour* box, int style)
    : CBandingMaker(box, style),
      m_nPairLimit((style & 0x1f) == 0x16 && (style & 0xff16) == 0x216 ? std::max(style >> 16, 1) : 1) {}

int CBandingLineMaker::ColumnsUsed() { return std::min(2 * m_nPairLimit, (ChildCount() + 1) & ~1); }

void CBandingLineMaker::ArrangeColumns() {
  const int pairs = m_nColumnCount / 2;
  const int rows = Rows();
  m_aPairLines.assign(static_cast<size_t>(pairs), 0);
  CLayoutRects boxes, subtrees;
  for (int p = 0; p < pairs; ++p) {
    int maxL = 0, maxR = 0, pendL = 0, pendR = 0, lastL = -1, lastR = -1;
    for (int r = 0; r < rows; ++r) {
      if (CLayoutMaker* c = CellAt(r, 2 * p)) {
        maxL = std::max(maxL, pendL);
        if (!c->m_rectsSub.IsEmpty())
          pendL = c->m_rectsSub.Rect().right - c->m_rectsOwn.Rect().right;
        lastL = r;
      }
      if (CLayoutMaker* c = CellAt(r, 2 * p + 1)) {
        maxR = std::max(maxR, pendR);
        if (!c->m_rectsSub.IsEmpty())
          pendR = c->m_rectsOwn.Rect().left - c->m_rectsSub.Rect().left;
        lastR = r;
      }
    }
    if (lastL < lastR)
      maxL = std::max(maxL, pendL);
    if (lastR < lastL)
      maxR = std::max(maxR, pendR);
    maxL += m_nSiblingGap;
    maxR += m_nSiblingGap;
    if (lastL == lastR && lastL >= 0) {
      CLayoutMaker* l = CellAt(lastL, 2 * p);
      CLayoutMaker* r = CellAt(lastR, 2 * p + 1);
      if (!l->m_rectsSub.IsEmpty() && !r->m_rectsSub.IsEmpty()) {
        int s = 0;
        l->m_rectsSub.Separation(r->m_rectsSub, s, m_nSubtreeGap);
        const int need = s + (r->m_rcBox.left - l->m_rcBox.right - maxR - maxL);
        if (need > 0)
          Balance(maxL, maxR, need);
      }
    }
    const CLayoutMaker* lowest = lastR >= lastL ? CellAt(lastR, 2 * p + 1) : CellAt(lastL, 2 * p);
    CLayoutRects pairBox, pairSub;
    const LRect spine{0, m_ptOut.y + m_nBusDrop + m_nBoxToBus, 0, lowest ? lowest->m_ptIn.y : m_ptOut.y};
    pairBox.SetRect(spine);
    pairSub.SetRect(spine);
    for (int r = 0; r < rows; ++r) {
      if (CLayoutMaker* c = CellAt(r, 2 * p)) {
        pairBox.MergeOffset(c->m_rectsOwn, -maxL - c->m_rcBox.right, 0, true);
        pairSub.MergeOffset(c->m_rectsSub, -maxL - c->m_rcBox.right, 0, true);
      }
      if (CLayoutMaker* c = CellAt(r, 2 * p + 1)) {
        pairBox.MergeOffset(c->m_rectsOwn, maxR - c->m_rcBox.left, 0, true);
        pairSub.MergeOffset(c->m_rectsSub, maxR - c->m_rcBox.left, 0, true);
      }
    }
    int lineX = 0;
    boxes.Separation(pairBox, lineX, m_nSiblingGap);
    subtrees.Separation(pairSub, lineX, m_nSubtreeGap);
    m_aPairLines[static_cast<size_t>(p)] = lineX;
    boxes.MergeOffset(pairBox, lineX, 0, true);
    subtrees.MergeOffset(pairSub, lineX, 0, true);
    for (int r = 0; r < rows; ++r) {
      if (CLayoutMaker* c = CellAt(r, 2 * p))
        c->Offset(lineX - maxL - c->m_rcBox.right, 0, true);
      if (CLayoutMaker* c = CellAt(r, 2 * p + 1))
        c->Offset(lineX + maxR - c->m_rcBox.left, 0, true);
    }
  }
  m_rectsSub.Merge(boxes, true);
  m_rectsSub.Merge(subtrees, true);
  if (pairs == 0)
    return;
  const int mid = pairs == 1 ? m_aPairLines.front() : Half(m_aPairLines.front() + m_aPairLines.back());
  for (int& x : m_aPairLines)
    x -= mid;
  const int dx = m_ptOut.x - mid;
  m_rectsSub.Offset(dx, 0);
  for (CLayoutMaker* c : m_aChildren)
    c->Offset(dx, 0, true);
  m_rectsSub.AddRect({m_ptOut.x, m_ptOut.y, m_ptOut.x, m_ptOut.y + m_nBusDrop + m_nBoxToBus});
}

ISegment* CBandingLineMaker::ConnectPair(int p, CChainJoin& chain) {
  const double X = m_aPairLines[static_cast<size_t>(p)] / 144.0 + m_dptBottom.x;
  const double busY = (m_ptOut.y + m_nBusDrop + m_nBoxToBus) / 144.0;
  int extra = 8;
  ISegment* below = nullptr;
  std::vector<int> rows;
  for (int r = 0; r < Rows(); ++r)
    if (CellAt(r, 2 * p) || CellAt(r, 2 * p + 1))
      rows.push_back(r);
  for (size_t k = rows.size(); k-- > 0;) {
    CLayoutMaker* a = CellAt(rows[k], 2 * p);
    CLayoutMaker* b = CellAt(rows[k], 2 * p + 1);
    auto line = [&](CLayoutMaker* c, const DPoint& side, int dirs) {
      const bool needs = c->NeedsChain();
      ISegment* s = nullptr;
      if (CFreeFormMaker* ff = c->AsFreeForm()) {
        ff->SetStartDirs(dirs | extra, true);
        s = ff->MakeLine({X, side.y}, side);
      } else {
        s = c->MakeLine({X, side.y}, side);
      }
      extra = 0;
      if (needs)
        chain.Add(s);
      return s;
    };
    ISegment* la = a ? line(a, a->m_dptRight, b ? 2 : 6) : nullptr;
    ISegment* lb = b ? line(b, b->m_dptLeft, a ? 4 : 6) : nullptr;
    CLayoutMaker* target = a ? a : b;
    double upper = busY;
    if (k > 0) {
      CLayoutMaker* above = CellAt(rows[k - 1], 2 * p) ? CellAt(rows[k - 1], 2 * p) : CellAt(rows[k - 1], 2 * p + 1);
      upper = above->m_dptIn.y;
    }
    ISegment* piece = NewSegment(chain.open, 2, target);
    piece->Segment(X, target->m_dptIn.y, X, upper);
    LinkConds(piece, la ? la : lb, la ? lb : nullptr);
    if (below)
      piece->NextCond(nullptr, below);
    chain.Continue(piece);
    below = piece;
  }
  return below;
}

bool CBandingLineMaker::ConnectCells() {
  const int pairs = m_nColumnCount / 2;
  if (pairs == 0)
    return false;
  const double busY = (m_ptOut.y + m_nBusDrop + m_nBoxToBus) / 144.0;
  CChainJoin left, right;
  ISegment* lastLeft = nullptr;
  ISegment* lastRight = nullptr;
  if (pairs == 1) {
    lastLeft = ConnectPair(0, left);
  } else {
    int k = 0;
    while (k < pairs && m_aPairLines[static_cast<size_t>(k)] <= 0)
      ++k;
    auto group = [&](int from, int to, int step, CChainJoin& join, ISegment*& last) {
      for (int p = from; p != to; p += step) {
        CChainJoin pairChain;
        ISegment* top = ConnectPair(p, pairChain);
        if (pairChain.Any())
          join.Add(pairChain.open ? pairChain.open : top);
        const int next = p + step;
        const double nextX =
            next == to ? m_dptBottom.x : m_aPairLines[static_cast<size_t>(next)] / 144.0 + m_dptBottom.x;
        ISegment* bus = NewSegment(join.open, 3, Child(std::min(2 * p, ChildCount() - 1)));
        bus->Segment(nextX, busY, m_aPairLines[static_cast<size_t>(p)] / 144.0 + m_dptBottom.x, busY);
        LinkConds(bus, top, last);
        join.Continue(bus);
        last = bus;
      }
    };
    group(0, k, 1, left, lastLeft);
    group(pairs - 1, k - 1, -1, right, lastRight);
  }
  ISegment* prev = nullptr;
  if (left.open && right.open)
    ShowChains(left.open, right.open);
  else
    prev = left.open ? left.open : right.open;
  ISegment* stem = NewSegment(prev, 0, nullptr);
  stem->Segment(m_dptBottom.x, m_dptBottom.y, m_dptBottom.x, busY);
  stem->StartCap(512);
  stem->AutoSArw(m_nKind != 2);
  LinkConds(stem, lastLeft, lastRight);
  m_pLastSegment = stem;
  return left.Any() || right.Any();
}

}  // namespace nsLayout
