#include "layout/MultiColumnMaker.h"

#include <algorithm>

#include "ZTChart/layout/BranchStyle.h"
#include "layout/ColumnGrid.h"

namespace nsLayout {

void CMultiColumnMaker::ArrangeChildren() {
  ArrangeRows();
  ArrangeColumns();
}

int CMultiColumnMaker::LastRowShift() {
  if (BranchFamily(m_nStyle) != ebsAdvanced)
    return 0;
  const int u = ColumnsUsed();
  if (u <= 0)
    return 0;
  const int e = ((u - ChildCount()) % u + u) % u;
  if (m_nStyle & kShortRowCentred)
    return Half(e);
  if (m_nStyle & kShortRowRight)
    return e;
  return 0;
}

void CMultiColumnMaker::ArrangeRows() {
  const int n = ChildCount();
  const int u = std::max(ColumnsUsed(), 1);
  int y = m_pSpace->m_nBoxToBus + m_pSpace->m_nBusToChildren + m_pSpace->m_nBusDrop;
  for (int s = 0; s < n; s += u) {
    if (s > 0)
      y += Child(s)->m_pSpace->m_nSpace6;
    RowPlaced(y);
    const std::vector<CLayoutMaker*> row(m_aChildren.begin() + s, m_aChildren.begin() + std::min(s + u, n));
    y += PlaceGridRow(row, m_ptOut.y + y, m_pContext->m_nAlignment) + RowGap();
  }
}

}  // namespace nsLayout
