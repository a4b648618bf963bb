#include "publish/CBoxLayoutPairing.h"

#include <algorithm>

#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "vlx/XChFieldDef.h"

namespace {

constexpr LONG kFieldItem = 0;
constexpr LONG kFormulaKind = 5;
constexpr LONG kSideCodes[] = {-4, -3, -2, -1};

bool IsAbove(LONG code) { return code == -4 || code == -3; }

struct Counts {
  LONG above = 0, below = 0, rows = 0, columns = 0;
};

Counts CountsOf(vlxl6::ILSBoxLayout* layout) {
  CL6BoxLayoutStyle style(CL6BoxLayoutStyle::kAllMembers);
  if (!layout->GetStyle(&style)) return {};
  auto field = [&style](LONG bit, int32_t value) { return (style.members & bit) ? std::max<LONG>(value, 0) : 0; };
  return {field(CL6BoxLayoutStyle::M_L6_PARAM1, style.l6Param1), field(CL6BoxLayoutStyle::M_L6_PARAM2, style.l6Param2),
          field(CL6BoxLayoutStyle::M_ROW_COUNT, style.rowCount), field(CL6BoxLayoutStyle::M_COLUMN_COUNT, style.columnCount)};
}

LONG RowsOf(const Counts& counts, LONG code) {
  if (IsAbove(code)) return counts.above;
  return code < 0 ? counts.below : counts.rows;
}

// The field ids of the cell's field items whose definition the project has and that are no
// formulas, in order.
std::vector<LONG> CellFields(vlxl6::ILSBoxLayout* layout, LONG row, LONG code, XProject* project) {
  std::vector<LONG> fields;
  XPtr<vlxl6::ILSCell> cell;
  if (!layout->GetCell(row, code, &cell) || !cell || static_cast<vlxl6::ILSInfo*>(cell.get())->IsEmpty()) return fields;
  XPtr<vlxl6::ILSItem> item;
  for (LONG index = 0; cell->GetItem(index, &item) && item; ++index) {
    XPtr<XChFieldDef> def;
    if (item->GetItemType() != kFieldItem) continue;
    const LONG id = item->GetFieldDef(nullptr);
    if (project->GetFieldDef(id, &def) && def && def->GetKind() != kFormulaKind) fields.push_back(id);
  }
  return fields;
}

// A cell without a field takes its neighbour's: the next one's above the grid, else the one
// before.
std::vector<LONG> FilledColumn(std::vector<LONG> column, bool fromFarEnd) {
  const auto found = std::find_if(column.begin(), column.end(), [](LONG id) { return id != -1; });
  if (found == column.end()) return {};
  if (fromFarEnd) {
    LONG next = *std::find_if(column.rbegin(), column.rend(), [](LONG id) { return id != -1; });
    for (auto it = column.rbegin(); it != column.rend(); ++it) next = *it = *it == -1 ? next : *it;
  } else {
    LONG previous = *found;
    for (LONG& id : column) previous = id = id == -1 ? previous : id;
  }
  return column;
}

}  // namespace

void CBoxLayoutPairing::Collect(vlxl6::ILSBoxLayout* layout, XProject* templateProject) {
  if (!layout || !templateProject) return;
  const Counts counts = CountsOf(layout);
  auto read = [&](LONG code) {
    std::vector<LONG> column;
    for (LONG row = 0; row < RowsOf(counts, code); ++row) {
      const std::vector<LONG> fields = CellFields(layout, row, code, templateProject);
      column.push_back(fields.empty() ? -1 : fields.front());
    }
    return FilledColumn(column, IsAbove(code));
  };
  for (LONG code : kSideCodes) m_columns[code] = read(code);
  std::vector<Column> grid;
  for (LONG code = 0; code < counts.columns; ++code) grid.push_back(read(code));
  const auto firstFilled = std::find_if(grid.begin(), grid.end(), [](const Column& c) { return !c.empty(); });
  if (firstFilled != grid.end()) {
    Column last = *firstFilled;
    for (LONG code = 0; code < counts.columns; ++code) {
      Column& column = grid[static_cast<size_t>(code)];
      if (column.empty()) column = last;
      last = column;
      m_columns[code] = column;
    }
  }
  CL6BoxLayoutStyle widths(CL6BoxLayoutStyle::M_COLUMNS);
  const double* stored = layout->GetStyle(&widths) ? widths.columnWidths.GetArray() : nullptr;
  for (LONG j = 0; j + 1 < counts.columns; ++j) {
    Line line;
    layout->GetColumnSeparator(j, line.separator);
    if (stored && static_cast<DWORD>(j) < widths.columnWidths.GetLength()) line.size = stored[j];
    m_columnLines.push_back(line);
  }
  for (LONG i = 0; i + 1 < counts.rows; ++i) {
    Line line;
    layout->GetRowSeparator(i, line.separator);
    m_rowLines.push_back(line);
  }
}

