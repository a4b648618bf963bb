#include "platform/ui/grid/GridCore.h"

#include <QApplication>
#include <QClipboard>

#include "GridTable.h"

namespace {
constexpr int kDefaultColWidth = 64, kDefaultRowHeight = 20, kHeaderWidth = 40, kScreenDpi = 96;

QString ToQString(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }
}  // namespace

CGXGridCore::CGXGridCore()
    : m_colWidths{kHeaderWidth}, m_rowHeights{kDefaultRowHeight}, m_hiddenCols{false}, m_hiddenRows{false} {}

CGXGridCore::~CGXGridCore() {
  if (m_pTable) m_pTable->ForgetCore();
}

void CGXGridCore::OnGridInitialUpdate() {
  if (!GetRegisteredControl(GX_IDS_CTRL_EDIT))
    RegisterControl(GX_IDS_CTRL_EDIT, new CGXEditControl(this, GX_IDS_CTRL_EDIT), u"Edit");
  if (!GetRegisteredControl(GX_IDS_CTRL_STATIC)) RegisterControl(GX_IDS_CTRL_STATIC, new CGXStatic(this), u"Static");
  if (!GetRegisteredControl(GX_IDS_CTRL_CHECKBOX3D))
    RegisterControl(GX_IDS_CTRL_CHECKBOX3D, new CGXCheckBox(this), u"Check box, 3D-Look");
  if (!GetRegisteredControl(GX_IDS_CTRL_TABBED_COMBOBOX_WND))
    RegisterControl(GX_IDS_CTRL_TABBED_COMBOBOX_WND, new CGXTabbedComboBoxWnd(this), u"Tabbed combobox");
  if (!m_standard.GetIncludeControl()) m_standard.SetControl(GX_IDS_CTRL_EDIT);
  Redraw();
}

void CGXGridCore::AttachTable(CGridTable* table) { m_pTable = table; }

// Counts

ROWCOL CGXGridCore::GetRowCount() { return m_rows; }
ROWCOL CGXGridCore::GetColCount() { return m_cols; }

namespace {
// The sizes and hidden marks of the headers and `count` rows or columns, new ones of the default size.
void resize(ROWCOL count, std::vector<int>& sizes, std::vector<bool>& hidden, int size) {
  sizes.resize(size_t(count) + 1, size);
  hidden.resize(size_t(count) + 1, false);
}
}  // namespace

BOOL CGXGridCore::SetRowCount(ROWCOL rows) {
  m_rows = rows;
  resize(rows, m_rowHeights, m_hiddenRows, kDefaultRowHeight);
  dropOutside();
  return TRUE;
}

BOOL CGXGridCore::SetColCount(ROWCOL cols) {
  m_cols = cols;
  resize(cols, m_colWidths, m_hiddenCols, kDefaultColWidth);
  dropOutside();
  return TRUE;
}

// Styles and values of cells beyond the counts go; so does a current cell or a selection there.
void CGXGridCore::dropOutside() {
  m_cells.Trim(m_rows, m_cols);
  if (m_currentRow > m_rows || m_currentCol > m_cols) m_currentRow = m_currentCol = 0;
  if (m_selection.IsValid() && (m_selection.bottom > m_rows || m_selection.right > m_cols)) SetSelection(CGXRange());
  Redraw();
}

// Styles

BOOL CGXGridCore::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how, int) {
  const CGXStyle* found = m_cells.Find(row, col);
  if (!found) return FALSE;
  if (how == gxCopy)
    style = *found;
  else
    style.ChangeStyle(*found, how);
  return TRUE;
}

BOOL CGXGridCore::StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType how, int) {
  if (row > GetRowCount() || col > GetColCount()) return FALSE;
  if (!style) {
    m_cells.Erase(row, col);
  } else if (how == gxCopy) {
    m_cells.At(row, col) = *style;
  } else {
    m_cells.At(row, col).ChangeStyle(*style, how);
  }
  cellsChanged();
  return TRUE;
}

