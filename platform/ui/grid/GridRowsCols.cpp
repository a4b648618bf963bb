#include <map>
#include <utility>
#include <vector>

#include "platform/ui/grid/GridCore.h"

namespace {

constexpr int kInsertedColWidth = 64, kInsertedRowHeight = 20;

// The cells keyed anew: `shift` maps one coordinate (the row or the column) to its new place, or
// to 0 for a cell that goes.
template <class Shift>
void moveCells(std::map<std::pair<ROWCOL, ROWCOL>, CGXStyle>& cells, bool rows, Shift shift) {
  std::map<std::pair<ROWCOL, ROWCOL>, CGXStyle> moved;
  for (auto& [at, style] : cells) {
    const ROWCOL to = shift(rows ? at.first : at.second);
    if (to == 0) continue;
    moved.emplace(rows ? std::make_pair(to, at.second) : std::make_pair(at.first, to), std::move(style));
  }
  cells = std::move(moved);
}

}  // namespace

BOOL CGXGridCore::InsertRows(ROWCOL at, ROWCOL count) {
  if (at == 0 || at > m_rows + 1) return FALSE;
  if (count == 0) return TRUE;
  // Rows appended move no cell.
  if (at <= m_rows) moveCells(m_cells, true, [&](ROWCOL row) { return row >= at ? row + count : row; });
  m_rowHeights.insert(m_rowHeights.begin() + at, count, kInsertedRowHeight);
  m_hiddenRows.insert(m_hiddenRows.begin() + at, count, false);
  m_rows += count;
  Redraw();
  return TRUE;
}

BOOL CGXGridCore::InsertCols(ROWCOL at, ROWCOL count) {
  if (at == 0 || at > m_cols + 1) return FALSE;
  if (count == 0) return TRUE;
  if (at <= m_cols) moveCells(m_cells, false, [&](ROWCOL col) { return col >= at ? col + count : col; });
  m_colWidths.insert(m_colWidths.begin() + at, count, kInsertedColWidth);
  m_hiddenCols.insert(m_hiddenCols.begin() + at, count, false);
  m_cols += count;
  Redraw();
  return TRUE;
}

BOOL CGXGridCore::RemoveRows(ROWCOL from, ROWCOL to) {
  if (from == 0 || from > to || to > m_rows) return FALSE;
  const ROWCOL count = to - from + 1;
  moveCells(m_cells, true, [&](ROWCOL row) { return row < from ? row : row > to ? row - count : 0; });
  m_rowHeights.erase(m_rowHeights.begin() + from, m_rowHeights.begin() + to + 1);
  m_hiddenRows.erase(m_hiddenRows.begin() + from, m_hiddenRows.begin() + to + 1);
  m_rows -= count;
  dropOutside();
  return TRUE;
}

BOOL CGXGridCore::RemoveCols(ROWCOL from, ROWCOL to) {
  if (from == 0 || from > to || to > m_cols) return FALSE;
  const ROWCOL count = to - from + 1;
  moveCells(m_cells, false, [&](ROWCOL col) { return col < from ? col : col > to ? col - count : 0; });
  m_colWidths.erase(m_colWidths.begin() + from, m_colWidths.begin() + to + 1);
  m_hiddenCols.erase(m_hiddenCols.begin() + from, m_hiddenCols.begin() + to + 1);
  m_cols -= count;
  dropOutside();
  return TRUE;
}
