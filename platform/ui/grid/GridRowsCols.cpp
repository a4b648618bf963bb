#include "platform/ui/grid/GridCore.h"

namespace {
constexpr int kInsertedColWidth = 64, kInsertedRowHeight = 20;
}  // namespace

BOOL CGXGridCore::InsertRows(ROWCOL at, ROWCOL count) {
  if (at == 0 || at > m_rows + 1) return FALSE;
  if (count == 0) return TRUE;
  m_cells.InsertRows(at, count);
  m_rowHeights.insert(m_rowHeights.begin() + at, count, kInsertedRowHeight);
  m_hiddenRows.insert(m_hiddenRows.begin() + at, count, false);
  m_rows += count;
  Redraw();
  return TRUE;
}

BOOL CGXGridCore::InsertCols(ROWCOL at, ROWCOL count) {
  if (at == 0 || at > m_cols + 1) return FALSE;
  if (count == 0) return TRUE;
  m_cells.InsertCols(at, count);
  m_colWidths.insert(m_colWidths.begin() + at, count, kInsertedColWidth);
  m_hiddenCols.insert(m_hiddenCols.begin() + at, count, false);
  m_cols += count;
  Redraw();
  return TRUE;
}

BOOL CGXGridCore::RemoveRows(ROWCOL from, ROWCOL to) {
  if (from == 0 || from > to || to > m_rows) return FALSE;
  const ROWCOL count = to - from + 1;
  m_cells.RemoveRows(from, to);
  m_rowHeights.erase(m_rowHeights.begin() + from, m_rowHeights.begin() + to + 1);
  m_hiddenRows.erase(m_hiddenRows.begin() + from, m_hiddenRows.begin() + to + 1);
  m_rows -= count;
  dropOutside();
  return TRUE;
}

BOOL CGXGridCore::RemoveCols(ROWCOL from, ROWCOL to) {
  if (from == 0 || from > to || to > m_cols) return FALSE;
  const ROWCOL count = to - from + 1;
  m_cells.RemoveCols(from, to);
  m_colWidths.erase(m_colWidths.begin() + from, m_colWidths.begin() + to + 1);
  m_hiddenCols.erase(m_hiddenCols.begin() + from, m_hiddenCols.begin() + to + 1);
  m_cols -= count;
  dropOutside();
  return TRUE;
}
