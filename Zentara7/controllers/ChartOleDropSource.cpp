#include "controllers/ChartOleDropSource.h"

#include <QApplication>
#include <QWidget>

#include "platform/ui/Cursor.h"
#include "view/ZentaraView.h"

void CChartOleDropSource::GiveFeedback(DROPEFFECT effect) {
  if (CZentaraView* view = m_bFeedbackFromView ? ChartViewUnderCursor() : nullptr) view->QueryDragTool(effect);
}

CZentaraView* CChartOleDropSource::ChartViewUnderCursor() {
  POINT at{};
  if (!GetCursorPos(&at)) return nullptr;
  // The view's window may hold child windows of its own (the scrolled area).
  for (QWidget* widget = QApplication::widgetAt(at.x, at.y); widget; widget = widget->parentWidget())
    if (auto* view = dynamic_cast<CZentaraView*>(CWnd::FromHandle(widget))) return view;
  return nullptr;
}
