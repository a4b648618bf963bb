#include "ZTChart/layout/BoxLayouter.h"

#include <algorithm>
#include <span>

namespace {

constexpr double kTolerance = 1e-6;
// Parts of the layout beside the main grid: the halves of the rows above and below the box.
constexpr int kAboveLeft = -4;
constexpr int kAboveRight = -3;
constexpr int kBelowLeft = -2;
constexpr int kBelowRight = -1;

int leftPart(bool above) { return above ? kAboveLeft : kBelowLeft; }
int rightPart(bool above) { return above ? kAboveRight : kBelowRight; }
bool isEmpty(nsLayoutBox::ICell* cell) { return !cell || cell->IsEmpty(); }

}  // namespace

CBoxLayouter::CBoxLayouter(vlxl6::ILSBoxLayout* layout, ILayoutManager* manager, ILayoutInfo* info)
    : m_pInfo(info), m_pForm(layout), m_pManager(manager) {
  init();
}

void CBoxLayouter::doChangeLayout(vlxl6::ILSBoxLayout* layout) {
  m_pForm = layout;
  init();
}

void CBoxLayouter::init() {
  readGrid();
  m_columnSpanned.clear();
  m_rowSpanned.clear();
  const std::span<double> presets = m_presetWidths.Assign(static_cast<size_t>(std::max(0, m_columns)), -1.0);
  bool peer = false;
  m_bPresetWidths = m_pForm && !presets.empty() && m_pForm->GetColumnWidths(presets.data(), &peer);
  m_bPeerWidths = peer;
  m_bWordWrap = m_pManager->GetNeedWordWrap();
  m_externalAbove = m_externalBelow = m_insideWidth = m_insideHeight = -1.0;
  for (int c = 0; c < m_columns; ++c)
    for (int r = 0; r < m_rows; ++r) {
      const auto [columnSpan, rowSpan] = spanOf(cell(r, c), c, r);
      if (columnSpan > 1) m_columnSpanned.emplace_back(c, r);
      if (rowSpan > 1) m_rowSpanned.emplace_back(c, r);
    }
}

void CBoxLayouter::readGrid() {
  m_columns = count(0, false);
  m_rows = count(0, true);
  size_t size = static_cast<size_t>(std::max(0, m_columns)) * static_cast<size_t>(std::max(0, m_rows));
  for (int side = 0; side < 4; ++side) {
    m_sideRows[side] = count(kAboveLeft + side, true);
    m_sideStart[side] = size;
    size += static_cast<size_t>(std::max(0, m_sideRows[side]));
  }
  auto out = m_cells.Assign(size, CCellAt()).begin();
  for (int r = 0; r < m_rows; ++r)
    for (int c = 0; c < m_columns; ++c) *out++ = readCell(r, c);
  for (int side = 0; side < 4; ++side)
    for (int r = 0; r < m_sideRows[side]; ++r) *out++ = readCell(r, kAboveLeft + side);
}

CBoxLayouter::CCellAt CBoxLayouter::readCell(int row, int part) const {
  CCellAt at;
  at.cell = m_pForm ? m_pForm->GetFormCell(row, part) : nullptr;
  if (!at.cell) return at;
  at.cell->GetSpan(&at.columns, &at.rows);
  at.terms = at.cell->GetTermCount();
  if (at.terms > 0) at.first = at.cell->GetTerm(0);
  return at;
}

vlxl6::ILSBoxLayout* CBoxLayouter::getLayout() const { return m_pForm ? m_pForm->GetLSBoxLayout() : nullptr; }
int CBoxLayouter::count(int part, bool rows) const { return m_pForm ? m_pForm->GetCount(part, rows) : 0; }
int CBoxLayouter::getLSColsCount() const { return count(0, false); }
int CBoxLayouter::getLSRowsCount() const { return count(0, true); }
int CBoxLayouter::getLSAboveRowsCount() const { return count(kAboveLeft, true); }
int CBoxLayouter::getLSBelowRowsCount() const { return count(kBelowLeft, true); }

int CBoxLayouter::rowsOf(int part) const { return part < 0 && part >= kAboveLeft ? m_sideRows[part - kAboveLeft] : m_rows; }

