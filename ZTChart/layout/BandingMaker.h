#pragma once

#include <vector>

#include "ZTChart/layout/BranchStyle.h"
#include "layout/LayoutMaker.h"

namespace nsLayout {

// The subordinates in horizontal bands: those with one row number share a band row, at most the
// configured number of columns to a row.
class CBandingMaker : public CLayoutMaker {
public:
  CBandingMaker(IContour* box, int style) : CLayoutMaker(box, style) {}
  bool HoldsHeap() override { return true; }

  void Init() override;
  void ArrangeChildren() override;
  void ConnectChildren() override;
  void LevelItems(bool reverse, std::vector<LevelItem>& items) override;
  int DemoteGap(CLayoutMaker* group, CLayoutMaker* owner, bool right) override;
  int ColumnCount() override { return 0; }
  virtual int ColumnsUsed() = 0;
  virtual int RowGap() = 0;
  virtual void RowPlaced(int) {}
  virtual void ArrangeColumns() = 0;

  void GetGridSize(int& rows, int& columns) const;
  CLayoutMaker* CellAt(int row, int column) const;
  CLayoutMaker* FirstCellInRow(int row) const;
  CLayoutMaker* FirstCellInColumn(int column) const;
  void ResetGrid();
  int BuildGrid();
  void PlaceRows();

protected:
  // The connector segments of the leaf; answers whether any chain was made.
  virtual bool ConnectCells() = 0;
  virtual void ForgetColumns() = 0;
  int Alignment() const { return m_nStyle & (kShortRowCentred | kShortRowRight); }
  int Rows() const;
  // The cells of a row that are placed: its first cell and those directly after it.
  std::vector<CLayoutMaker*> RowRun(int row) const;

  std::vector<CLayoutMaker*> m_aCells;
  int m_nColumnCount = 0;
};

}  // namespace nsLayout
