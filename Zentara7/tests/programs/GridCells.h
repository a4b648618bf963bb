#pragma once
// Where a grid's cell shows on the screen, for the display's pointer.
#include <QPoint>
#include <QWidget>

#include "platform/ui/grid/GridCore.h"

namespace runchecks {

inline QPoint ScreenPointOfCell(CGXGridCore& grid, ROWCOL row, ROWCOL col) {
  const CRect cell = grid.CalcRectFromRowCol(row, col, row, col);
  return grid.GridWnd()->GetSafeHwnd()->mapToGlobal(QPoint(cell.CenterPoint().x, cell.CenterPoint().y));
}

}  // namespace runchecks