BOOL CGXGridCore::StoreValueRowCol(ROWCOL row, ROWCOL col, const CString& value) {
  if (row > GetRowCount() || col > GetColCount()) return FALSE;
  m_cells.At(row, col).SetValue(value);
  cellsChanged();
  return TRUE;
}

void CGXGridCore::cellsChanged() {
  if (m_pTable && !m_param.m_bLockUpdate) m_pTable->viewport()->update();
}

// The cell's own style takes what it leaves unset from the standard one: the same as the standard
// style overridden by the cell's, without copying the cell's a second time.
CGXStyle CGXGridCore::ComposeStyleRowCol(ROWCOL row, ROWCOL col) {
  CGXStyle style;
  if (!GetStyleRowCol(row, col, style)) return m_standard;
  style.ChangeStyle(m_standard, gxApplyNew);
  return style;
}

void CGXGridCore::ChangeStandardStyle(const CGXStyle& style, GXModifyType how) {
  m_standard.ChangeStyle(style, how);
  if (m_pTable) m_pTable->viewport()->update();
}

BOOL CGXGridCore::SetStyleRange(const CGXRange& range, const CGXStyle& style, GXModifyType how) {
  if (!range.IsValid()) return FALSE;
  BOOL ok = TRUE;
  for (ROWCOL r = range.top; r <= range.bottom; ++r)
    for (ROWCOL c = range.left; c <= range.right; ++c) ok = StoreStyleRowCol(r, c, &style, how) && ok;
  return ok;
}

BOOL CGXGridCore::SetValueRange(const CGXRange& range, const CString& value) {
  return SetStyleRange(range, CGXStyle().SetValue(value), gxOverride);
}

BOOL CGXGridCore::GetMeasureRowCol(ROWCOL, ROWCOL, CGXCellMeasure&) { return FALSE; }

CString CGXGridCore::GetValueRowCol(ROWCOL row, ROWCOL col) { return ComposeStyleRowCol(row, col).GetValueRef(); }

// Controls

void CGXGridCore::RegisterControl(WORD id, CGXControl* control, LPCWSTR name) {
  Registered& entry = m_controls[id];
  entry.control.reset(control);
  entry.name = name ? CString(name) : CString();
}

CGXControl* CGXGridCore::GetRegisteredControl(WORD id) const {
  const auto found = m_controls.find(id);
  return found == m_controls.end() ? nullptr : found->second.control.get();
}

CString CGXGridCore::GetControlName(WORD id) const {
  const auto found = m_controls.find(id);
  return found == m_controls.end() ? CString() : found->second.name;
}

CGXControl* CGXGridCore::GetControl(ROWCOL row, ROWCOL col) { return GetControl(ComposeStyleRowCol(row, col)); }

CGXControl* CGXGridCore::GetControl(const CGXStyle& composed) const {
  if (CGXControl* control = GetRegisteredControl(composed.GetControl())) return control;
  return GetRegisteredControl(GX_IDS_CTRL_EDIT);
}

// Hidden rows and columns

namespace {
BOOL hide(std::vector<bool>& hidden, ROWCOL from, ROWCOL to, BOOL on) {
  if (from > to || to >= hidden.size()) return FALSE;
  for (ROWCOL i = from; i <= to; ++i) hidden[i] = on;
  return TRUE;
}
}  // namespace

BOOL CGXGridCore::HideRows(ROWCOL from, ROWCOL to, BOOL on) {
  if (to >= m_hiddenRows.size() && to <= GetRowCount()) resize(GetRowCount(), m_rowHeights, m_hiddenRows, kDefaultRowHeight);
  const BOOL done = hide(m_hiddenRows, from, to, on);
  Redraw();
  return done;
}

BOOL CGXGridCore::HideCols(ROWCOL from, ROWCOL to, BOOL on) {
  const BOOL done = hide(m_hiddenCols, from, to, on);
  Redraw();
  return done;
}

BOOL CGXGridCore::IsRowHidden(ROWCOL row) const { return row < m_hiddenRows.size() && m_hiddenRows[row]; }
BOOL CGXGridCore::IsColHidden(ROWCOL col) const { return col < m_hiddenCols.size() && m_hiddenCols[col]; }

// Sizes and places

