#include "platform/ui/grid/GridCells.h"

#include <algorithm>

CGridCells::Row::const_iterator CGridCells::lower(const Row& row, ROWCOL col) {
  return std::ranges::lower_bound(row, col, {}, &std::pair<ROWCOL, CGXStyle>::first);
}

const CGXStyle* CGridCells::Find(ROWCOL row, ROWCOL col) const {
  if (row >= m_rows.size()) return nullptr;
  const Row& cells = m_rows[row];
  const auto found = lower(cells, col);
  return found != cells.end() && found->first == col ? &found->second : nullptr;
}

CGXStyle& CGridCells::At(ROWCOL row, ROWCOL col) {
  if (row >= m_rows.size()) m_rows.resize(size_t(row) + 1);
  Row& cells = m_rows[row];
  // Most cells come in column order: they go at the end.
  if (cells.empty() || cells.back().first < col) return cells.emplace_back(col, CGXStyle()).second;
  const auto at = cells.begin() + (lower(cells, col) - cells.cbegin());
  if (at->first == col) return at->second;
  return cells.emplace(at, col, CGXStyle())->second;
}

void CGridCells::Erase(ROWCOL row, ROWCOL col) {
  if (row >= m_rows.size()) return;
  Row& cells = m_rows[row];
  const auto found = lower(cells, col);
  if (found != cells.end() && found->first == col) cells.erase(found);
}

void CGridCells::Trim(ROWCOL rows, ROWCOL cols) {
  if (m_rows.size() > size_t(rows) + 1) m_rows.resize(size_t(rows) + 1);
  for (Row& cells : m_rows) cells.erase(cells.begin() + (lower(cells, cols + 1) - cells.cbegin()), cells.end());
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
    for (auto cell = cells.begin() + (lower(cells, at) - cells.cbegin()); cell != cells.end(); ++cell) cell->first += count;
}

void CGridCells::RemoveCols(ROWCOL from, ROWCOL to) {
  const ROWCOL count = to - from + 1;
  for (Row& cells : m_rows) {
    const auto first = cells.begin() + (lower(cells, from) - cells.cbegin());
    const auto last = cells.begin() + (lower(cells, to + 1) - cells.cbegin());
    for (auto cell = cells.erase(first, last); cell != cells.end(); ++cell) cell->first -= count;
  }
}
