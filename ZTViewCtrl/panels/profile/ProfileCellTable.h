#pragma once
// The table of a composite profile: columns of cells, all of one number of rows, with a gap kept
// on each side of every cell. Each cell may hold a control, which it owns; a cell may span
// columns to its right. Requests outside the table answer no control and a span of 1.
#include <functional>
#include <memory>
#include <vector>

#include "ZTViewCtrl/ProfileControl.h"
#include "platform/gdi/GdiTypes.h"

class CProfileCellTable {
public:
  struct CCell {
    int height = 0, width = 0, span = 1;
    bool keepWidth = false, keepHeight = false;
    std::unique_ptr<ICellControl> control;
  };

  // Cells beyond the new size go with their controls; new cells are empty.
  void Resize(int columns, int rows);
  int GetColumnCount() const { return int(m_columns.size()); }
  int GetRowCount() const { return m_columns.empty() ? 0 : int(m_columns.front().size()); }
  CCell* GetCell(int row, int col);
  const CCell* GetCell(int row, int col) const;
  ICellControl* GetControl(int row, int col);
  // The control that was there is deleted.
  void SetControl(int row, int col, std::unique_ptr<ICellControl> control);
  int GetSpan(int row, int col);
  void SetSpan(int row, int col, int span);

  // The widest cell of the column; the tallest of the row.
  int ColumnWidth(int col) const;
  int RowHeight(int row) const;
  // Every cell of the column becomes that wide.
  void SetColumnWidth(int col, int width);
  int TableWidth() const;
  int TableHeight() const;
  // Where the cell's control goes, its span included.
  CRect CellRect(int row, int col) const;
  // The sizes the controls want, unless a cell keeps its own.
  void UpdateSizes();
  // The cells with a control, row by row, each row's cells from the left by their spans.
  void ForEachControl(const std::function<void(int row, int col, ICellControl& control)>& visit);

  int m_spacing = 0;

private:
  // m_columns[col][row]
  std::vector<std::vector<CCell>> m_columns;
};