// A grid that supplies its own count has rows (columns) beyond what SetRowCount made: they take
// the default size until set otherwise.
int CGXGridCore::GetColWidth(ROWCOL col) {
  if (IsColHidden(col)) return 0;
  if (col < m_colWidths.size()) return m_colWidths[col];
  return col <= GetColCount() ? kDefaultColWidth : 0;
}
int CGXGridCore::GetRowHeight(ROWCOL row) {
  if (IsRowHidden(row)) return 0;
  if (row < m_rowHeights.size()) return m_rowHeights[row];
  return row <= GetRowCount() ? kDefaultRowHeight : 0;
}

BOOL CGXGridCore::SetColWidth(ROWCOL from, ROWCOL to, int width) {
  if (to >= m_colWidths.size() && to <= GetColCount()) resize(GetColCount(), m_colWidths, m_hiddenCols, kDefaultColWidth);
  if (from > to || to >= m_colWidths.size()) return FALSE;
  std::fill(m_colWidths.begin() + from, m_colWidths.begin() + to + 1, std::max(width, 0));
  Redraw();
  return TRUE;
}

BOOL CGXGridCore::SetRowHeight(ROWCOL from, ROWCOL to, int height) {
  if (to >= m_rowHeights.size() && to <= GetRowCount()) resize(GetRowCount(), m_rowHeights, m_hiddenRows, kDefaultRowHeight);
  if (from > to || to >= m_rowHeights.size()) return FALSE;
  std::fill(m_rowHeights.begin() + from, m_rowHeights.begin() + to + 1, std::max(height, 0));
  Redraw();
  return TRUE;
}

int CGXGridCore::rowTop(ROWCOL row) {
  int y = 0;
  for (ROWCOL r = 0; r < row; ++r) y += GetRowHeight(r);
  return y;
}

int CGXGridCore::colLeft(ROWCOL col) {
  int x = 0;
  for (ROWCOL c = 0; c < col; ++c) x += GetColWidth(c);
  return x;
}

CPoint CGXGridCore::scrolled() const {
  return m_pTable ? CPoint(m_pTable->horizontalOffset(), m_pTable->verticalOffset()) : CPoint(0, 0);
}

CRect CGXGridCore::CalcRectFromRowCol(ROWCOL top, ROWCOL left, ROWCOL bottom, ROWCOL right) {
  const CGXRange grown = WithCovers(CGXRange(top, left, bottom, right));
  top = grown.top, left = grown.left, bottom = grown.bottom, right = grown.right;
  CRect rect(colLeft(left), rowTop(top), colLeft(right + 1), rowTop(bottom + 1));
  // Rows and columns after the headers and the frozen ones scroll; those stay.
  const CPoint by = scrolled();
  if (left > m_frozenCols) rect.left -= by.x;
  if (right > m_frozenCols) rect.right -= by.x;
  if (top > m_frozenRows) rect.top -= by.y;
  if (bottom > m_frozenRows) rect.bottom -= by.y;
  return rect;
}

namespace {
// The row or column at a client coordinate; `border`: the coordinate lies within reach of its far
// edge, which then wins over the next one. Those up to `frozen` do not scroll and, coming first,
// win over the scrolled ones beneath them.
template <class SizeOf>
bool locate(int at, ROWCOL count, SizeOf sizeOf, int scroll, ROWCOL frozen, int reach, ROWCOL& index, bool& border) {
  int start = 0;
  for (ROWCOL i = 0; i <= count; ++i) {
    const int extent = sizeOf(i);
    if (extent == 0) continue;
    const int begin = start - (i > frozen ? scroll : 0), end = begin + extent;
    start += extent;
    border = at >= end - reach && at < end + reach;
    if (border || (at >= begin && at < end)) {
      index = i;
      return true;
    }
  }
  return false;
}
}  // namespace

