// Frozen rows and columns: the first rows and columns after the headers stay in place while the
// others scroll beneath them, and the frozen columns that work as row headers select whole rows
// (below the frozen rows: the corner is no row's header).
// The view scrolls as if nothing were frozen; the frozen parts are drawn, hit and placed at their
// unscrolled positions over what lies beneath them.
#include <QItemSelection>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <climits>

#include "../src/EventTranslation.h"
#include "GridTable.h"
#include "platform/ui/Messages.h"

void CGXGridCore::SetFrozenRows(ROWCOL rows) {
  m_frozenRows = rows;
  Redraw();
}

void CGXGridCore::SetFrozenCols(ROWCOL cols, ROWCOL headerCols) {
  m_frozenCols = cols;
  m_headerCols = std::min(headerCols, cols);
  Redraw();
}

CSize CGXGridCore::FrozenExtent() {
  CSize extent(0, 0);
  for (ROWCOL c = 1; c <= std::min(m_frozenCols, GetColCount()); ++c) extent.cx += GetColWidth(c);
  for (ROWCOL r = 1; r <= std::min(m_frozenRows, GetRowCount()); ++r) extent.cy += GetRowHeight(r);
  return extent;
}

namespace {
bool FrozenRow(CGXGridCore* core, const QModelIndex& index) { return core && ROWCOL(index.row()) < core->GetFrozenRows(); }
bool FrozenCol(CGXGridCore* core, const QModelIndex& index) { return core && ROWCOL(index.column()) < core->GetFrozenCols(); }
}  // namespace

void CGridTable::drawCells(CDC& dc) {
  const ROWCOL rows = m_core->GetRowCount(), cols = m_core->GetColCount();
  const ROWCOL frozenRows = std::min(m_core->GetFrozenRows(), rows), frozenCols = std::min(m_core->GetFrozenCols(), cols);
  const CSize band = m_core->FrozenExtent();
  const int dx = horizontalOffset(), dy = verticalOffset(), far = INT_MAX / 4;
  struct Part {
    CGXRange range;
    CPoint origin;
    CRect clip;
  };
  const Part parts[] = {
      {CGXRange(frozenRows + 1, frozenCols + 1, rows, cols), CPoint(band.cx - dx, band.cy - dy), CRect(band.cx, band.cy, far, far)},
      {CGXRange(1, frozenCols + 1, frozenRows, cols), CPoint(band.cx - dx, 0), CRect(band.cx, 0, far, band.cy)},
      {CGXRange(frozenRows + 1, 1, rows, frozenCols), CPoint(0, band.cy - dy), CRect(0, band.cy, band.cx, far)},
      {CGXRange(1, 1, frozenRows, frozenCols), CPoint(0, 0), CRect(0, 0, band.cx, band.cy)},
  };
  for (const Part& part : parts) {
    if (!part.range.IsValid()) continue;
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&part.clip);
    dc.SetViewportOrg(part.origin.x, part.origin.y);
    m_core->DrawRange(&dc, part.range, true);
    dc.RestoreDC(saved);
  }
}

QModelIndex CGridTable::indexAt(const QPoint& point) const {
  if (!m_core) return QTableView::indexAt(point);
  // A point over a frozen part names what is drawn there, not what is scrolled beneath it.
  const CSize band = m_core->FrozenExtent();
  QPoint unscrolled = point;
  if (point.x() < band.cx) unscrolled.rx() -= horizontalOffset();
  if (point.y() < band.cy) unscrolled.ry() -= verticalOffset();
  return QTableView::indexAt(unscrolled);
}

QRect CGridTable::visualRect(const QModelIndex& index) const {
  QRect rect = QTableView::visualRect(index);
  if (FrozenCol(m_core, index)) rect.translate(horizontalOffset(), 0);
  if (FrozenRow(m_core, index)) rect.translate(0, verticalOffset());
  return rect;
}

void CGridTable::scrollTo(const QModelIndex& index, ScrollHint hint) {
  const int x = horizontalScrollBar()->value(), y = verticalScrollBar()->value();
  QTableView::scrollTo(index, hint);
  if (!m_core || !index.isValid()) return;
  // A frozen line needs no scrolling; a scrolled one must come out from under the frozen ones.
  const CSize band = m_core->FrozenExtent();
  const QRect shown = QTableView::visualRect(index);
  if (FrozenCol(m_core, index)) horizontalScrollBar()->setValue(x);
  else if (shown.left() < band.cx) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (band.cx - shown.left()));
  if (FrozenRow(m_core, index)) verticalScrollBar()->setValue(y);
  else if (shown.top() < band.cy) verticalScrollBar()->setValue(verticalScrollBar()->value() - (band.cy - shown.top()));
}

void CGridTable::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  if (m_core && (m_core->GetFrozenRows() || m_core->GetFrozenCols())) viewport()->update();
}

bool CGridTable::rowHeaderPress(QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint client = viewport()->mapTo(this, mouse->position().toPoint());
  const CPoint point(client.x(), client.y());
  ROWCOL row = 0, col = 0;
  const CGXGridParam& param = *m_core->GetParam();
  if (mouse->button() != Qt::LeftButton || !param.m_bAllowSelection || CellHit(m_core->HitTest(point, &row, &col)) != GX_CELLHIT ||
      col > m_core->GetHeaderCols() || row <= m_core->GetFrozenRows())
    return false;
  const UINT flags = MouseFlags(mouse->buttons(), mouse->modifiers());
  m_swallowRelease = true;
  m_hitSwallowed = !m_core->OnLButtonHitRowCol(row, col, flags, point);
  if (m_hitSwallowed || !m_core) return true;
  ROWCOL current = 0, unused = 0;
  const bool extend = (flags & MK_SHIFT) && (m_rowAnchor || m_core->GetCurrentCell(&current, &unused));
  const ROWCOL from = extend ? (m_rowAnchor ? m_rowAnchor : current) : row;
  if (!extend) m_rowAnchor = row;
  const bool adding = (flags & MK_CONTROL) && param.m_bMultipleSelection;
  const int cols = m_model->columnCount(), first = std::min(int(m_core->GetHeaderCols()), cols - 1);
  selectionModel()->setCurrentIndex(m_model->index(int(row) - 1, first), QItemSelectionModel::NoUpdate);
  const QItemSelection rows(m_model->index(int(std::min(from, row)) - 1, 0), m_model->index(int(std::max(from, row)) - 1, cols - 1));
  selectionModel()->select(rows, adding ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
  return true;
}
