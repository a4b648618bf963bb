// The grid as the source of a drag: a left press at the selection's edge, or in a header column
// of a selected row, on a cell the grid allows, then a move beyond the desktop's drag distance,
// drags what the grid caches for that cell, as a copy.
#include <QApplication>
#include <QMouseEvent>
#include <algorithm>

#include "GridTable.h"
#include "platform/ui/Clipboard.h"

namespace {
// How far inside a selected range's lines its edge reaches, in pixels.
constexpr int kSelectionEdgeWidth = 4;
}  // namespace

bool CGXGridCore::onSelectionEdge(CPoint point, ROWCOL row, ROWCOL col) {
  CGXRange range(row, col);
  const auto holding = std::ranges::find_if(m_ranges, [&](const CGXRange& selected) { return selected.IsCellInRange(row, col); });
  if (holding != m_ranges.end()) range = *holding;
  else if (!IsCurrentCell(row, col)) return false;
  const CRect rect = CalcRectFromRowCol(range.top, range.left, range.bottom, range.right);
  const int edge = m_param.m_wLineHitWidth + kSelectionEdgeWidth;
  return rect.PtInRect(point) && (point.x < rect.left + edge || point.x >= rect.right - edge || point.y < rect.top + edge ||
                                  point.y >= rect.bottom - edge);
}

BOOL CGXGridCore::DndStartDragDrop(ROWCOL, ROWCOL) { return FALSE; }

BOOL CGXGridCore::OnDndCacheGlobalData(COleDataSource&, ROWCOL, ROWCOL) { return FALSE; }

bool CGridTable::dragSource(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (type == QEvent::MouseButtonRelease) {
    m_dragCell.reset();
    return false;
  }
  const QPoint at = mouse->position().toPoint();
  if (type == QEvent::MouseButtonPress) {
    m_dragCell.reset();
    if (mouse->button() != Qt::LeftButton) return false;
    const QPoint client = viewport()->mapTo(this, at);
    ROWCOL row = 0, col = 0;
    const int hit = m_core->HitTest(CPoint(client.x(), client.y()), &row, &col);
    const bool rowHeader = hit == GX_CELLHIT && col <= m_core->GetHeaderCols() && m_core->IsCellSelected(row, col);
    if (!m_core->IsOleDataSource() || (hit != GX_SELEDGEHIT && !rowHeader) || !m_core->DndStartDragDrop(row, col)) return false;
    m_dragCell = std::make_pair(row, col);
    m_dragStart = at;
    // A press at the edge drags; it selects nothing, nor does its release click.
    if (hit != GX_SELEDGEHIT) return false;
    m_swallowRelease = true;
    m_hitSwallowed = false;
    return true;
  }
  if (!m_dragCell || !(mouse->buttons() & Qt::LeftButton) ||
      (at - m_dragStart).manhattanLength() < QApplication::startDragDistance())
    return false;
  const auto [row, col] = *m_dragCell;
  m_dragCell.reset();
  COleDataSource source;
  if (!m_core->OnDndCacheGlobalData(source, row, col)) return false;
  source.DoDragDrop(DROPEFFECT_COPY);
  // The drag took the release.
  m_swallowRelease = m_hitSwallowed = false;
  return true;
}
