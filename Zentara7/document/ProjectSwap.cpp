// A project swapped into an open document, every chart view keeping its zoom.
#include <map>

#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/DataSearchHolder.h"
#include "ZtCommon/ChartWindow.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/Wnd.h"
#include "vlx/XPtr.h"

namespace {

struct CZoomInfo {
  float scale = 1.0f;
  int mode = 0;
  CPoint centre;
};

// The tab window that shows the view as its active tab; null for a view that is not one.
CWnd* ShownTabWindow(CZTView* view) {
  CWnd* parent = view->GetParent();
  auto* tabs = dynamic_cast<IChartWindow*>(parent);
  return tabs && tabs->HasTab(view) && tabs->IsActiveTab(view) ? parent : nullptr;
}

void SetRedraw(CWnd* window, bool on) {
  if (QWidget* widget = window->GetSafeHwnd()) widget->setUpdatesEnabled(on);
}

void RestoreZoom(CZTView* view, const CZoomInfo& zoom) {
  if (zoom.mode == CZoomView::kZoomFit) {
    view->SetZoomMode(CZoomView::kZoomNormal);  // fitted to the new chart, not left as it was
    view->DoZoomToFit();
    return;
  }
  CPoint centre = zoom.centre;
  view->DoZoomToScale(zoom.scale, &centre);
}

}  // namespace

void CZentaraDoc::ReplaceProject(XProject* project) {
  const XPtr<XProject> old(m_model.GetProject());  // released once the views have left it
  std::map<CZTView*, CZoomInfo> zooms;
  std::map<CZTView*, CWnd*> frozen;
  for (CView* view : GetViews()) {
    auto* chartView = dynamic_cast<CZTView*>(view);
    if (!chartView) continue;
    zooms[chartView] = {chartView->GetZoomLevel(), chartView->GetZoomMode(), chartView->GetLogicalCenterPoint()};
    if (CWnd* tabs = ShownTabWindow(chartView)) {
      chartView->ScrollLockUpdate();
      SetRedraw(tabs, false);
      frozen[chartView] = tabs;
    }
  }
  XChartApp* hub = GetRegisteredApp();
  UpdateAllViews(nullptr, kHintBeforeReload);
  if (hub && old && !m_bInternal) hub->NotifyDocumentClosed(old.get());

  CDataSearchHolder search;
  const bool searched = getSearchExpression(&search);
  m_model.SetProject(project);
  if (searched) storeSearchExpression(&search, true, true);
  // The sort settings leave the old project; the views follow through the hints around the swap.
  RefreshSortProject();
  m_refreshable = -1;

  if (hub && project && !m_bInternal) hub->NotifyDocumentOpened(project);
  UpdateAllViews(nullptr, kHintAfterReload);
  for (const auto& [view, zoom] : zooms)
    if (!frozen.count(view)) RestoreZoom(view, zoom);
  for (const auto& [view, tabs] : frozen) {
    RestoreZoom(view, zooms[view]);
    view->ScrollUnlockUpdate();
    view->UpdateZoomBars();
    SetRedraw(tabs, true);
    tabs->Invalidate(FALSE);
  }
  SetModifiedFlag(TRUE);
}