int CGXGridCore::HitTest(CPoint point, ROWCOL* row, ROWCOL* col) {
  const int reach = m_param.m_wLineHitWidth;
  const CPoint by = scrolled();
  ROWCOL r = 0, c = 0;
  bool rowBorder = false, colBorder = false;
  const bool inRow = locate(
      point.y, GetRowCount(), [&](ROWCOL i) { return GetRowHeight(i); }, by.y, m_frozenRows, reach, r, rowBorder);
  const bool inCol = locate(
      point.x, GetColCount(), [&](ROWCOL i) { return GetColWidth(i); }, by.x, m_frozenCols, reach, c, colBorder);
  if (row) *row = inRow ? r : ROWCOL(-1);
  if (col) *col = inCol ? c : ROWCOL(-1);
  if (!inRow || !inCol) return GX_NOHIT;
  if (colBorder) return GX_VERTLINE;
  if (rowBorder) return GX_HORZLINE;
  if (r == 0 || c == 0) return GX_HEADERHIT;
  if (CGXRange covered; GetCoveredCellsRowCol(r, c, covered)) {
    if (row) *row = covered.top;
    if (col) *col = covered.left;
  }
  return IsOleDataSource() && onSelectionEdge(point, r, c) ? GX_SELEDGEHIT : GX_CELLHIT;
}

// Current cell and selection

BOOL CGXGridCore::SetCurrentCell(ROWCOL row, ROWCOL col, UINT flags) {
  if (row == 0 && col == 0) {
    m_currentRow = m_currentCol = 0;
    if (m_pTable) m_pTable->ShowCurrentCell(flags);
    return TRUE;
  }
  if (row == 0 || col == 0 || row > GetRowCount() || col > GetColCount() || !CanSelectCurrentCell(row, col)) return FALSE;
  m_currentRow = row;
  m_currentCol = col;
  if (m_pTable) m_pTable->ShowCurrentCell(flags);
  return TRUE;
}

BOOL CGXGridCore::CanSelectCurrentCell(ROWCOL, ROWCOL) { return TRUE; }

BOOL CGXGridCore::GetCurrentCell(ROWCOL* row, ROWCOL* col) const {
  if (row) *row = m_currentRow;
  if (col) *col = m_currentCol;
  return m_currentRow != 0 && m_currentCol != 0;
}

BOOL CGXGridCore::Copy() {
  const CGXRange range = clipboardRange();
  return range.IsValid() && CopyRange(range);
}

BOOL CGXGridCore::CopyRange(CGXRange range) {
  if (!range.IsValid()) return FALSE;
  range.top = std::max<ROWCOL>(range.top, 1);
  range.left = std::max<ROWCOL>(range.left, 1);
  QString text;
  for (ROWCOL r = range.top; r <= range.bottom; ++r) {
    if (IsRowHidden(r)) continue;
    bool first = true;
    for (ROWCOL c = range.left; c <= range.right; ++c) {
      if (IsColHidden(c)) continue;
      if (!first) text += u'\t';
      first = false;
      CGXRange covered;
      if (!GetCoveredCellsRowCol(r, c, covered) || (covered.top == r && covered.left == c)) {
        CGXControl* control = GetControl(r, c);
        text += ToQString(control ? control->GetCopyText(r, c, ComposeStyleRowCol(r, c)) : GetValueRowCol(r, c));
      }
    }
    text += u"\r\n";
  }
  QApplication::clipboard()->setText(text);
  return TRUE;
}

// Events

BOOL CGXGridCore::OnStartEditing(ROWCOL, ROWCOL) { return TRUE; }
BOOL CGXGridCore::OnEndEditing(ROWCOL, ROWCOL) { return TRUE; }
BOOL CGXGridCore::OnTrackColWidthMove(ROWCOL, int width) { return width >= m_param.m_nMinTrackColWidth; }
BOOL CGXGridCore::OnTrackRowHeightMove(ROWCOL, int height) { return height >= m_param.m_nMinTrackRowHeight; }
void CGXGridCore::OnEndTracking(ROWCOL, int) {}
BOOL CGXGridCore::OnGridKeyDown(UINT, UINT, UINT) { return FALSE; }
void CGXGridCore::OnMovedCurrentCellByKey(ROWCOL, ROWCOL) {}
BOOL CGXGridCore::OnValidateCell(ROWCOL, ROWCOL) { return TRUE; }
void CGXGridCore::OnChangedSelection() {}
void CGXGridCore::OnModifyCell(ROWCOL, ROWCOL) {}
BOOL CGXGridCore::StartEditing() { return m_pTable && m_pTable->StartEditing(); }
BOOL CGXGridCore::IsEditing() const { return m_pTable && m_pTable->IsEditing(); }
void CGXGridCore::CancelEditing() {
  if (m_pTable) m_pTable->DiscardEditor();
}
BOOL CGXGridCore::TransferCurrentCell() { return !m_pTable || m_pTable->TransferEditor(); }
BOOL CGXGridCore::EndEditing() { return !m_pTable || m_pTable->CommitEditor(); }

