#include "layout/ColumnPairs.h"

#include "layout/ColumnGrid.h"

namespace nsLayout {

void CColumnPairs::MakeRoom(const CLayoutMaker& left, const CLayoutMaker& right, int& reachLeft,
                            int& reachRight) const {
  if (left.m_rectsSub.IsEmpty() || right.m_rectsSub.IsEmpty())
    return;
  int s = 0;
  left.m_rectsSub.Separation(right.m_rectsSub, s, m_owner.m_pSpace->m_nSubtreeGap);
  const int need = s + (right.m_rcBox.left - left.m_rcBox.right - reachRight - reachLeft);
  if (need > 0)
    Balance(reachLeft, reachRight, need);
}

void CColumnPairs::StartPair(int bottom) {
  const LRect spine{0, m_owner.m_ptOut.y + m_owner.m_pSpace->m_nBusDrop + m_owner.m_pSpace->m_nBoxToBus, 0, bottom};
  m_pairBox.SetRect(spine);
  m_pairSub.SetRect(spine);
}

void CColumnPairs::AddCell(CLayoutMaker* cell, int dx) {
  m_pairBox.MergeOffset(cell->m_rectsOwn, dx, 0, true);
  m_pairSub.MergeOffset(cell->m_rectsSub, dx, 0, true);
  m_cells.emplace_back(cell, dx);
}

int CColumnPairs::PlacePair() {
  int x = 0;
  m_boxes.Separation(m_pairBox, x, m_owner.m_pSpace->m_nSiblingGap);
  m_subtrees.Separation(m_pairSub, x, m_owner.m_pSpace->m_nSubtreeGap);
  m_boxes.MergeOffset(m_pairBox, x, 0, true);
  m_subtrees.MergeOffset(m_pairSub, x, 0, true);
  for (auto [cell, dx] : m_cells)
    cell->Offset(x + dx, 0, true);
  m_cells.clear();
  return x;
}

void CColumnPairs::Centre(std::vector<int>& spines) {
  CLayoutMaker& o = m_owner;
  o.m_rectsSub.Merge(m_boxes, true);
  o.m_rectsSub.Merge(m_subtrees, true);
  if (spines.empty())
    return;
  const int mid = spines.size() == 1 ? spines.front() : Half(spines.front() + spines.back());
  for (int& x : spines)
    x -= mid;
  const int dx = o.m_ptOut.x - mid;
  o.m_rectsSub.Offset(dx, 0);
  for (CLayoutMaker* c : o.m_aChildren)
    c->Offset(dx, 0, true);
  o.m_rectsSub.AddRect(
      {o.m_ptOut.x, o.m_ptOut.y, o.m_ptOut.x, o.m_ptOut.y + o.m_pSpace->m_nBusDrop + o.m_pSpace->m_nBoxToBus});
}

ISegment* ConnectPairRows(const std::vector<CPairRow>& rows, double x, double busY, int firstDirs, ISegment* below,
                          CLayoutMaker::CChainJoin& chain, const SpinePiece& piece) {
  for (size_t k = rows.size(); k-- > 0;) {
    CLayoutMaker* a = rows[k].left;
    CLayoutMaker* b = rows[k].right;
    ISegment* la = a ? a->JoinLine({x, a->DptRight().y}, a->DptRight(), firstDirs | (b ? 2 : 6), chain) : nullptr;
    if (a)
      firstDirs = 0;
    ISegment* lb = b ? b->JoinLine({x, b->DptLeft().y}, b->DptLeft(), firstDirs | (a ? 4 : 6), chain) : nullptr;
    firstDirs = 0;
    const CPairRow* above = k > 0 ? &rows[k - 1] : nullptr;
    const double upper = above ? (above->left ? above->left : above->right)->DptIn().y : busY;
    ISegment* s = piece(k, a ? a : b, upper, chain.open);
    LinkConds(s, la ? la : lb, la ? lb : nullptr);
    if (below)
      s->NextCond(nullptr, below);
    chain.Continue(s);
    below = s;
  }
  return below;
}

void CPairBuses::Connect(const std::vector<int>& spines, const ConnectPairFn& connectPair) {
  const int pairs = static_cast<int>(spines.size());
  if (pairs == 1) {
    m_pLeftBus = connectPair(0, left);
    return;
  }
  int k = 0;
  while (k < pairs && spines[static_cast<size_t>(k)] <= 0)
    ++k;
  ConnectSide(spines, 0, k, 1, connectPair, left, m_pLeftBus);
  ConnectSide(spines, pairs - 1, k - 1, -1, connectPair, right, m_pRightBus);
}

void CPairBuses::ConnectSide(const std::vector<int>& spines, int from, int to, int step,
                             const ConnectPairFn& connectPair, CLayoutMaker::CChainJoin& join, ISegment*& last) {
  for (int p = from; p != to; p += step) {
    CLayoutMaker::CChainJoin pairChain;
    ISegment* top = connectPair(p, pairChain);
    if (pairChain.Any())
      join.Add(pairChain.open ? pairChain.open : top);
    const int next = p + step;
    const double nextX = next == to ? m_owner.DptBottom().x : SpineX(spines, next);
    ISegment* bus = m_owner.NewSegment(join.open, 3, m_owner.Child(2 * p));
    bus->Segment(nextX, m_busY, SpineX(spines, p), m_busY);
    LinkConds(bus, top, last);
    join.Continue(bus);
    last = bus;
  }
}

double CPairBuses::SpineX(const std::vector<int>& spines, int pair) const {
  return spines[static_cast<size_t>(pair)] / 144.0 + m_owner.DptBottom().x;
}

ISegment* CPairBuses::JoinSides() {
  if (left.open && right.open) {
    CLayoutMaker::ShowChains(left.open, right.open);
    return nullptr;
  }
  return left.open ? left.open : right.open;
}

ISegment* CPairBuses::MakeStem(ISegment* prev) const {
  const DPoint& bottom = m_owner.DptBottom();
  ISegment* stem = m_owner.NewSegment(prev, 0, nullptr);
  stem->Segment(bottom.x, bottom.y, bottom.x, m_busY);
  stem->StartCap(512);
  stem->AutoSArw(m_owner.m_nKind != 2);
  LinkConds(stem, m_pLeftBus, m_pRightBus);
  return stem;
}

}  // namespace nsLayout
