#include "layout/TrunkColumns.h"

#include <algorithm>
#include <cstdlib>

#include "layout/ColumnGrid.h"

namespace nsLayout {

CTrunkColumns::CTrunkColumns(CLayoutMaker& owner, int bottom) : m_owner(owner) {
  trunk.SetRect({owner.m_ptIn.x, owner.m_ptOut.y, owner.m_ptIn.x, bottom});
}

void CTrunkColumns::PlaceColumn(const std::vector<CCell>& cells, bool rightSide) {
  const CLayoutMaker& o = m_owner;
  CSide& side = rightSide ? right : left;
  int x = 0;
  for (const CCell& c : cells) {
    const CLayoutMaker* m = c.maker;
    if (rightSide)
      x = std::max(x, o.m_ptIn.x + o.m_pSpace->m_nSiblingGap + m->m_ptIn.x - c.leftEdge);
    side.boxes.Separation(m->m_rectsOwn, x, o.m_pSpace->m_nSiblingGap + m->m_ptIn.x);
    const int subtreeGap = o.m_pSpace->m_nSubtreeGap + m->m_ptIn.x;
    if (!c.inLastRow) {
      side.subtrees.Separation(m->m_rectsSub, x, subtreeGap);
      continue;
    }
    // A last-row box may reach down beside a shorter neighbour's subtree, and a last-row subtree
    // may reach under the boxes of either side.
    lastRow.Separation(m->m_rectsOwn, x, subtreeGap);
    for (const CLayoutRects* placed : {&lastRow, &left.boxes, &right.boxes})
      placed->Separation(m->m_rectsSub, x, subtreeGap);
  }
  for (const CCell& c : cells) {
    CLayoutMaker* m = c.maker;
    m->Offset(x - m->m_ptIn.x, 0, true);
    side.boxes.Merge(m->m_rectsOwn, true);
    side.boxes.AddRect({m->m_ptIn.x, c.bus, m->m_ptIn.x, m->m_rcBox.top});
    (c.inLastRow ? lastRow : side.subtrees).Merge(m->m_rectsSub, true);
  }
}

int CTrunkColumns::ClearTrunk() {
  const CLayoutMaker& o = m_owner;
  int s = (left.boxes.IsEmpty() ? o.m_ptIn.x : left.boxes.Rect().right) + o.m_pSpace->m_nSiblingGap - o.m_ptIn.x;
  left.subtrees.Separation(trunk, s, o.m_pSpace->m_nSiblingGap);
  for (CLayoutRects* r : {&left.boxes, &left.subtrees, &lastRow})
    r->Offset(-s, 0);
  return s;
}

void CTrunkColumns::BalanceInnerColumns(const CLayoutMaker* innerLeft, const CLayoutMaker* innerRight) {
  if (!innerLeft || !innerRight || left.boxes.IsEmpty() || right.boxes.IsEmpty())
    return;
  const CLayoutMaker& o = m_owner;
  int rightEdge = right.boxes.Rect().left;
  if (!right.subtrees.IsEmpty())
    rightEdge = std::min(rightEdge, right.subtrees.Rect().left);
  int leftEdge = left.boxes.Rect().right;
  if (!left.subtrees.IsEmpty())
    leftEdge = std::max(leftEdge, left.subtrees.Rect().right);
  const int room = rightEdge - 2 * o.m_pSpace->m_nSiblingGap - leftEdge;
  if (room <= 0)
    return;
  int a = o.m_ptIn.x - innerLeft->m_ptIn.x;
  int b = innerRight->m_ptIn.x - o.m_ptIn.x - room;
  const int before = a;
  Balance(a, b, room);
  if (a == before)
    return;
  const int d = before - a;
  for (CLayoutMaker* c : o.m_aChildren)
    c->Offset(d, 0, true);
  for (CLayoutRects* r : {&left.boxes, &left.subtrees, &right.boxes, &right.subtrees, &lastRow})
    r->Offset(d, 0);
}

void CTrunkRow::ConnectHalf(int side, const std::vector<CLayoutMaker*>& cells) {
  const CLayoutMaker& o = m_owner;
  CHalf& h = m_half[side];
  for (size_t k = 0; k < cells.size(); ++k) {
    CLayoutMaker* c = cells[k];
    // A free-form cell may start its line downward, the outermost also outward, and in the first
    // row upward when it stands away from the trunk.
    int dirs = 8 | (k == 0 ? (side == 0 ? 2 : 4) : 0);
    const int dist = std::abs(c->m_ptIn.x - o.m_ptIn.x);
    if (m_bFirstRow && dist > 7 && dist > Half(o.m_pSpace->m_nSiblingGap))
      dirs |= 1;
    ISegment* drop = c->JoinLine({c->DptIn().x, m_busY}, c->DptTop(), dirs, h.join);
    const double nextX = k + 1 < cells.size() ? cells[k + 1]->DptIn().x : o.DptIn().x;
    ISegment* bus = m_owner.NewSegment(h.join.open, 2, c);
    bus->Segment(nextX, m_busY, c->DptIn().x, m_busY);
    LinkConds(bus, drop, h.lastBus);
    h.join.Continue(bus);
    h.lastBus = bus;
  }
}

ISegment* CTrunkRow::MakeTrunk(ISegment* below, CLayoutMaker* first, double endX) {
  std::vector<ISegment*> open;
  for (ISegment* c : {below, m_half[0].join.open, m_half[1].join.open})
    if (c)
      open.push_back(c);
  ISegment* prev = open.size() == 1 ? open.front() : nullptr;
  if (open.size() > 1)
    for (ISegment* c : open)
      CLayoutMaker::ShowChain(c);
  ISegment* trunk = m_owner.NewSegment(prev, m_bFirstRow ? 0 : 3, m_bFirstRow ? nullptr : first);
  trunk->Segment(m_owner.DptBottom().x, m_topY, endX, m_busY);
  if (m_bFirstRow) {
    trunk->AutoSArw(m_owner.m_nKind != 2);
    trunk->StartCap(512);
  }
  LinkConds(trunk, m_half[0].lastBus, m_half[1].lastBus);
  if (below)
    trunk->NextCond(nullptr, below);
  return trunk;
}

}  // namespace nsLayout
