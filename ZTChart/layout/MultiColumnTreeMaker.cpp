#include "layout/MultiColumnTreeMaker.h"

#include <algorithm>

#include "ZTChart/layout/BranchStyle.h"
#include "layout/FreeFormMaker.h"
#include "layout/TrunkColumns.h"

namespace nsLayout {

namespace {

int ColumnsOf(int style) {
  if (style == ebsFourColumnTree)
    return 4;
  if (BranchFamily(style) == ebsAdvanced && AdvancedLayout(style) == ealColumnTree)
    return std::max(2 * AdvancedCount(style), 1);
  return 2;
}

}  // namespace

CMultiColumnTreeMaker::CMultiColumnTreeMaker(IContour* box, int style)
    : CMultiColumnMaker(box, style, ColumnsOf(style)) {}

int CMultiColumnTreeMaker::ColumnsUsed() { return std::min(m_nColumns, ChildCount()); }

void CMultiColumnTreeMaker::PlaceColumn(CTrunkColumns& columns, int col, bool right) {
  const int n = ChildCount();
  const int u = ColumnsUsed();
  // The last row, complete or not, hangs below the trunk's end.
  const int lastRow = (n - 1) / u;
  std::vector<CTrunkColumns::CCell> cells;
  for (int r = 0; r < lastRow; ++r) {
    CLayoutMaker* c = Child(r * u + col);
    cells.push_back({c, RowBus(r), c->Left(true), false});
  }
  const int shift = LastRowShift();
  const int last = lastRow * u + col - shift;
  if (col >= shift && last < n) {
    CLayoutMaker* c = Child(last);
    cells.push_back({c, RowBus(lastRow), c->m_rectsOwn.Rect().left, true});
  }
  columns.PlaceColumn(cells, right);
}

void CMultiColumnTreeMaker::ArrangeColumns() {
  const int n = ChildCount();
  if (n == 0 || m_aRowY.empty())
    return;
  const int u = ColumnsUsed();
  const int half = (u + 1) / 2;
  CTrunkColumns columns(*this, RowBus(static_cast<int>(m_aRowY.size()) - 1));
  for (int col = 0; col < half; ++col)
    PlaceColumn(columns, col, false);
  const int v = columns.ClearTrunk();
  for (int i = 0; i < n; ++i)
    if (i % u < half)
      Child(i)->Offset(-v, 0, true);
  for (int col = half; col < u; ++col)
    PlaceColumn(columns, col, true);
  columns.BalanceInnerColumns(Child(half - 1), n > half ? Child(half) : nullptr);
  for (CLayoutRects* r : {&columns.trunk, &columns.left.subtrees, &columns.left.boxes, &columns.right.subtrees,
                          &columns.right.boxes, &columns.lastRow})
    m_rectsSub.Merge(*r, true);
}

bool CMultiColumnTreeMaker::ConnectRow(int row) {
  const int n = ChildCount();
  const int u = ColumnsUsed();
  const int shift = (row + 1) * u >= n ? LastRowShift() : 0;
  ISegment* saved = m_pLastSegment;
  m_pLastSegment = nullptr;
  const int s = row * u;
  const int m = std::min(s + (u + 1) / 2, n);
  std::vector<CLayoutMaker*> left, right;
  for (int cell = s + shift; cell < m; ++cell)
    if (cell - shift < n)
      left.push_back(Child(cell - shift));
  const int rightEnd = std::min((row + 1) * u - 1, n - 1) + shift;
  for (int cell = rightEnd; cell >= std::max(m, s + shift); --cell)
    if (cell - shift < n)
      right.push_back(Child(cell - shift));
  CTrunkRow trunkRow(*this, RowBus(row) / 144.0, row > 0 ? RowBus(row - 1) / 144.0 : DptBottom().y, row == 0);
  trunkRow.ConnectHalf(0, left);
  trunkRow.ConnectHalf(1, right);
  m_pLastSegment = trunkRow.MakeTrunk(saved, Child(s), DptIn().x);
  return trunkRow.Any(saved);
}

void CMultiColumnTreeMaker::ConnectChildren() {
  if (Host())
    if (CFreeFormMaker* host = Host()->AsFreeForm())
      host->SetEntrySides(8, false);
  const int n = ChildCount();
  if (n == 0 || m_aRowY.empty())
    return;
  const int u = ColumnsUsed();
  for (int r = (n - 1) / u; r >= 1; --r)
    if (!ConnectRow(r))
      m_pLastSegment = nullptr;
  ConnectDone(ConnectRow(0));
  m_aRowY.clear();
}

}  // namespace nsLayout
