#include "files/earliest/CLayoutCode.h"

#include <algorithm>

#include "VLZtxx/records/CLSBoxLayoutStyle.h"
#include "VLZtxx/records/CLSItemStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "vlx/XChFieldDef.h"

namespace ZTX {
namespace {

constexpr int kReach = 30;  // field numbers the code can name; also the cell mark of a grid row
constexpr int kNone = -1;

enum : BYTE { kField = 1, kColumnLine = 2, kRowLine = 3, kEndAbove = 4, kEndGrid = 5, kEndRow = 6, kEnd = 0 };

}  // namespace

std::vector<BYTE> CLayoutCode::Of(vlxls::ILSBoxLayout& layout, const CNumbering& numbering) {
  CLayoutCode code(layout, numbering);
  code.outsideLines(-2);
  code.m_code.push_back(kEndAbove);
  code.grid();
  code.m_code.push_back(kEndGrid);
  code.outsideLines(-1);
  code.m_code.push_back(kEnd);
  return code.m_code;
}

bool CLayoutCode::FieldFlag(vlxls::ILSBoxLayout* layout, LONG fieldId) {
  CLSBoxLayoutStyle grid(CLSBoxLayoutStyle::M_ROW_COUNT | CLSBoxLayoutStyle::M_COLUMN_COUNT);
  if (!layout || fieldId < 0 || !layout->GetStyle(grid)) return false;
  std::vector<std::pair<int, int>> cells;
  for (int r = grid.rowCount - 1; r >= 0; --r)
    for (int c = grid.columnCount - 1; c >= 0; --c) cells.emplace_back(r, c);
  cells.insert(cells.end(), {{-1, 1}, {-1, 0}});
  for (const auto& [row, column] : cells) {
    XPtr<vlxls::ILSCell> cell;
    if (!layout->GetCell(row, column, &cell) || !cell || cell->IsEmpty()) continue;
    for (int r = cell->GetRowCount() - 1; r >= 0; --r) {
      XPtr<vlxls::ILSRow> part;
      auto* items = cell->GetRow(r, &part) ? dynamic_cast<vlxls::ILSItemsRow*>(part.get()) : nullptr;
      for (int i = items && !items->IsEmpty() ? items->GetItemCount() - 1 : -1; i >= 0; --i) {
        XPtr<vlxls::ILSItem> item;
        XPtr<XChFieldDef> def;
        auto* field = items->GetItem(i, &item) ? dynamic_cast<vlxls::ILSField*>(item.get()) : nullptr;
        if (!field || field->GetFieldDef(&def) != fieldId) continue;
        CLSItemStyle style(CLSItemStyle::M_FLAG14);
        return field->GetItemStyle(style) && (style.members & CLSItemStyle::M_FLAG14) && (style.itemFlags & 0x4000);
      }
    }
  }
  return false;
}

std::vector<std::vector<int>> CLayoutCode::rowsOf(int row, int column) const {
  std::vector<std::vector<int>> rows;
  XPtr<vlxls::ILSCell> cell;
  if (!m_layout.GetCell(row, column, &cell) || !cell || cell->IsEmpty()) return rows;
  for (int r = 0; r < cell->GetRowCount(); ++r) {
    XPtr<vlxls::ILSRow> part;
    auto* items = cell->GetRow(r, &part) ? dynamic_cast<vlxls::ILSItemsRow*>(part.get()) : nullptr;
    if (!items) continue;
    std::vector<int>& numbers = rows.emplace_back();
    for (int i = 0; !items->IsEmpty() && i < items->GetItemCount(); ++i) {
      XPtr<vlxls::ILSItem> item;
      auto* field = items->GetItem(i, &item) ? dynamic_cast<vlxls::ILSField*>(item.get()) : nullptr;
      if (!field) continue;
      XPtr<XChFieldDef> def;
      const LONG number = m_numbering(field->GetFieldDef(&def));
      numbers.push_back(number >= 0 && number < kReach ? static_cast<int>(number) : kNone);
    }
  }
  return rows;
}

// The outside cells of a row (above or below the box) side by side: their i-th items rows, and in
// them their j-th fields, give one code row each.
void CLayoutCode::outsideLines(int row) {
  const std::vector<std::vector<int>> left = rowsOf(row, 0), right = rowsOf(row, 1);
  const auto at = [](const std::vector<int>& numbers, size_t j) { return j < numbers.size() ? numbers[j] : kNone; };
  static const std::vector<int> none;
  for (size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
    const std::vector<int>& l = i < left.size() ? left[i] : none;
    const std::vector<int>& r = i < right.size() ? right[i] : none;
    for (size_t j = 0; j < std::max(l.size(), r.size()); ++j) {
      if (at(l, j) == kNone && at(r, j) == kNone) continue;
      m_code.insert(m_code.end(), {kField, static_cast<BYTE>(at(l, j) == kNone ? 0xFF : at(l, j))});
      if (at(r, j) != kNone) m_code.insert(m_code.end(), {kField, static_cast<BYTE>(at(r, j))});
      m_code.push_back(kEndRow);
    }
  }
}

int CLayoutCode::lineFlag(vlxls::ILSLine* line) {
  CLineStyle style(CLineStyle::M_STYLE);
  if (!line || !line->GetLineStyle(style) || style.style == LINE_NONE) return -1;
  return line->IsVisible() ? 0 : 1;
}

// Each grid row as its row number, then per column the cell's field numbers (or -1 for none) and
// the mark 30 with the column; rows without fields are left out.
void CLayoutCode::grid() {
  CLSBoxLayoutStyle style(CLSBoxLayoutStyle::M_ROW_COUNT | CLSBoxLayoutStyle::M_COLUMN_COUNT);
  m_layout.GetStyle(style);
  std::vector<std::vector<int>> rows;
  for (int r = 0; r < style.rowCount; ++r) {
    std::vector<int> list{r};
    bool fields = false;
    for (int c = 0; c < style.columnCount; ++c) {
      const size_t before = list.size();
      for (const std::vector<int>& numbers : rowsOf(r, c))
        for (int number : numbers)
          if (number != kNone) list.push_back(number), fields = true;
      if (list.size() == before) list.push_back(kNone);
      list.insert(list.end(), {kReach, c});
    }
    if (!fields) continue;
    list.resize(list.size() - 2);
    rows.push_back(std::move(list));
  }
  if (rows.empty()) {
    m_code.insert(m_code.end(), {kField, 0xFF, kEndRow});
    return;
  }
  const bool regular = std::all_of(rows.begin(), rows.end(), [&](const auto& row) { return row.size() == rows[0].size(); });
  for (size_t n = 0; n < rows.size(); ++n) {
    std::vector<int>& row = rows[n];
    while (!regular && row.size() > 3 && row.back() == kNone && row[row.size() - 3] == kReach) row.resize(row.size() - 3);
    for (size_t i = 1; i < row.size(); ++i) {
      if (row[i] == kReach) {
        const int column = row[++i];
        XPtr<vlxls::ILSLine> line;
        const int flag = regular && n == 0 && m_layout.GetColumnLine(column, &line) ? lineFlag(line.get()) : -1;
        if (flag >= 0) m_code.insert(m_code.end(), {kColumnLine, static_cast<BYTE>(flag)});
        continue;
      }
      m_code.insert(m_code.end(), {kField, static_cast<BYTE>(row[i] == kNone ? 0xFF : row[i])});
      XPtr<vlxls::ILSLine> line;
      const int flag = i == 1 && n + 1 < rows.size() && m_layout.GetRowLine(row[0], &line) ? lineFlag(line.get()) : -1;
      if (flag >= 0) m_code.insert(m_code.end(), {kRowLine, static_cast<BYTE>(flag)});
    }
    m_code.push_back(kEndRow);
  }
}

}  // namespace ZTX
