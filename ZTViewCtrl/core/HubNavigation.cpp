// The hub's navigation: a sub-chart or position shown in the active chart view, and sub-charts
// printed through a temporary extended view.
#include "VLZtxx/utils/DefaultStyles.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/view/ZTSECPanWnd.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"

bool CChartAppImpl::navigateSubchart(XChSubChart* subChart, XChPosition* position) {
  CZTView* view = getActiveView();
  CZTChart* chart = view ? view->GetZTChart() : nullptr;
  if (!chart) return false;
  XPtr<XChSubChart> target(subChart);
  if (position) {
    target = nullptr;
    position->GetSubChart(&target);
  }
  if (!target || chart->GetXProject() != XGetProject(target.get())) return false;
  CZTView* shown = view->NavigateSubchart(target.get(), nullptr);
  if (view->IsOverviewShown()) {
    CRect place;
    if (CWnd* overview = view->GetOverviewWindow()) overview->GetWindowRect(&place);
    view->HideOverviewWnd();
    if (!shown) return false;
    shown->DoOverviewWindow(CPoint(place.right, place.top));
  }
  if (!shown) return false;
  if (position) shown->DoSelectPosition(position, false, false);
  return true;
}

XChSubChart* CChartAppImpl::getActiveSubchart() {
  CZTView* view = getActiveView();
  return view ? view->GetXSubChart() : nullptr;
}

bool CChartAppImpl::printSubcharts(std::vector<XChSubChart*>& subCharts) {
  if (subCharts.empty()) return false;
  CZTExtView printer;
  CWnd* main = getMainWnd() ? getMainWnd() : AfxGetMainWnd();
  if (main) printer.Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 1, 1), main, UINT(-1));
  printer.DoPrintSubcharts(subCharts, 0);
  if (printer.GetSafeHwnd()) printer.DestroyWindow();
  return true;
}