// A place outside the grid as read (a part's row past its own count) is read from the layout.
CBoxLayouter::CCellAt CBoxLayouter::cell(int row, int part) const {
  if (row >= 0 && part >= 0 && part < m_columns && row < m_rows)
    return m_cells.Values()[static_cast<size_t>(row) * static_cast<size_t>(m_columns) + static_cast<size_t>(part)];
  if (row >= 0 && part < 0 && part >= kAboveLeft && row < m_sideRows[part - kAboveLeft])
    return m_cells.Values()[m_sideStart[part - kAboveLeft] + row];
  return readCell(row, part);
}

// The spans of a main-grid cell are cut at the grid's edge, so that a damaged layout never sends
// a column or row index past the grid.
std::pair<int, int> CBoxLayouter::spanOf(const CCellAt& at, int column, int row) const {
  if (!at.cell) return {0, 0};
  LONG columns = at.columns, rows = at.rows;
  if (column >= 0) {
    columns = std::min<LONG>(columns, m_columns - column);
    rows = std::min<LONG>(rows, m_rows - row);
  }
  return {columns, rows};
}

// A column added to the layout since the widths were read has none stored.
double CBoxLayouter::presetWidth(int column) const {
  const std::span<const double> presets = m_presetWidths.Values();
  return column < static_cast<int>(presets.size()) ? presets[column] : -1.0;
}

double CBoxLayouter::externalWidth(bool above) {
  double& cached = above ? m_externalAbove : m_externalBelow;
  if (cached < 0) cached = m_pManager->GetAddExternalWidth(above);
  return cached;
}

double CBoxLayouter::insideWidth() {
  if (m_insideWidth < 0) m_insideWidth = m_pManager->GetAddInsideWidth();
  return m_insideWidth;
}

double CBoxLayouter::insideHeight() {
  if (m_insideHeight < 0) m_insideHeight = m_pManager->GetAddInsideHeight();
  return m_insideHeight;
}

double CBoxLayouter::calcItemWidth(nsLayoutBox::ITerm* term, double available) {
  if (!term) return 0.0;
  double width = 0.0, height = 0.0;
  bool wraps = false;
  m_pManager->GetTermSize(&width, &height, term, &wraps, available, m_pInfo);
  if (wraps) m_bWordWrap = true;
  return width;
}

nsLayoutBox::ITerm* CBoxLayouter::term(const CCellAt& at, int index) {
  return index == 0 ? at.first : at.cell->GetTerm(index);
}

// A lone item is measured against the available width, so wrapping text wraps there; several
// items side by side are measured unlimited.
double CBoxLayouter::calcCellWidth(const CCellAt& at, double available) {
  if (at.terms == 1) return calcItemWidth(at.first, available);
  double sum = 0.0;
  for (int i = 0; i < at.terms; ++i) sum += calcItemWidth(term(at, i), 0.0);
  return sum;
}

double CBoxLayouter::cellHeight(const CCellAt& at) const {
  double height = 0.0;
  for (int i = 0; i < at.terms; ++i)
    if (nsLayoutBox::ITerm* item = term(at, i)) height = std::max(height, m_pManager->GetTermHeight(item));
  return height;
}

void CBoxLayouter::setCellHeight(const CCellAt& at, double height) {
  for (int i = 0; i < at.terms; ++i)
    if (nsLayoutBox::ITerm* item = term(at, i)) m_pManager->SetTermHeight(item, height);
}

// Shares the width among the items in proportion to their widths, evenly when they have none.
void CBoxLayouter::setCellWidth(const CCellAt& at, double width) {
  const int items = at.terms;
  if (items <= 0) return;
  CFewOrMany<double, 8> kept;
  const std::span<double> widths = kept.Assign(static_cast<size_t>(items), 0.0);
  double sum = 0.0;
  for (int i = 0; i < items; ++i) {
    if (nsLayoutBox::ITerm* item = term(at, i)) widths[i] = m_pManager->GetTermWidth(item);
    sum += widths[i];
  }
  double x = 0.0;
  for (int i = 0; i < items; ++i) {
    const double share = sum <= kTolerance ? width / items : width * widths[i] / sum;
    if (nsLayoutBox::ITerm* item = term(at, i)) m_pManager->SetTermWidth(item, share, x, 0.0, m_pInfo);
    x += share;
  }
}

