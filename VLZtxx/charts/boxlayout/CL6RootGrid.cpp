// The grid of a box-content layout: rows, columns, merged ranges, separator lines and widths.
#include <algorithm>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "charts/boxlayout/CL6Cell.h"
#include "charts/boxlayout/CL6Root.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {

constexpr double kHairWidth = 1.0 / 72.0;
constexpr double kNewColumnWidth = 0.4;
constexpr LONG kRowLineDirection = 3, kColumnLineDirection = 5;
constexpr LONG kLineMembers = CLineStyle::M_STYLE | CLineStyle::M_DIRECTION | CLineStyle::M_COLOR | CLineStyle::M_WIDTH;

bool isBandRange(const CL6Root::Range& r) { return r[0] < 0; }
// A grid range covers columns [r0, r2); a band range has one column code and spans rows only.
LONG rangeColumns(const CL6Root::Range& r) { return isBandRange(r) ? 1 : r[2] - r[0]; }
bool isSingle(const CL6Root::Range& r) { return rangeColumns(r) * (r[3] - r[1]) <= 1 || rangeColumns(r) < 1 || r[3] <= r[1]; }
bool containsRow(const CL6Root::Range& r, LONG row) { return r[1] <= row && row < r[3]; }

}  // namespace

CL6Root::Band CL6Root::bandOf(LONG band) const {
  if (band == -4 || band == -3) return {kAboveRows, -4};
  if (band == -2 || band == -1) return {kBelowRows, -2};
  return {kGridRows, 0};
}

bool CL6Root::roomForRow(const Band& band) const {
  if (!band.IsGrid()) return m_counts[band.rows] < kMaxBandRows;
  return (m_counts[kGridRows] + 1) * std::max<LONG>(m_counts[kGridColumns], 1) <= kMaxGridCells;
}

std::vector<CL6Root::Range*> CL6Root::rangesOf(const Band& band) {
  std::vector<Range*> out;
  for (Range& r : m_merges)
    if (band.Holds(r)) out.push_back(&r);
  return out;
}

LONG CL6Root::GetCount(LONG kind, bool count) {
  if (kind == 0) return m_counts[count ? kGridRows : kGridColumns];
  if (kind < -4 || kind > -1) return 0;
  const LONG rows = m_counts[bandOf(kind).rows];
  return count ? rows : rows > 0;
}

// --- Cells ---

bool CL6Root::addCell(LONG row, LONG column) {
  XPtr<CL6Cell> cell(new CL6Cell(this, L6CellKey(row, column)));
  return cell && cell->Attach();
}

void CL6Root::moveCell(LONG from, LONG to) {
  auto node = m_cells.extract(from);
  if (node.empty()) return;
  node.key() = to;
  node.mapped()->Rekey(to);
  m_cells.insert(std::move(node));
}

void CL6Root::deleteCell(LONG row, LONG column) {
  auto node = m_cells.extract(L6CellKey(row, column));
  if (!node.empty()) node.mapped()->Detach();
}

XPtr<CDataUnknown> CL6Root::defaultSeparator(LONG direction) {
  XPtr<XProperty> property;
  if (!m_pFactory || !XCreateProp(&property, XP_LINE)) return XPtr<CDataUnknown>();
  auto& line = dynamic_cast<CLineStyle&>(*property);
  line.style = LINE_NONE;
  line.direction = direction;
  line.color = CBackground::kNoColor;
  line.width = kHairWidth;
  line.members = kLineMembers;
  return XPtr<CDataUnknown>(XCast<CDataUnknown>(m_pFactory->GetCached(property.get(), kLineFmtClass)));
}

// --- Merged ranges ---

void CL6Root::applyRange(const Range& r) {
  const LONG columns = rangeColumns(r);
  for (LONG row = r[1]; row < r[3]; ++row)
    for (LONG c = 0; c < columns; ++c) {
      CL6Cell* cell = GetCell(row, r[0] + c);
      if (!cell) continue;
      const LONG rowSpan = row == r[1] ? r[3] - r[1] : 0;
      cell->SetSpans(isBandRange(r) ? 1 : c == 0 ? columns : 0, rowSpan);
    }
}

void CL6Root::resetRange(const Range& r) {
  for (LONG row = r[1]; row < r[3]; ++row)
    for (LONG c = 0; c < rangeColumns(r); ++c)
      if (CL6Cell* cell = GetCell(row, r[0] + c)) cell->SetSpans(1, 1);
}

