#pragma once

#include <vector>

#include "layout/LayoutMaker.h"

namespace nsLayout {

// The subordinates in a grid of columns below the box, row by row; every row starts below the
// deepest subtree of the row above.
class CMultiColumnMaker : public CLayoutMaker {
public:
  CMultiColumnMaker(IContour* box, int style, int columns) : CLayoutMaker(box, style), m_nColumns(columns) {}

  int ColumnCount() override { return ColumnsUsed(); }
  void ArrangeChildren() override;
  virtual int ColumnsUsed() = 0;
  virtual int RowGap() = 0;
  virtual void RowPlaced(int) {}
  virtual void ArrangeColumns() = 0;

  int LastRowShift();
  void ArrangeRows();

protected:
  int m_nColumns;
};

}  // namespace nsLayout