void CBoxLayouter::layoutCell(const CCellAt& at, double x, double y) {
  if (!at.cell || at.columns == 0 || at.rows == 0) return;
  for (int i = 0; i < at.terms; ++i)
    if (nsLayoutBox::ITerm* item = term(at, i)) {
      m_pManager->SetTermPos(item, x, y);
      x += m_pManager->GetTermWidth(item);
    }
}

// Each cell is measured against the widest cell seen before it in the column.
double CBoxLayouter::calcColumnWidth(int part, double start) {
  double width = std::max(0.0, start);
  for (int r = 0, rows = rowsOf(part); r < rows; ++r) {
    const CCellAt at = cell(r, part);
    const auto [columnSpan, rowSpan] = spanOf(at, part, r);
    if (columnSpan == 1 && rowSpan > 0) width = std::max(width, calcCellWidth(at, width));
  }
  if (part >= 0) m_pManager->SetColumnWidth(part, width);
  return width;
}

double CBoxLayouter::calcRowHeight(int row) {
  double height = 0.0;
  for (int c = 0; c < m_columns; ++c) {
    const CCellAt at = cell(row, c);
    const auto [columnSpan, rowSpan] = spanOf(at, c, row);
    if (columnSpan > 0 && rowSpan == 1) height = std::max(height, cellHeight(at));
  }
  m_pManager->SetRowHeight(row, height);
  return height;
}

// The grid lines between the span's columns (rows).
double CBoxLayouter::gridLines(int first, int span, bool rows) {
  double lines = 0.0;
  for (int i = first; i < first + span - 1; ++i)
    lines += rows ? m_pManager->GetHGridlineHeight(i) : m_pManager->GetVGridlineWidth(i);
  return lines;
}

void CBoxLayouter::spreadSpannedWidths() {
  for (const auto& [c, r] : m_columnSpanned) {
    const CCellAt at = cell(r, c);
    const int span = spanOf(at, c, r).first;
    double sum = 0.0;
    for (int i = c; i < c + span; ++i) sum += m_pManager->GetColumnWidth(i);
    const double lines = gridLines(c, span, false);
    const double need = calcCellWidth(at, sum + lines) - lines;
    if (sum >= need) continue;
    for (int i = c; i < c + span; ++i)
      m_pManager->SetColumnWidth(i, sum > kTolerance ? m_pManager->GetColumnWidth(i) * need / sum : need / span);
  }
}

void CBoxLayouter::spreadSpannedHeights() {
  for (const auto& [c, r] : m_rowSpanned) {
    const CCellAt at = cell(r, c);
    const int span = spanOf(at, c, r).second;
    double sum = 0.0;
    for (int i = r; i < r + span; ++i) sum += m_pManager->GetRowHeight(i);
    const double need = cellHeight(at) - gridLines(r, span, true);
    if (sum >= need) continue;
    for (int i = r; i < r + span; ++i)
      m_pManager->SetRowHeight(i, sum > kTolerance ? m_pManager->GetRowHeight(i) * need / sum : need / span);
  }
}

void CBoxLayouter::calcBoxWidth(double minWidth) {
  if (m_pManager->GetBoxWidth() < minWidth) doCalcWidth(minWidth);
}

void CBoxLayouter::calcBoxHeight(double minHeight) {
  if (m_pManager->GetBoxInsideHeight() < minHeight) doCalcHeight(minHeight);
}

void CBoxLayouter::setBoxWidth(double width) {
  const double stored = m_pManager->GetBoxWidth();
  if (stored < 0) doCalcWidth(width);
  else if (stored < width) doSetWidth(width);
}

void CBoxLayouter::setBoxInsideHeight(double height) {
  const double stored = m_pManager->GetBoxInsideHeight();
  if (stored < 0) doCalcHeight(height);
  else if (stored < height) doSetInsideHeight(height);
}

