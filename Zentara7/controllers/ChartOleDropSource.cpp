#include "controllers/ChartOleDropSource.h"

#include <QApplication>
#include <QWidget>

#include "controllers/ZTController.h"
#include "platform/ui/Cursor.h"
#include "view/ZentaraView.h"

void CChartOleDropSource::GiveFeedback(DROPEFFECT effect) {
  CZentaraView* view = m_bFeedbackFromView ? ChartViewUnderCursor() : nullptr;
  CZTController* controller = view ? view->GetViewport().GetController() : nullptr;
  if (controller) controller->DragOverBox(effect);
}

CZentaraView* CChartOleDropSource::ChartViewUnderCursor() {
  POINT at{};
  if (!GetCursorPos(&at)) return nullptr;
  // The view's window may hold child windows of its own (the scrolled area).
  for (QWidget* widget = QApplication::widgetAt(at.x, at.y); widget; widget = widget->parentWidget())
    if (auto* view = dynamic_cast<CZentaraView*>(CWnd::FromHandle(widget))) return view;
  return nullptr;
}
