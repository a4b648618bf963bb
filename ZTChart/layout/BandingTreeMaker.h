#pragma once

#include "layout/BandingMaker.h"

namespace nsLayout {

class CTrunkColumns;

// Banding around a trunk that drops from the box through all rows; every row hangs from a bus of
// its own just above it.
class CBandingTreeMaker : public CBandingMaker {
public:
  CBandingTreeMaker(IContour* box, int style);

  int ColumnsUsed() override;
  int RowGap() override { return m_pSpace->m_nBusToChildren + m_pSpace->m_nRowGap; }
  void RowPlaced(int rowTop) override { m_aRowTops.push_back(rowTop); }
  void ArrangeColumns() override;

protected:
  bool ConnectCells() override;
  void ForgetColumns() override { m_aRowTops.clear(); }

private:
  int RowBus(int row) const { return m_ptOut.y - m_pSpace->m_nBusToChildren + m_aRowTops[static_cast<size_t>(row)]; }
  void PlaceColumn(CTrunkColumns& columns, int col, bool right);

  int m_nColumnLimit;
  std::vector<int> m_aRowTops;
};

}  // namespace nsLayout