void CGXGridCore::ShowScrollBars(bool shown) {
  if (!m_pTable) return;
  const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  m_pTable->setHorizontalScrollBarPolicy(policy);
  m_pTable->setVerticalScrollBarPolicy(policy);
}
void CGXGridCore::SetViewMargins(const CRect& margins) {
  if (m_pTable) m_pTable->SetMargins(margins.left, margins.top, margins.right, margins.bottom);
}
BOOL CGXGridCore::OnLButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint) { return FALSE; }
BOOL CGXGridCore::OnLButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) { return FALSE; }
BOOL CGXGridCore::OnLButtonHitHeader(ROWCOL, ROWCOL, UINT, CPoint) { return FALSE; }
BOOL CGXGridCore::OnLButtonHitRowCol(ROWCOL, ROWCOL, UINT, CPoint) { return TRUE; }
void CGXGridCore::OnLButtonReleasedRowCol(ROWCOL, ROWCOL, int, UINT, CPoint) {}
void CGXGridCore::OnLButtonClickedOutside(UINT, CPoint) {}
void CGXGridCore::OnDrawTopDC(CDC*) {}

HCURSOR CGXGridCore::OnGridCursor(CPoint, int) { return nullptr; }

// Drawing

void CGXGridCore::OnGridPrepareDC(CDC* dc) {
  dc->SetMapMode(1 /* MM_TEXT */);
  dc->SetBkMode(TRANSPARENT);
}

void CGXGridCore::OnGridDraw(CDC* dc) { DrawRange(dc, CGXRange(0, 0, GetRowCount(), GetColCount())); }

void CGXGridCore::DrawRange(CDC* dc, const CGXRange& range, bool screen) {
  if (!range.IsValid()) return;
  CRect clip;
  const int clipKind = dc->GetClipBox(&clip);
  if (clipKind == NULLREGION) return;
  const bool clipped = clipKind != ERROR_REGION;
  int y = 0;
  for (ROWCOL r = range.top; r <= range.bottom; ++r) {
    const int height = GetRowHeight(r);
    int x = 0;
    for (ROWCOL c = range.left; c <= range.right && height > 0; ++c) {
      const int width = GetColWidth(c);
      CGXRange covered;
      if (GetCoveredCellsRowCol(r, c, covered)) {
        if (r == std::max(covered.top, range.top) && c == std::max(covered.left, range.left))
          drawCovered(dc, covered, range, CPoint(x, y), screen);
      } else if (CRect cell(x, y, x + width, y + height), visible;
                 width > 0 && (!clipped || visible.IntersectRect(cell, clip))) {
        drawCell(dc, cell, r, c, screen);
      }
      x += width;
    }
    y += height;
  }
}

