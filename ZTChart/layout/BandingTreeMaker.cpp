#include "layout/BandingTreeMaker.h"

#include <algorithm>

#include "ZTChart/layout/BranchStyle.h"
#include "layout/TrunkColumns.h"

namespace nsLayout {

CBandingTreeMaker::CBandingTreeMaker(IContour* box, int style)
    : CBandingMaker(box, style),
      m_nColumnLimit(BranchFamily(style) == ebsAdvanced && AdvancedLayout(style) == ealBandTree
                         ? std::max(2 * AdvancedCount(style), 2)
                         : 2) {}

int CBandingTreeMaker::ColumnsUsed() { return std::min(m_nColumnLimit, (ChildCount() + 1) & ~1); }

void CBandingTreeMaker::PlaceColumn(CTrunkColumns& columns, int col, bool right) {
  const int rows = Rows();
  std::vector<CTrunkColumns::CCell> cells;
  for (int r = 0; r < rows; ++r)
    if (CLayoutMaker* c = CellAt(r, col)) {
      const bool last = r == rows - 1;
      cells.push_back({c, RowBus(r), last ? c->m_rcBox.left : c->Left(true), last});
    }
  columns.PlaceColumn(cells, right);
}

void CBandingTreeMaker::ArrangeColumns() {
  const int rows = Rows();
  if (rows == 0 || m_aRowTops.empty())
    return;
  const int half = m_nColumnCount / 2;
  CTrunkColumns columns(*this, RowBus(rows - 1));
  for (int col = 0; col < half; ++col)
    PlaceColumn(columns, col, false);
  const int s = columns.ClearTrunk();
  for (int r = 0; r < rows; ++r)
    for (int col = 0; col < half; ++col)
      if (CLayoutMaker* c = CellAt(r, col))
        c->Offset(-s, 0, true);
  for (int col = half; col < m_nColumnCount; ++col)
    PlaceColumn(columns, col, true);
  columns.BalanceInnerColumns(half > 0 ? FirstCellInColumn(half - 1) : nullptr,
                              half < m_nColumnCount ? FirstCellInColumn(half) : nullptr);
  for (CLayoutRects* r : {&columns.trunk, &columns.left.boxes, &columns.left.subtrees, &columns.right.boxes,
                          &columns.right.subtrees, &columns.lastRow})
    m_rectsSub.Merge(*r, true);
}

bool CBandingTreeMaker::ConnectCells() {
  if (m_aRowTops.empty())
    return false;
  const int half = m_nColumnCount / 2;
  ISegment* below = nullptr;
  bool any = false;
  for (int r = Rows() - 1; r >= 0; --r) {
    CTrunkRow row(*this, RowBus(r) / 144.0, r > 0 ? RowBus(r - 1) / 144.0 : DptBottom().y, r == 0);
    std::vector<CLayoutMaker*> left, right;
    for (int col = 0; col < half; ++col)
      if (CLayoutMaker* c = CellAt(r, col))
        left.push_back(c);
    for (int col = m_nColumnCount - 1; col >= half; --col)
      if (CLayoutMaker* c = CellAt(r, col))
        right.push_back(c);
    row.ConnectHalf(0, left);
    row.ConnectHalf(1, right);
    const bool rowAny = row.Any(below);
    any = any || rowAny;
    m_pLastSegment = row.MakeTrunk(below, FirstCellInRow(r), DptBottom().x);
    below = rowAny ? m_pLastSegment : nullptr;
  }
  return any;
}

}  // namespace nsLayout