void CBoxLayouter::doCalcWidth(double requested) {
  m_bWordWrap = false;
  const double aboveStart = (requested - externalWidth(true)) * 0.5;
  const double above = std::max(calcColumnWidth(kAboveLeft, aboveStart), calcColumnWidth(kAboveRight, aboveStart));
  const double belowStart = (requested - externalWidth(false)) * 0.5;
  const double below = std::max(calcColumnWidth(kBelowLeft, belowStart), calcColumnWidth(kBelowRight, belowStart));
  double extra = 0.0;
  const double drill = m_pManager->IsNormalOrientation() ? m_pManager->GetDrillLabelSize(requested, extra).cx : 0.0;

  const int columns = m_columns;
  for (int c = 0; c < columns; ++c) {
    double start = columns == 1 ? requested - insideWidth() : 0.0;
    const double preset = presetWidth(c);
    if (m_bPresetWidths && preset >= 0 && preset > m_pManager->GetColumnWidth(c) + kTolerance) start = preset;
    calcColumnWidth(c, start);
  }
  spreadSpannedWidths();
  if (m_bPresetWidths) {
    for (int c = 0; c < columns; ++c)
      if (presetWidth(c) >= 0 && presetWidth(c) > m_pManager->GetColumnWidth(c) + kTolerance)
        m_pManager->SetColumnWidth(c, presetWidth(c));
  } else if (m_bPeerWidths && m_pInfo) {
    m_pManager->SetIsPeerColWidth(true);
    for (int c = 0; c < columns; ++c) {
      const double peer = m_pManager->GetPeerColWidth(c);
      if (peer > 0 && peer > m_pManager->GetColumnWidth(c) + kTolerance) m_pManager->SetColumnWidth(c, peer);
    }
  }

  double content = insideWidth();
  for (int c = 0; c < columns; ++c) content += m_pManager->GetColumnWidth(c);
  double width = std::max(externalWidth(true) + 2 * above, externalWidth(false) + 2 * below);
  if (drill > kTolerance) width = std::max(width, 2 * drill + extra);
  const double dotted = m_pManager->GetDottedLineAreaSize().cx;
  if (dotted > kTolerance) width = std::max(width, dotted);
  width = std::max({width, content, requested});

  m_pManager->SetBoxWidth(content);
  doSetWidth(width);
  m_pManager->SetNeedWordWrap(m_bWordWrap);
}

void CBoxLayouter::setHalfWidths(bool above, double width) {
  const double half = (width - externalWidth(above)) * 0.5;
  for (int part : {leftPart(above), rightPart(above)})
    for (int r = 0, rows = rowsOf(part); r < rows; ++r) {
      const CCellAt at = cell(r, part);
      if (spanOf(at, part, r).first == 1) setCellWidth(at, half);
    }
}

void CBoxLayouter::doSetWidth(double width) {
  const double old = m_pManager->GetBoxWidth() - insideWidth();
  m_pManager->SetBoxWidth(width);
  setHalfWidths(true, width);
  setHalfWidths(false, width);
  const double inner = width - insideWidth();

  const int columns = m_columns, rows = m_rows;
  const bool keepPeer =
      m_pManager->IsKeepPeerColWidth() && m_pManager->GetIsPeerColWidth() && !m_pManager->IsScalePeerColWidth();
  for (int c = 0; c < columns; ++c) {
    double w = m_pManager->GetColumnWidth(c);
    if (old <= kTolerance) w = inner / columns;
    else if (!keepPeer) w = w * inner / old;
    for (int r = 0; r < rows; ++r) {
      const CCellAt at = cell(r, c);
      if (spanOf(at, c, r).first == 1) setCellWidth(at, w);
    }
    m_pManager->SetColumnWidth(c, w);
  }
  for (const auto& [c, r] : m_columnSpanned) {
    const CCellAt at = cell(r, c);
    const int span = spanOf(at, c, r).first;
    double sum = gridLines(c, span, false);
    for (int i = c; i < c + span; ++i) sum += m_pManager->GetColumnWidth(i);
    setCellWidth(at, sum);
  }
  // Wrapped text is as high as its new width makes it: the next height request measures again.
  // The flag stays set, so that every later change of width asks again as well.
  if (m_bWordWrap) {
    double none[2] = {0.0, 0.0}, alsoNone[2] = {0.0, 0.0};
    m_pManager->SetBoxInsideHeight(-1.0);
    m_pManager->SetAboveBelowInfo(-1.0, -1.0, none, alsoNone);
  }
  m_pManager->SetNeedWordWrap(m_bWordWrap);
}