void CGXGridCore::drawCovered(CDC* dc, const CGXRange& covered, const CGXRange& range, CPoint first, bool screen) {
  // Pixels of the columns (rows) from `from` up to, not including, `end`.
  const auto widths = [&](ROWCOL from, ROWCOL end) {
    int sum = 0;
    for (ROWCOL c = from; c < end; ++c) sum += GetColWidth(c);
    return sum;
  };
  const auto heights = [&](ROWCOL from, ROWCOL end) {
    int sum = 0;
    for (ROWCOL r = from; r < end; ++r) sum += GetRowHeight(r);
    return sum;
  };
  const ROWCOL firstRow = std::max(covered.top, range.top), firstCol = std::max(covered.left, range.left);
  const CRect shown(first.x, first.y, first.x + widths(firstCol, std::min(covered.right, range.right) + 1),
                    first.y + heights(firstRow, std::min(covered.bottom, range.bottom) + 1));
  if (shown.IsRectEmpty()) return;
  CRect visible;
  if (CRect clip; dc->GetClipBox(&clip) != ERROR_REGION && !visible.IntersectRect(shown, clip)) return;
  const CRect whole(shown.left - widths(covered.left, firstCol), shown.top - heights(covered.top, firstRow),
                    shown.right + widths(range.right + 1, covered.right + 1),
                    shown.bottom + heights(range.bottom + 1, covered.bottom + 1));
  if (whole == shown) {
    drawCell(dc, whole, covered.top, covered.left, screen);
    return;
  }
  const int saved = dc->SaveDC();
  dc->IntersectClipRect(&shown);
  drawCell(dc, whole, covered.top, covered.left, screen);
  dc->RestoreDC(saved);
}

std::vector<CGXRange> CGXGridCore::CalcPrintPages(const CRect& page) {
  // Runs of whole rows (columns) that fit into the page's height (width); one at least.
  const auto runs = [](ROWCOL count, int room, auto sizeOf) {
    std::vector<std::pair<ROWCOL, ROWCOL>> out;
    ROWCOL first = 1;
    while (first <= count) {
      int used = 0;
      ROWCOL last = first;
      for (ROWCOL i = first; i <= count && (i == first || used + sizeOf(i) <= room); ++i) {
        used += sizeOf(i);
        last = i;
      }
      out.emplace_back(first, last);
      first = last + 1;
    }
    return out;
  };
  const int headerWidth = GetColWidth(0), headerHeight = GetRowHeight(0);
  const auto rows = runs(GetRowCount(), page.Height() - headerHeight, [&](ROWCOL r) { return GetRowHeight(r); });
  const auto cols = m_param.m_bPrintFitToPageWidth && GetColCount() > 0
                        ? std::vector<std::pair<ROWCOL, ROWCOL>>{{1, GetColCount()}}
                        : runs(GetColCount(), page.Width() - headerWidth, [&](ROWCOL c) { return GetColWidth(c); });
  std::vector<CGXRange> pages;
  for (const auto& [left, right] : cols)
    for (const auto& [top, bottom] : rows) pages.emplace_back(top, left, bottom, right);
  return pages;
}

void CGXGridCore::PrintPage(CDC* dc, const CRect& page, const CGXRange& range) {
  m_bPrinting = true;
  const int saved = dc->SaveDC();
  OnGridPrepareDC(dc);
  // One logical unit a screen pixel, whatever the device's resolution.
  const int dpiX = dc->GetDeviceCaps(LOGPIXELSX), dpiY = dc->GetDeviceCaps(LOGPIXELSY);
  if (dpiX > 0 && dpiY > 0 && (dpiX != kScreenDpi || dpiY != kScreenDpi)) {
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(kScreenDpi, kScreenDpi);
    dc->SetViewportExt(dpiX, dpiY);
  }
  dc->IntersectClipRect(&page);
  const int headerWidth = GetColWidth(0), headerHeight = GetRowHeight(0);
  const CPoint origin = dc->GetWindowOrg();
  const auto at = [&](int x, int y) { dc->SetWindowOrg(origin.x - page.left - x, origin.y - page.top - y); };
  // The headers of the page's rows and columns, then its cells.
  if (headerHeight) {
    at(headerWidth, 0);
    DrawRange(dc, CGXRange(0, range.left, 0, range.right));
  }
  if (headerWidth) {
    at(0, headerHeight);
    DrawRange(dc, CGXRange(range.top, 0, range.bottom, 0));
    if (headerHeight) {
      at(0, 0);
      DrawRange(dc, CGXRange(0, 0));
    }
  }
  at(headerWidth, headerHeight);
  DrawRange(dc, range);
  dc->RestoreDC(saved);
  m_bPrinting = false;
}

void CGXGridCore::Redraw() {
  if (m_pTable && !m_param.m_bLockUpdate) m_pTable->Sync();
}
