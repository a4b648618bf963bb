#include "panels/profile/ProfileCellTable.h"

#include <algorithm>

void CProfileCellTable::Resize(int columns, int rows) {
  columns = std::max(0, columns);
  rows = std::max(0, rows);
  m_columns.resize(size_t(columns));
  for (auto& column : m_columns) column.resize(size_t(rows));
}

const CProfileCellTable::CCell* CProfileCellTable::GetCell(int row, int col) const {
  if (col < 0 || col >= GetColumnCount() || row < 0 || row >= GetRowCount()) return nullptr;
  return &m_columns[size_t(col)][size_t(row)];
}

CProfileCellTable::CCell* CProfileCellTable::GetCell(int row, int col) {
  return const_cast<CCell*>(static_cast<const CProfileCellTable*>(this)->GetCell(row, col));
}

ICellControl* CProfileCellTable::GetControl(int row, int col) {
  CCell* cell = GetCell(row, col);
  return cell ? cell->control.get() : nullptr;
}

void CProfileCellTable::SetControl(int row, int col, std::unique_ptr<ICellControl> control) {
  if (CCell* cell = GetCell(row, col)) cell->control = std::move(control);
}

int CProfileCellTable::GetSpan(int row, int col) {
  CCell* cell = GetCell(row, col);
  return cell ? cell->span : 1;
}

void CProfileCellTable::SetSpan(int row, int col, int span) {
  if (CCell* cell = GetCell(row, col)) cell->span = std::max(1, span);
}

int CProfileCellTable::ColumnWidth(int col) const {
  if (col < 0 || col >= GetColumnCount()) return 0;
  int width = 0;
  for (const CCell& cell : m_columns[size_t(col)]) width = std::max(width, cell.width);
  return width;
}

int CProfileCellTable::RowHeight(int row) const {
  int height = 0;
  for (const auto& column : m_columns)
    if (row >= 0 && size_t(row) < column.size()) height = std::max(height, column[size_t(row)].height);
  return height;
}

void CProfileCellTable::SetColumnWidth(int col, int width) {
  if (col < 0 || col >= GetColumnCount()) return;
  for (CCell& cell : m_columns[size_t(col)]) cell.width = width;
}

int CProfileCellTable::TableWidth() const {
  int width = 0;
  for (int col = 0; col < GetColumnCount(); ++col) width += ColumnWidth(col) + 2 * m_spacing;
  return width;
}

int CProfileCellTable::TableHeight() const {
  int height = 0;
  for (int row = 0; row < GetRowCount(); ++row) height += RowHeight(row) + 2 * m_spacing;
  return height;
}

CRect CProfileCellTable::CellRect(int row, int col) const {
  int left = m_spacing * (2 * col + 1), top = m_spacing * (2 * row + 1);
  for (int c = 0; c < col; ++c) left += ColumnWidth(c);
  for (int r = 0; r < row; ++r) top += RowHeight(r);
  const CCell* cell = GetCell(row, col);
  const int span = cell ? cell->span : 1;
  int width = m_spacing * 2 * (span - 1);
  for (int c = col; c < col + span; ++c) width += ColumnWidth(c);
  return CRect(left, top, left + width, top + RowHeight(row));
}

void CProfileCellTable::UpdateSizes() {
  for (auto& column : m_columns)
    for (CCell& cell : column) {
      if (!cell.control) continue;
      if (!cell.keepHeight) cell.height = cell.control->GetHeight();
      if (!cell.keepWidth) cell.width = cell.control->GetWidth();
    }
}

void CProfileCellTable::ForEachControl(const std::function<void(int row, int col, ICellControl& control)>& visit) {
  for (int row = 0; row < GetRowCount(); ++row)
    for (int col = 0; col < GetColumnCount(); col += GetSpan(row, col))
      if (ICellControl* control = GetControl(row, col)) visit(row, col, *control);
}
