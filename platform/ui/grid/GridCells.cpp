#include "platform/ui/grid/GridCells.h"

#include <algorithm>
#include <cstddef>

size_t CGridCells::lower(const Row& row, ROWCOL col) {
  size_t first = 0, end = row.size();
  while (first < end) {
    const size_t middle = first + (end - first) / 2;
    if (row[middle].first < col) first = middle + 1;
    else end = middle;
  }
  return first;
}

const CGXStyle* CGridCells::Find(ROWCOL row, ROWCOL col) const {
  if (row >= m_rows.size()) return nullptr;
  const Row& cells = m_rows[row];
  const size_t found = lower(cells, col);
  return found < cells.size() && cells[found].first == col ? &cells[found].second : nullptr;
}

CGXStyle& CGridCells::At(ROWCOL row, ROWCOL col) {
  if (row >= m_rows.size()) m_rows.resize(size_t(row) + 1);
  Row& cells = m_rows[row];
  // Most cells come in column order: they go at the end.
  if (cells.empty() || cells.back().first < col) return cells.emplace_back(col, CGXStyle()).second;
  const auto at = cells.begin() + ptrdiff_t(lower(cells, col));
  if (at->first == col) return at->second;
  return cells.emplace(at, col, CGXStyle())->second;
}

void CGridCells::Erase(ROWCOL row, ROWCOL col) {
  if (row >= m_rows.size()) return;
  Row& cells = m_rows[row];
  const size_t found = lower(cells, col);
  if (found < cells.size() && cells[found].first == col) cells.erase(cells.begin() + ptrdiff_t(found));
}

void CGridCells::Trim(ROWCOL rows, ROWCOL cols) {
  if (m_rows.size() > size_t(rows) + 1) m_rows.resize(size_t(rows) + 1);
  for (Row& cells : m_rows) cells.erase(cells.begin() + ptrdiff_t(lower(cells, cols + 1)), cells.end());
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
    for (auto cell = cells.begin() + ptrdiff_t(lower(cells, at)); cell != cells.end(); ++cell) cell->first += count;
}

void CGridCells::RemoveCols(ROWCOL from, ROWCOL to) {
  const ROWCOL count = to - from + 1;
  for (Row& cells : m_rows) {
    const auto first = cells.begin() + ptrdiff_t(lower(cells, from));
    const auto last = cells.begin() + ptrdiff_t(lower(cells, to + 1));
    for (auto cell = cells.erase(first, last); cell != cells.end(); ++cell) cell->first -= count;
  }
}