// Older ranges that the new one overlaps are cut to what lies above or left of it.
void CL6Root::cutBy(const Range& n) {
  std::vector<Range> kept;
  for (Range r : m_merges) {
    const bool band = isBandRange(n);
    const bool rows = n[1] < r[3] && r[1] < n[3];
    const bool overlaps = band ? r[0] == n[0] && rows : !isBandRange(r) && rows && n[0] < r[2] && r[0] < n[2];
    if (overlaps) {
      resetRange(r);
      if (n[1] >= r[1]) r[3] = n[1];
      else if (band || n[0] < r[0]) r[3] = r[1];
      else r[2] = n[0];
      if (isSingle(r)) continue;
      applyRange(r);
    }
    kept.push_back(r);
  }
  m_merges = std::move(kept);
}

bool CL6Root::SpansFit(const CL6Cell& cell, LONG columns, LONG rows) const {
  const Band band = bandOf(cell.Column() < 0 ? cell.Column() : 0);
  const LONG right = band.IsGrid() ? m_counts[kGridColumns] - cell.Column() : 1;
  return columns >= 0 && rows >= 0 && columns <= right && rows <= m_counts[band.rows] - cell.Row();
}

bool CL6Root::SetCellSpans(CL6Cell* cell, LONG columns, LONG rows) {
  if (!cell || cell->Layout() != this || !IsEditable() || columns < 1 || rows < 1) return false;
  const LONG column = cell->Column(), row = cell->Row();
  if (column < 0) columns = 1;
  if (!SpansFit(*cell, columns, rows)) return false;
  const Range wanted{column, row, column < 0 ? column : column + columns, row + rows};
  const auto own = std::find_if(m_merges.begin(), m_merges.end(), [&](const Range& r) { return r[0] == column && r[1] == row; });
  if (own != m_merges.end()) {
    resetRange(*own);
    m_merges.erase(own);
  }
  if (isSingle(wanted)) return true;
  cutBy(wanted);
  m_merges.push_back(wanted);
  applyRange(wanted);
  return true;
}

// A stored range is kept only when it lies in its band, covers more than one cell and overlaps none.
bool CL6Root::readRange(const Range& r) const {
  const Band band = bandOf(isBandRange(r) ? r[0] : 0);
  if (r[0] < -4 || isSingle(r) || r[1] < 0 || r[3] > m_counts[band.rows]) return false;
  if (band.IsGrid() ? r[2] > m_counts[kGridColumns] : r[2] != r[0]) return false;
  return std::none_of(m_merges.begin(), m_merges.end(), [&](const Range& o) {
    const bool rows = r[1] < o[3] && o[1] < r[3];
    return isBandRange(r) ? o[0] == r[0] && rows : !isBandRange(o) && rows && r[0] < o[2] && o[0] < r[2];
  });
}

// --- Rows ---

bool CL6Root::InsertRow(LONG index, LONG code) {
  const Band band = bandOf(code);
  if (!IsEditable() || (!band.IsGrid() && !IsTop())) return false;
  LONG& rows = m_counts[band.rows];
  if (index < 0 || index > rows || !roomForRow(band)) return false;
  const LONG columns = band.IsGrid() ? m_counts[kGridColumns] : 2;
  if (band.IsGrid() && rows > 0) {
    const LONG at = std::max<LONG>(index - 1, 0);
    const XPtr<CDataUnknown> line = rows > 1 ? m_rowSeparators[std::min(at, rows - 2)] : defaultSeparator(kRowLineDirection);
    m_rowSeparators.insert(m_rowSeparators.begin() + at, line);
  }
  for (LONG r = rows - 1; r >= index; --r)
    for (LONG c = 0; c < columns; ++c) moveCell(L6CellKey(r, band.firstColumn + c), L6CellKey(r + 1, band.firstColumn + c));
  std::vector<Range*> ranges = rangesOf(band);
  for (Range* r : ranges)
    if ((*r)[1] >= index) ++(*r)[1], ++(*r)[3];
  ++rows;
  for (LONG c = 0; c < columns; ++c) addCell(index, band.firstColumn + c);
  for (Range* r : ranges)
    if ((*r)[1] < index && index < (*r)[3]) ++(*r)[3], applyRange(*r);
  return true;
}

