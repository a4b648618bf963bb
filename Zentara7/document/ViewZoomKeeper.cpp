#include "document/ViewZoomKeeper.h"

#include "ZTChart/view/CZTView.h"
#include "ZtCommon/ChartWindow.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Wnd.h"

namespace {

// The tab window that shows the view as its active tab; null for a view that is not one.
CWnd* ShownTabWindow(CZTView* view) {
  CWnd* parent = view->GetParent();
  auto* tabs = dynamic_cast<IChartWindow*>(parent);
  return tabs && tabs->HasTab(view) && tabs->IsActiveTab(view) ? parent : nullptr;
}

void SetRedraw(CWnd* window, bool on) {
  if (QWidget* widget = window->GetSafeHwnd()) widget->setUpdatesEnabled(on);
}

}  // namespace

CViewZoomKeeper::CViewZoomKeeper(CDocument& document) {
  for (CView* view : document.GetViews()) {
    auto* chartView = dynamic_cast<CZTView*>(view);
    if (!chartView) continue;
    m_zooms[chartView] = {chartView->GetZoomLevel(), chartView->GetZoomMode(), chartView->GetLogicalCenterPoint()};
    CWnd* tabs = ShownTabWindow(chartView);
    chartView->ScrollLockUpdate();
    CWnd* window = tabs ? tabs : chartView;
    SetRedraw(window, false);
    m_frozen[chartView] = window;
  }
}

void CViewZoomKeeper::Restore() {
  for (const auto& [view, window] : m_frozen) {
    const CZoom& zoom = m_zooms[view];
    if (zoom.mode == CZoomView::kZoomFit) {
      view->SetZoomMode(CZoomView::kZoomNormal);  // fitted to the new chart, not left as it was
      view->DoZoomToFit();
    } else {
      CPoint centre = zoom.centre;
      view->DoZoomToScale(zoom.scale, &centre);
    }
    view->ScrollUnlockUpdate();
    view->UpdateZoomBars();
    SetRedraw(window, true);
    window->Invalidate(FALSE);
  }
  m_frozen.clear();
  m_zooms.clear();
}
