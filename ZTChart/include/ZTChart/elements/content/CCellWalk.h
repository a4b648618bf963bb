#pragma once
// The items of a box-content layout in the order its content is built from them: the cells of
// the four rows beside the grid (above left, above right, below left, below right), then the
// grid row by row; empty cells are passed over.
#include "ZTChart/ZTChartApi.h"
#include "vlx/ILSBoxLayout.h"

class ZTCHART_API CCellWalk {
public:
  static constexpr LONG kEnded = -5;

  explicit CCellWalk(nsLayoutBox::IForm* grid);
  // The next item, null once the walk has ended.
  vlxl6::ILSItem* Next();
  // The cell of the item Next handed out last.
  vlxl6::ILSCell* GetItemCell() const { return m_pItemCell; }
  LONG GetRow() const { return m_iRow; }

private:
  LONG cellCount(LONG row) const;
  nsLayoutBox::ICell* cell() const;
  bool isEmpty() const;
  void advance();

  nsLayoutBox::IForm* m_pGrid;
  LONG m_iColumn = 0;
  LONG m_iRow = kEnded;  // -4 to -1 the rows beside the grid, 0 upward the grid's
  LONG m_iItem = 0;
  vlxl6::ILSCell* m_pItemCell = nullptr;
};