// Sizes the rows above (below) the box and returns their total height; empty[0] and empty[1] get
// the height of the empty rows of the left and right halves on the side away from the box.
double CBoxLayouter::calcSideRows(bool above, double* empty) {
  double total = 0.0;
  bool open[2] = {true, true};
  empty[0] = empty[1] = 0.0;
  const int rows = rowsOf(leftPart(above));
  for (int r = 0; r < rows; ++r) {
    const CCellAt halves[2] = {cell(r, leftPart(above)), cell(r, rightPart(above))};
    const double height = std::max(cellHeight(halves[0]), cellHeight(halves[1]));
    for (int side = 0; side < 2; ++side) {
      const bool blank = isEmpty(halves[side].cell);
      if (above) {
        open[side] = open[side] && blank;
        if (open[side]) empty[side] += height;
      } else {
        empty[side] = blank ? empty[side] + height : 0.0;
      }
      setCellHeight(halves[side], height);
    }
    m_pManager->SetExtraRowHeight(r, above, height);
    total += height;
  }
  return total;
}

void CBoxLayouter::doCalcHeight(double requested) {
  if (m_pManager->GetBoxWidth() < 0) doCalcWidth(0.0);
  double aboveEmpty[2], belowEmpty[2];
  double above = calcSideRows(true, aboveEmpty);

  double content = insideHeight();
  const int rows = m_rows;
  for (int r = 0; r < rows; ++r) calcRowHeight(r);
  spreadSpannedHeights();
  for (int r = 0; r < rows; ++r) content += m_pManager->GetRowHeight(r);
  m_pManager->SetBoxInsideHeight(content);

  double below = calcSideRows(false, belowEmpty);
  if (below > kTolerance) below += m_pManager->GetAddBelowHeight();
  if (above > kTolerance) above += m_pManager->GetAddAboveHeight();
  m_pManager->SetAboveBelowInfo(above, below, aboveEmpty, belowEmpty);

  if (!m_pManager->IsNormalOrientation()) {
    double extra = 0.0;
    const double drill = 2 * m_pManager->GetDrillLabelSize(-1.0, extra).cy + extra;
    if (drill > content && drill >= requested) requested = drill;
  }
  doSetInsideHeight(requested);
}

// A box taller than its content keeps its rows and centres the content.
void CBoxLayouter::doSetInsideHeight(double height) {
  const double current = m_pManager->GetBoxInsideHeight();
  if (current < height) {
    m_pManager->SetInnerExtraHeight((height - current) * 0.5);
    m_pManager->SetBoxInsideHeight(height);
  }
  const int columns = m_columns, rows = m_rows;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const CCellAt at = cell(r, c);
      if (spanOf(at, c, r).second == 1) setCellHeight(at, m_pManager->GetRowHeight(r));
    }
  for (const auto& [c, r] : m_rowSpanned) {
    const CCellAt at = cell(r, c);
    const int span = spanOf(at, c, r).second;
    double sum = gridLines(r, span, true);
    for (int i = r; i < r + span; ++i) sum += m_pManager->GetRowHeight(i);
    setCellHeight(at, sum);
  }
}

void CBoxLayouter::calcLayout(bool recalc) {
  readGrid();
  if (recalc || m_pManager->GetBoxWidth() < 0) doCalcWidth(0.0);
  if (recalc || m_pManager->GetBoxInsideHeight() < 0) doCalcHeight(0.0);
  for (bool above : {true, false}) {
    double x = 0.0, y = 0.0;
    m_pManager->GetExternalOrigin(&x, &y, above);
    const double half = (externalWidth(above) + m_pManager->GetBoxWidth()) * 0.5;
    for (int r = 0, rows = rowsOf(leftPart(above)); r < rows; ++r) {
      layoutCell(cell(r, leftPart(above)), x, y);
      layoutCell(cell(r, rightPart(above)), x + half, y);
      y += m_pManager->GetExtraRowHeight(r, above);
    }
  }
  double x0 = 0.0, y = 0.0;
  m_pManager->GetGridOrigin(&x0, &y);
  const int columns = m_columns, rows = m_rows;
  for (int r = 0; r < rows; ++r) {
    double x = x0;
    for (int c = 0; c < columns; ++c) {
      layoutCell(cell(r, c), x, y);
      if (c + 1 < columns) x += m_pManager->GetColumnWidth(c) + m_pManager->GetVGridlineWidth(c);
    }
    if (r + 1 < rows) y += m_pManager->GetRowHeight(r) + m_pManager->GetHGridlineHeight(r);
  }
}
