#pragma once

#include "layout/MultiColumnMaker.h"

namespace nsLayout {

class CTrunkColumns;

// "Two Column Tree", "Four Column Tree": the columns stand left and right of one central spine;
// every row hangs from a bus of its own.
class CMultiColumnTreeMaker : public CMultiColumnMaker {
public:
  CMultiColumnTreeMaker(IContour* box, int style);
  bool HoldsHeap() override { return true; }

  int ColumnsUsed() override;
  int RowGap() override { return m_pSpace->m_nBusToChildren + m_pSpace->m_nRowGap; }
  void RowPlaced(int y) override { m_aRowY.push_back(y); }
  void ArrangeColumns() override;
  void ConnectChildren() override;

private:
  void PlaceColumn(CTrunkColumns& columns, int column, bool right);
  bool ConnectRow(int row);
  int RowBus(int row) const { return m_ptOut.y - m_pSpace->m_nBusToChildren + m_aRowY[static_cast<size_t>(row)]; }

  std::vector<int> m_aRowY;
};

}  // namespace nsLayout
