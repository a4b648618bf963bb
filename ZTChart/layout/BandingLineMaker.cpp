#include "layout/BandingLineMaker.h"

#include <algorithm>

#include "ZTChart/layout/BranchStyle.h"
#include "layout/ColumnPairs.h"

namespace nsLayout {

CBandingLineMaker::CBandingLineMaker(IContour* box, int style)
    : CBandingMaker(box, style),
      m_nPairLimit(BranchFamily(style) == ebsAdvanced && AdvancedLayout(style) == ealBandLines
                       ? std::max(AdvancedCount(style), 1)
                       : 1) {}

int CBandingLineMaker::ColumnsUsed() { return std::min(2 * m_nPairLimit, (ChildCount() + 1) & ~1); }

void CBandingLineMaker::ArrangeColumns() {
  const int pairs = m_nColumnCount / 2;
  const int rows = Rows();
  m_aPairLines.assign(static_cast<size_t>(pairs), 0);
  CColumnPairs placed(*this);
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
    maxL += m_pSpace->m_nSiblingGap;
    maxR += m_pSpace->m_nSiblingGap;
    if (lastL == lastR && lastL >= 0)
      placed.MakeRoom(*CellAt(lastL, 2 * p), *CellAt(lastR, 2 * p + 1), maxL, maxR);
    const CLayoutMaker* lowest = lastR >= lastL ? CellAt(lastR, 2 * p + 1) : CellAt(lastL, 2 * p);
    placed.StartPair(lowest ? lowest->m_ptIn.y : m_ptOut.y);
    for (int r = 0; r < rows; ++r) {
      if (CLayoutMaker* c = CellAt(r, 2 * p))
        placed.AddCell(c, -maxL - c->m_rcBox.right);
      if (CLayoutMaker* c = CellAt(r, 2 * p + 1))
        placed.AddCell(c, maxR - c->m_rcBox.left);
    }
    m_aPairLines[static_cast<size_t>(p)] = placed.PlacePair();
  }
  placed.Centre(m_aPairLines);
}

ISegment* CBandingLineMaker::ConnectPair(int p, CChainJoin& chain) {
  const double x = m_aPairLines[static_cast<size_t>(p)] / 144.0 + DptBottom().x;
  const double busY = (m_ptOut.y + m_pSpace->m_nBusDrop + m_pSpace->m_nBoxToBus) / 144.0;
  std::vector<CPairRow> rows;
  for (int r = 0; r < Rows(); ++r)
    if (CellAt(r, 2 * p) || CellAt(r, 2 * p + 1))
      rows.push_back({CellAt(r, 2 * p), CellAt(r, 2 * p + 1)});
  // Each piece runs from its row up to the row above.
  auto piece = [&](size_t, CLayoutMaker* target, double upper, ISegment* open) {
    ISegment* s = NewSegment(open, 2, target);
    s->Segment(x, target->DptIn().y, x, upper);
    return s;
  };
  return ConnectPairRows(rows, x, busY, 8, nullptr, chain, piece);
}

bool CBandingLineMaker::ConnectCells() {
  if (m_nColumnCount / 2 == 0)
    return false;
  CPairBuses buses(*this, (m_ptOut.y + m_pSpace->m_nBusDrop + m_pSpace->m_nBoxToBus) / 144.0);
  buses.Connect(m_aPairLines, [this](int p, CChainJoin& chain) { return ConnectPair(p, chain); });
  m_pLastSegment = buses.MakeStem(buses.JoinSides());
  return buses.Any();
}

}  // namespace nsLayout
