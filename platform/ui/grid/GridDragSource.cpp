// The grid as the source of a drag: a left press on a cell the grid allows, then a move beyond
// the desktop's drag distance, drags what the grid caches for that cell, as a copy.
#include <QApplication>
#include <QMouseEvent>

#include "GridTable.h"
#include "platform/ui/Clipboard.h"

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
    if (m_core->HitTest(CPoint(client.x(), client.y()), &row, &col) == GX_CELLHIT && m_core->DndStartDragDrop(row, col)) {
      m_dragCell = std::make_pair(row, col);
      m_dragStart = at;
    }
    return false;
  }
  if (!m_dragCell || !(mouse->buttons() & Qt::LeftButton) ||
      (at - m_dragStart).manhattanLength() < QApplication::startDragDistance())
    return false;
  const auto [row, col] = *m_dragCell;
  m_dragCell.reset();
  COleDataSource source;
  if (!m_core->OnDndCacheGlobalData(source, row, col)) return false;
  source.DoDragDrop(DROPEFFECT_COPY);
  return true;
}
