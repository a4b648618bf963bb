#include "panels/reports/ReportRows.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <utility>

#include "ZTChart/elements/content/CComparer.h"
#include "panels/reports/PositionPredInt.h"

namespace ReportControl {

void CReportRows::Assign(std::vector<XPtr<vlx::XObj>> rows) {
  m_rows = std::move(rows);
  m_places.resize(m_rows.size());
  std::iota(m_places.begin(), m_places.end(), size_t(0));
  m_columns.clear();
}

void CReportRows::Clear() { Assign({}); }

CReportRows::CColumn* CReportRows::find(LONG fieldId) {
  for (CColumn& column : m_columns)
    if (column.fieldId == fieldId) return &column;
  return nullptr;
}

CReportRows::CColumn& CReportRows::column(LONG fieldId, unsigned what) {
  if (CColumn* found = find(fieldId); found && isRead(*found, what)) return *found;
  Read({{fieldId, what}});
  return *find(fieldId);
}

void CReportRows::Read(const std::vector<CFieldRead>& fields) {
  std::vector<LONG> stale;  // the fields whose columns are read again
  for (const CFieldRead& field : fields) {
    CColumn* column = find(field.fieldId);
    if (!column) column = &m_columns.emplace_back(CColumn{field.fieldId, 0, {}, {}});
    const bool current = isRead(*column, field.what);
    column->read |= field.what;
    if (!current && std::ranges::find(stale, field.fieldId) == stale.end()) stale.push_back(field.fieldId);
  }
  std::vector<CColumn*> reading;
  for (LONG id : stale) {
    CColumn* column = find(id);
    column->cells.clear();
    column->cells.resize(m_rows.size());
    column->amountTexts.clear();
    reading.push_back(column);
  }
  for (size_t row = 0; row < m_rows.size() && !reading.empty(); ++row) {
    const CRowFields fields(m_rows[row].get());
    for (CColumn* column : reading) readCell(*column, column->cells[m_places[row]], fields);
  }
}

void CReportRows::readCell(CColumn& column, CCell& cell, const CRowFields& fields) {
  const unsigned what = column.read;
  cell.fieldVal = fields.Get(column.fieldId).get();
  XChFieldVal* fieldVal = cell.fieldVal;
  if (!fieldVal || what == kFieldVal) return;
  // A text shown as it is stands in the value itself: it is copied once, into the cell.
  std::u16string_view shown;
  const bool borrowed = (what & kText) && GetFieldValShownText(fieldVal, true, shown);
  if (borrowed) cell.text = CString(shown);
  const bool read = ((what & kValue) || !borrowed) && ReadFieldValValue(fieldVal, cell.value);
  if (borrowed || !read || !(what & kText)) return;
  const bool money = cell.value.Tag() == XVariant::kMoney;
  if (money)
    if (const auto known = column.amountTexts.find(cell.value.GetMoney()); known != column.amountTexts.end()) {
      cell.text = known->second;
      return;
    }
  const LONGLONG amount = money ? cell.value.GetMoney() : 0;
  XVariant formatted = (what & kValue) ? cell.value : std::move(cell.value);
  if (FormatReadFieldVal(fieldVal, formatted, true)) cell.text = CString(formatted.GetText());
  if (money) column.amountTexts.emplace(amount, cell.text);
}

void CReportRows::Reorder(const std::vector<size_t>& order) {
  std::vector<XPtr<vlx::XObj>> rows;
  std::vector<size_t> places;
  rows.reserve(order.size());
  places.reserve(order.size());
  for (size_t index : order) {
    rows.push_back(std::move(m_rows[index]));
    places.push_back(m_places[index]);
  }
  m_rows = std::move(rows);
  m_places = std::move(places);
}

}  // namespace ReportControl