bool CL6Root::DeleteRow(LONG index, LONG code) {
  const Band band = bandOf(code);
  if (!IsEditable() || (!band.IsGrid() && !IsTop())) return false;
  LONG& rows = m_counts[band.rows];
  if (index < 0 || index >= rows) return false;
  const LONG columns = band.IsGrid() ? m_counts[kGridColumns] : 2;
  for (Range* r : rangesOf(band))
    if (containsRow(*r, index)) resetRange(*r);
  if (band.IsGrid() && rows > 1) m_rowSeparators.erase(m_rowSeparators.begin() + std::min(index, rows - 2));
  for (LONG c = 0; c < columns; ++c) deleteCell(index, band.firstColumn + c);
  for (LONG r = index + 1; r < rows; ++r)
    for (LONG c = 0; c < columns; ++c) moveCell(L6CellKey(r, band.firstColumn + c), L6CellKey(r - 1, band.firstColumn + c));
  --rows;
  std::vector<Range> kept;
  for (Range r : m_merges) {
    if (band.Holds(r) && containsRow(r, index)) {
      if (--r[3], isSingle(r)) continue;
      applyRange(r);
    } else if (band.Holds(r) && r[1] > index) {
      --r[1], --r[3];
    }
    kept.push_back(r);
  }
  m_merges = std::move(kept);
  return true;
}

// --- Columns ---

bool CL6Root::InsertColumn(LONG index) {
  LONG& columns = m_counts[kGridColumns];
  const LONG rows = m_counts[kGridRows];
  if (!IsEditable() || index < 0 || index > columns || std::max<LONG>(rows, 1) * (columns + 1) > kMaxGridCells) return false;
  if (columns > 0) {
    const LONG at = std::max<LONG>(index - 1, 0);
    const XPtr<CDataUnknown> line =
        columns > 1 ? m_columnSeparators[std::min(at, columns - 2)] : defaultSeparator(kColumnLineDirection);
    m_columnSeparators.insert(m_columnSeparators.begin() + at, line);
  }
  for (LONG r = 0; r < rows; ++r)
    for (LONG c = columns - 1; c >= index; --c) moveCell(L6CellKey(r, c), L6CellKey(r, c + 1));
  std::vector<Range*> ranges = rangesOf(bandOf(0));
  for (Range* r : ranges)
    if ((*r)[0] >= index) ++(*r)[0], ++(*r)[2];
  const LONG size = static_cast<LONG>(m_widths.size());
  const double width = columns == 0 ? kNewColumnWidth
                       : index > 0 && index - 1 < size ? m_widths[index - 1]
                       : size > 0                       ? m_widths[0]
                                                        : kNewColumnWidth;
  m_widths.insert(m_widths.begin() + std::min(index, size), width);
  ++columns;
  for (LONG r = 0; r < rows; ++r) addCell(r, index);
  for (Range* r : ranges)
    if ((*r)[0] < index && index < (*r)[2]) ++(*r)[2], applyRange(*r);
  return true;
}

bool CL6Root::DeleteColumn(LONG index) {
  LONG& columns = m_counts[kGridColumns];
  const LONG rows = m_counts[kGridRows];
  if (!IsEditable() || index < 0 || index >= columns) return false;
  const auto contains = [&](const Range& r) { return !isBandRange(r) && r[0] <= index && index < r[2]; };
  for (const Range& r : m_merges)
    if (contains(r)) resetRange(r);
  if (columns > 1) m_columnSeparators.erase(m_columnSeparators.begin() + std::min(index, columns - 2));
  for (LONG r = 0; r < rows; ++r) {
    deleteCell(r, index);
    for (LONG c = index + 1; c < columns; ++c) moveCell(L6CellKey(r, c), L6CellKey(r, c - 1));
  }
  --columns;
  if (index < static_cast<LONG>(m_widths.size())) m_widths.erase(m_widths.begin() + index);
  std::vector<Range> kept;
  for (Range r : m_merges) {
    if (contains(r)) {
      if (--r[2], isSingle(r)) continue;
      applyRange(r);
    } else if (!isBandRange(r) && r[0] > index) {
      --r[0], --r[2];
    }
    kept.push_back(r);
  }
  m_merges = std::move(kept);
  return true;
}

bool CL6Root::GetColumnWidths(std::vector<double>& widths, bool& modeOne) const {
  widths.assign(m_counts[kGridColumns], -1.0);
  std::copy_n(m_widths.begin(), std::min(widths.size(), m_widths.size()), widths.begin());
  modeOne = m_widthMode == 1;
  return m_widthMode == 0;
}

// --- Empty lines ---

bool CL6Root::lineIsEmpty(bool row, LONG index) {
  const LONG across = m_counts[row ? kGridColumns : kGridRows];
  for (LONG i = 0; i < across; ++i) {
    CL6Cell* cell = row ? GetCell(index, i) : GetCell(i, index);
    if (cell && !cell->IsEmpty()) return false;
  }
  return true;
}