const std::map<LONG, LONG>& CBoxLayoutPairing::PairsFor(vlxl6::ILSBoxLayout* layout, XProject* target) {
  const LONG id = layout->GetLayoutId();
  auto found = m_pairs.find(id);
  if (found != m_pairs.end()) return found->second;
  std::map<LONG, LONG>& pairs = m_pairs[id];
  const Counts counts = CountsOf(layout);
  const LONG lastGridColumn = m_columns.empty() ? -1 : m_columns.rbegin()->first;
  auto pairColumn = [&](LONG code, const Column& from) {
    if (from.empty()) return;
    const LONG rows = RowsOf(counts, code);
    const LONG last = static_cast<LONG>(from.size()) - 1;
    for (LONG row = 0; row < rows; ++row) {
      const LONG entry = IsAbove(code) ? std::max<LONG>(last - (rows - 1 - row), 0) : std::min(row, last);
      for (LONG field : CellFields(layout, row, code, target)) pairs[field] = from[static_cast<size_t>(entry)];
    }
  };
  for (LONG code : kSideCodes)
    if (auto side = m_columns.find(code); side != m_columns.end()) pairColumn(code, side->second);
  if (lastGridColumn >= 0)
    for (LONG code = 0; code < counts.columns; ++code) pairColumn(code, m_columns[std::min(code, lastGridColumn)]);
  return pairs;
}

XPtr<vlxl6::ILSBoxLayout> CBoxLayoutPairing::AdaptedCopy(vlxl6::ILSBoxLayout* layout) {
  const Counts counts = CountsOf(layout);
  const bool columns = !m_columnLines.empty() && counts.columns >= 2;
  const bool rows = !m_rowLines.empty() && counts.rows >= 2;
  XPtr<vlxl6::ILSBoxLayout> copy;
  if ((!columns && !rows) || !layout->Clone(&copy) || !copy) return {};
  CL6BoxLayoutStyle widths(CL6BoxLayoutStyle::M_COLUMNS);
  copy->GetStyle(&widths);
  std::vector<double> sizes;
  if (const double* stored = widths.columnWidths.GetArray()) sizes.assign(stored, stored + widths.columnWidths.GetLength());
  for (LONG j = 0; j + 1 < counts.columns && !m_columnLines.empty(); ++j) {
    const Line& line = m_columnLines[std::min<size_t>(static_cast<size_t>(j), m_columnLines.size() - 1)];
    copy->SetColumnSeparator(j, line.separator);
    if (line.size >= 0 && static_cast<size_t>(j) < sizes.size()) sizes[static_cast<size_t>(j)] = line.size;
  }
  for (LONG i = 0; i + 1 < counts.rows && !m_rowLines.empty(); ++i)
    copy->SetRowSeparator(i, m_rowLines[std::min<size_t>(static_cast<size_t>(i), m_rowLines.size() - 1)].separator);
  if (!sizes.empty()) {
    widths.columnWidths.SetArray(static_cast<DWORD>(sizes.size()), sizes.data());
    widths.members = CL6BoxLayoutStyle::M_COLUMNS;
    copy->SetStyle(&widths);
  }
  return copy;
}
