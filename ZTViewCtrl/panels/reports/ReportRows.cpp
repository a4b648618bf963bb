#include "panels/reports/ReportRows.h"

#include <string_view>
#include <utility>

#include "ZTChart/elements/content/CComparer.h"
#include "panels/reports/PositionPredInt.h"

namespace ReportControl {

void CReportRows::Assign(std::vector<XPtr<vlx::XObj>> rows) {
  m_rows = std::move(rows);
  m_columns.clear();
}

void CReportRows::Clear() { Assign({}); }

CReportRows::CColumn& CReportRows::column(LONG fieldId, unsigned what) {
  CColumn* found = nullptr;
  for (CColumn& column : m_columns)
    if (column.fieldId == fieldId) found = &column;
  if (found && (found->read & what) == what) return *found;
  if (!found) found = &m_columns.emplace_back(CColumn{fieldId, 0, {}});
  found->read |= what;
  found->cells.assign(m_rows.size(), CCell());
  std::map<LONGLONG, CString> amounts;
  for (size_t row = 0; row < m_rows.size(); ++row)
    readCell(found->cells[row], m_rows[row].get(), fieldId, found->read, amounts);
  return *found;
}

void CReportRows::readCell(CCell& cell, vlx::XObj* row, LONG fieldId, unsigned what, std::map<LONGLONG, CString>& amounts) {
  cell.fieldVal = RowFieldVal(row, fieldId);
  XChFieldVal* fieldVal = cell.fieldVal.get();
  if (!fieldVal || what == kFieldVal) return;
  // A text shown as it is stands in the value itself: it is copied once, into the cell.
  std::u16string_view shown;
  const bool borrowed = (what & kText) && GetFieldValShownText(fieldVal, true, shown);
  if (borrowed) cell.text = CString(shown);
  const bool read = ((what & kValue) || !borrowed) && ReadFieldValValue(fieldVal, cell.value);
  if (borrowed || !read || !(what & kText)) return;
  const bool money = cell.value.Tag() == XVariant::kMoney;
  if (money)
    if (const auto known = amounts.find(cell.value.GetMoney()); known != amounts.end()) {
      cell.text = known->second;
      return;
    }
  const LONGLONG amount = money ? cell.value.GetMoney() : 0;
  XVariant formatted = (what & kValue) ? cell.value : std::move(cell.value);
  if (FormatReadFieldVal(fieldVal, formatted, true)) cell.text = CString(formatted.GetText());
  if (money) amounts.emplace(amount, cell.text);
}

void CReportRows::Reorder(const std::vector<size_t>& order) {
  std::vector<XPtr<vlx::XObj>> rows;
  rows.reserve(order.size());
  for (size_t index : order) rows.push_back(std::move(m_rows[index]));
  m_rows = std::move(rows);
  for (CColumn& column : m_columns) {
    std::vector<CCell> cells;
    cells.reserve(order.size());
    for (size_t index : order) cells.push_back(std::move(column.cells[index]));
    column.cells = std::move(cells);
  }
}

}  // namespace ReportControl
