#include "platform/ui/grid/GridCells.h"

#include <algorithm>
#include <cstddef>

size_t CGridCells::Row::Lower(ROWCOL col) const {
  // Most rows hold every column from their first on: the cell is then at its own place.
  if (!cols.empty() && col >= cols.front()) {
    const size_t direct = col - cols.front();
    if (direct < cols.size() && cols[direct] == col) return direct;
  }
  return size_t(std::lower_bound(cols.begin(), cols.end(), col) - cols.begin());
}

void CGridCells::Row::EraseFrom(size_t first, size_t last) {
  cols.erase(cols.begin() + ptrdiff_t(first), cols.begin() + ptrdiff_t(last));
  styles.erase(styles.begin() + ptrdiff_t(first), styles.begin() + ptrdiff_t(last));
}

const CGXStyle* CGridCells::Find(ROWCOL row, ROWCOL col) const {
  if (row >= m_rows.size()) return nullptr;
  const Row& cells = m_rows[row];
  const size_t found = cells.Lower(col);
  return found < cells.cols.size() && cells.cols[found] == col ? &cells.styles[found] : nullptr;
}

CGXStyle& CGridCells::At(ROWCOL row, ROWCOL col) {
  if (row >= m_rows.size()) m_rows.resize(size_t(row) + 1);
  Row& cells = m_rows[row];
  // Most cells come in column order: they go at the end.
  if (cells.cols.empty() || cells.cols.back() < col) {
    // A new row mostly holds as many cells as the one above it: room for them is made at once.
    if (cells.cols.empty() && row > 0) {
      cells.cols.reserve(m_rows[row - 1].cols.size());
      cells.styles.reserve(m_rows[row - 1].cols.size());
    }
    cells.cols.push_back(col);
    return cells.styles.emplace_back();
  }
  const size_t at = cells.Lower(col);
  if (cells.cols[at] == col) return cells.styles[at];
  cells.cols.insert(cells.cols.begin() + ptrdiff_t(at), col);
  return *cells.styles.emplace(cells.styles.begin() + ptrdiff_t(at));
}

void CGridCells::Erase(ROWCOL row, ROWCOL col) {
  if (row >= m_rows.size()) return;
  Row& cells = m_rows[row];
  const size_t found = cells.Lower(col);
  if (found < cells.cols.size() && cells.cols[found] == col) cells.EraseFrom(found, found + 1);
}

void CGridCells::Trim(ROWCOL rows, ROWCOL cols) {
  if (m_rows.size() > size_t(rows) + 1) m_rows.resize(size_t(rows) + 1);
  for (Row& cells : m_rows) cells.EraseFrom(cells.Lower(cols + 1), cells.cols.size());
}

void CGridCells::InsertRows(ROWCOL at, ROWCOL count) {
  if (at < m_rows.size()) m_rows.insert(m_rows.begin() + at, count, Row());
}

void CGridCells::RemoveRows(ROWCOL from, ROWCOL to) {
  if (from >= m_rows.size()) return;
  m_rows.erase(m_rows.begin() + from, m_rows.begin() + std::min<size_t>(size_t(to) + 1, m_rows.size()));
}

void CGridCells::InsertCols(ROWCOL at, ROWCOL count) {
  for (Row& cells : m_rows)
    for (auto col = cells.cols.begin() + ptrdiff_t(cells.Lower(at)); col != cells.cols.end(); ++col) *col += count;
}

void CGridCells::RemoveCols(ROWCOL from, ROWCOL to) {
  const ROWCOL count = to - from + 1;
  for (Row& cells : m_rows) {
    const size_t first = cells.Lower(from);
    cells.EraseFrom(first, cells.Lower(to + 1));
    for (auto col = cells.cols.begin() + ptrdiff_t(first); col != cells.cols.end(); ++col) *col -= count;
  }
}