void CL6Root::RemoveEmptyLines() {
  if (!IsEditable()) return;
  for (LONG first : {-4, -2})
    for (LONG r = m_counts[bandOf(first).rows] - 1; r >= 0; --r) {
      CL6Cell* a = GetCell(r, first);
      CL6Cell* b = GetCell(r, first + 1);
      if ((!a || a->IsEmpty()) && (!b || b->IsEmpty())) DeleteRow(r, first);
    }
  for (LONG r = m_counts[kGridRows] - 1; r >= 0; --r)
    if (lineIsEmpty(true, r)) DeleteRow(r, 0);
  for (LONG c = m_counts[kGridColumns] - 1; c >= 0; --c)
    if (lineIsEmpty(false, c)) DeleteColumn(c);
  if (auto* subBox = XCast<CL6Root>(GetTemplate(kL6SubBoxTemplate)); subBox && subBox != this) subBox->RemoveEmptyLines();
}

// --- Separators ---

bool CL6Root::getSeparator(const Separators& lines, LONG index, CLineStyle& out) const {
  if (index < 0 || index >= static_cast<LONG>(lines.size())) return false;
  CScopedProp<CLineStyle, XP_LINE> line;
  const LONG asked = out.members & kLineMembers ? out.members & kLineMembers : kLineMembers;
  line.SetMembers(asked);
  if (lines[index]) {
    XVariant value;
    value.SetObject(&line);
    lines[index]->GetValue(value);
  }
  out = line;
  out.lineKind = 0;
  out.startArrow = CArrowStyle();
  out.endArrow = CArrowStyle();
  out.members = asked;
  return true;
}

bool CL6Root::setSeparator(Separators& lines, LONG index, const CLineStyle& style) {
  if (!IsEditable() || index < 0 || index >= static_cast<LONG>(lines.size())) return false;
  if (XCast<CL6Cell>(m_pOwner)) return false;  // a placed sub-box keeps its lines
  CLineStyle current(kLineMembers);
  getSeparator(lines, index, current);
  const LONG given = style.members & kLineMembers;
  // A line without a pen holds no colour or width: one given alone would be lost.
  if (!(given & CLineStyle::M_STYLE) && current.style == LINE_NONE && (given & (CLineStyle::M_COLOR | CLineStyle::M_WIDTH)))
    return false;
  XPtr<XProperty> line;
  if (!m_pFactory || !XCreateProp(&line, XP_LINE)) return false;
  auto& merged = dynamic_cast<CLineStyle&>(*line);
  merged.style = given & CLineStyle::M_STYLE ? style.style : current.style;
  merged.direction = given & CLineStyle::M_DIRECTION ? style.direction : current.direction;
  merged.color = given & CLineStyle::M_COLOR ? style.color : current.color;
  merged.width = given & CLineStyle::M_WIDTH ? style.width : current.width;
  merged.members = kLineMembers;
  XDataUnknown* record = m_pFactory->GetCached(line.get(), kLineFmtClass);
  if (!record) return false;
  lines[index] = XPtr<CDataUnknown>(XCast<CDataUnknown>(record));
  return true;
}

// --- The layout's own property ---

void CL6Root::setRowCount(LONG code, LONG wanted) {
  const ECount which = bandOf(code).rows;
  while (m_counts[which] < wanted && InsertRow(m_counts[which], code)) {}
  while (m_counts[which] > std::max<LONG>(wanted, 0) && DeleteRow(m_counts[which] - 1, code)) {}
}

void CL6Root::writeLayoutStyle(const CL6BoxLayoutStyle& style) {
  const LONG given = style.members;
  const double margins[] = {style.margins.left, style.margins.top, style.margins.right, style.margins.bottom};
  for (size_t i = 0; i < m_margins.size(); ++i)
    if (given & (1 << i)) m_margins[i] = margins[i];
  if (given & CL6BoxLayoutStyle::M_L6_PARAM1) setRowCount(-4, style.l6Param1);
  if (given & CL6BoxLayoutStyle::M_L6_PARAM2) setRowCount(-2, style.l6Param2);
  if (given & CL6BoxLayoutStyle::M_ROW_COUNT) setRowCount(0, style.rowCount);
  if (given & CL6BoxLayoutStyle::M_COLUMN_COUNT) {
    LONG& columns = m_counts[kGridColumns];
    while (columns < style.columnCount && InsertColumn(columns)) {}
    while (columns > std::max<LONG>(style.columnCount, 0) && DeleteColumn(columns - 1)) {}
  }
  if (!(given & CL6BoxLayoutStyle::M_COLUMNS)) return;
  m_widthMode = style.columnMode;
  if (const double* widths = style.columnWidths.GetArray())
    std::copy_n(widths, std::min<size_t>(style.columnWidths.GetLength(), m_widths.size()), m_widths.begin());
}

void CL6Root::WriteProp(XProperty* property) {
  auto* style = XCast<CL6BoxLayoutStyle>(property);
  if (style && IsEditable()) writeLayoutStyle(*style);
}

}  // namespace vlx
