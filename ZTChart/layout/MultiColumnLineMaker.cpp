#include "layout/MultiColumnLineMaker.h"

#include <algorithm>
#include <climits>

#include "layout/FreeFormMaker.h"

namespace nsLayout {

namespace {

int PairsOf(int style) {
  if (style == 8)
    return 2;
  if ((style & 0x1f) == 22 && ((style >> 8) & 0xff) == 0)
    return std::max(style >> 16, 1);
  return 1;
}

}  // namespace

CMultiColumnLineMaker::CMultiColumnLineMaker(IContour* box, int style)
    : CMultiColumnMaker(box, style, PairsOf(style)) {}

int CMultiColumnLineMaker::ColumnsUsed() {
  const int n = ChildCount();
  const int all = 2 * m_nColumns;
  return n < all ? (n + 1) & ~1 : all;
}

void CMultiColumnLineMaker::GetPair(int pair, std::vector<CLayoutMaker*>& left, std::vector<CLayoutMaker*>& right) {
  left.clear();
  right.clear();
  const int n = ChildCount();
  const int u = std::max(ColumnsUsed(), 1);
  const int full = n / u;
  const int k = 2 * pair;
  for (int r = 0; r < full; ++r) {
    left.push_back(Child(r * u + k));
    right.push_back(Child(r * u + k + 1));
  }
  const int shift = LastRowShift();
  const int l = full * u - shift + k;
  if (l >= full * u && l < n && shift <= k)
    left.push_back(Child(l));
  if (l + 1 >= full * u && l + 1 < n && shift <= k + 1)
    right.push_back(Child(l + 1));
}

void CMultiColumnLineMaker::ArrangeColumns() {
  const int pairs = ColumnsUsed() / 2;
  m_aPairX.assign(static_cast<size_t>(pairs), 0);
  CLayoutRects boxes, subtrees;
  std::vector<CLayoutMaker*> L, R;
  const bool assist = IsColumnAssist();
  for (int p = 0; p < pairs; ++p) {
    GetPair(p, L, R);
    const size_t m = std::max(L.size(), R.size());
    const size_t considered = assist ? m : m - 1;
    int wL = 0, wR = 0;
    for (size_t i = 0; i < considered && i < L.size(); ++i)
      if (!L[i]->m_rectsSub.IsEmpty())
        wL = std::max(wL, L[i]->m_rectsSub.Rect().right - L[i]->m_rectsOwn.Rect().right);
    for (size_t i = 0; i < considered && i < R.size(); ++i)
      if (!R[i]->m_rectsSub.IsEmpty())
        wR = std::max(wR, R[i]->m_rectsOwn.Rect().left - R[i]->m_rectsSub.Rect().left);
    wL += m_nSiblingGap;
    wR += m_nSiblingGap;
    if (!assist && L.size() == R.size() && !L.empty() && !L.back()->m_rectsSub.IsEmpty() &&
        !R.back()->m_rectsSub.IsEmpty()) {
      int s = 0;
      L.back()->m_rectsSub.Separation(R.back()->m_rectsSub, s, m_nSubtreeGap);
      const int g = s + (R.back()->m_rcBox.left - L.back()->m_rcBox.right) - wR - wL;
      if (g > 0)
        Balance(wL, wR, g);
    }
    const CLayoutMaker* longer = R.size() > L.size() ? R.back() : L.back();
    int bottom = longer->m_ptIn.y;
    if (assist) {
      bottom = INT_MIN;
      if (!L.empty())
        bottom = L.back()->Bottom(true);
      if (!R.empty())
        bottom = std::max(bottom, R.back()->Bottom(true));
    }
    CLayoutRects pairBox, pairSub;
    const LRect spine{0, m_ptOut.y + m_nBusDrop + m_nBoxToBus, 0, bottom};
    pairBox.SetRect(spine);
    pairSub.SetRect(spine);
    for (CLayoutMaker* c : L) {
      const int dx = -wL - c->m_rectsOwn.Rect().right;
      pairBox.MergeOffset(c->m_rectsOwn, dx, 0, true);
      pairSub.MergeOffset(c->m_rectsSub, dx, 0, true);
    }
    for (CLayoutMaker* c : R) {
      const int dx = wR - c->m_rectsOwn.Rect().left;
      pairBox.MergeOffset(c->m_rectsOwn, dx, 0, true);
      pairSub.MergeOffset(c->m_rectsSub, dx, 0, true);
    }
    int s = 0;
    boxes.Separation(pairBox, s, m_nSiblingGap);
    subtrees.Separation(pairSub, s, m_nSubtreeGap);
    boxes.MergeOffset(pairBox, s, 0, true);
    subtrees.MergeOffset(pairSub, s, 0, true);
    m_aPairX[static_cast<size_t>(p)] = s;
    for (CLayoutMaker* c : L)
      c->Offset(s - wL - c->m_rectsOwn.Rect().right, 0, true);
    for (CLayoutMaker* c : R)
      c->Offset(s + wR - c->m_rectsOwn.Rect().left, 0, true);
  }
  m_rectsSub.Merge(boxes, true);
  m_rectsSub.Merge(subtrees, true);
  if (pairs == 0)
    return;
  const int c = pairs == 1 ? m_aPairX.front() : Half(m_aPairX.front() + m_aPairX.back());
  for (int& x : m_aPairX)
    x -= c;
  const int dx = m_ptOut.x - c;
  m_rectsSub.Offset(dx, 0);
  for (CLayoutMaker* child : m_aChildren)
    child->Offset(dx, 0, true);
  m_rectsSub.AddRect({m_ptOut.x, m_ptOut.y, m_ptOut.x, m_ptOut.y + m_nBusDrop + m_nBoxToBus});
}

ISegment* CMultiColumnLineMaker::ConnectPair(int pair, ISegment* previous, CChainJoin& chain) {
  std::vector<CLayoutMaker*> L, R;
  GetPair(pair, L, R);
  const double X = m_aPairX[static_cast<size_t>(pair)] / 144.0 + m_dptBottom.x;
  const bool assist = IsAssistant();
  int f = assist ? 0 : 8;
  ISegment* spine = previous;
  const size_t rows = std::max(L.size(), R.size());
  for (size_t row = rows; row-- > 0;) {
    CLayoutMaker* a = row < L.size() ? L[row] : nullptr;
    CLayoutMaker* b = row < R.size() ? R[row] : nullptr;
    auto line = [&](CLayoutMaker* c, const DPoint& side, int dirs) {
      const bool needs = c->NeedsChain();
      ISegment* s = nullptr;
      if (CFreeFormMaker* ff = c->AsFreeForm()) {
        ff->SetStartDirs(dirs, true);
        s = ff->MakeLine({X, side.y}, side);
      } else {
        s = c->MakeLine({X, side.y}, side);
      }
      if (needs)
        chain.Add(s);
      return s;
    };
    ISegment* la = a ? line(a, a->m_dptRight, f | (b ? 2 : 6)) : nullptr;
    if (a)
      f = 0;
    ISegment* lb = b ? line(b, b->m_dptLeft, f | (a ? 4 : 6)) : nullptr;
    f = 0;
    CLayoutMaker* target = a ? a : b;
    double upper = (m_ptOut.y + m_nBoxToBus + m_nBusDrop) / 144.0;
    int kind = 2;
    CLayoutMaker* toward = target;
    if (row > 0) {
      CLayoutMaker* above = row - 1 < L.size() ? L[row - 1] : R[row - 1];
      upper = above->m_dptIn.y;
    } else if (assist && m_nBoxToBus + m_nBusDrop == 0) {
      upper = m_dptBottom.y;
      kind = 0;
      toward = this;
    }
    ISegment* piece = NewSegment(chain.open, kind, toward);
    piece->Segment(X, upper, X, target->m_dptIn.y);
    if (kind == 0) {
      piece->AutoSArw(m_nKind != 2);
      piece->StartCap(512);
    }
    LinkConds(piece, la ? la : lb, la ? lb : nullptr);
    if (spine)
      piece->NextCond(nullptr, spine);
    chain.Continue(piece);
    spine = piece;
  }
  return spine;
}

void CMultiColumnLineMaker::ConnectChildren() {
  if (m_pHost)
    if (CFreeFormMaker* host = m_pHost->AsFreeForm())
      host->SetEntrySides(8, false);
  const int pairs = ColumnsUsed() / 2;
  if (pairs == 0)
    return;
  const double Y = (m_ptOut.y + m_nBusDrop + m_nBoxToBus) / 144.0;
  ISegment* lastLeft = nullptr;
  ISegment* lastRight = nullptr;
  CChainJoin left, right;
  if (pairs == 1) {
    if (IsAssistant() && m_pParent) {
      left.open = m_pParent->m_pLastSegment;
      m_pParent->m_pLastSegment = nullptr;
    }
    lastLeft = ConnectPair(0, nullptr, left);
  } else {
    int k = 0;
    while (k < pairs && m_aPairX[static_cast<size_t>(k)] / 144.0 <= 0)
      ++k;
    auto group = [&](int from, int to, int step, CChainJoin& join, ISegment*& last) {
      for (int p = from; p != to; p += step) {
        CChainJoin pairChain;
        ISegment* top = ConnectPair(p, nullptr, pairChain);
        if (pairChain.Any())
          join.Add(pairChain.open ? pairChain.open : top);
        const int next = p + step;
        const double nextX = next == to ? m_dptBottom.x : m_aPairX[static_cast<size_t>(next)] / 144.0 + m_dptBottom.x;
        ISegment* bus = NewSegment(join.open, 3, Child(2 * p));
        bus->Segment(nextX, Y, m_aPairX[static_cast<size_t>(p)] / 144.0 + m_dptBottom.x, Y);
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
  const bool any = left.Any() || right.Any();
  if (IsAssistant() && m_nBusDrop + m_nBoxToBus == 0) {
    m_pLastSegment = prev ? prev : lastLeft;
  } else {
    ISegment* stem = NewSegment(prev, 0, this);
    stem->Segment(m_dptBottom.x, m_dptBottom.y, m_dptBottom.x, Y);
    stem->AutoSArw(m_nKind != 2);
    stem->StartCap(512);
    LinkConds(stem, lastLeft, lastRight);
    m_pLastSegment = stem;
  }
  ConnectDone(any);
}

}  // namespace nsLayout
