// The chart view's commands on the whole chart: deleting it (never the last one of its scenario)
// and renaming it.
#include <vector>

#include "ZTChart/elements/chart/CZTChart.h"
#include "document/ChartDialogs.h"
#include "document/ModelStrings.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/MessageBox.h"
#include "view/ZentaraView.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

size_t ChartCount(XChScenario* scenario) {
  XPtr<XIterator> charts;
  scenario->EnumCharts(&charts);
  size_t count = 0;
  for (XPtr<vlx::XObj> item; charts && charts->GetNext(&item);) count += XPtr<XChart>(item.get()) ? 1 : 0;
  return count;
}

CString ChartName(XChart* chart) {
  auto* named = dynamic_cast<XObject*>(chart);
  return named ? named->GetName() : CString();
}

}  // namespace

void CZentaraView::OnDeleteChart() {
  CZTChart* shown = GetZTChart();
  XChart* chart = GetXChart();
  CZTModel* model = GetModel();
  XPtr<XChScenario> scenario;
  if (chart) chart->GetScenario(&scenario);
  if (!shown || !model || !GetDocument() || !scenario) return;
  if (ChartCount(scenario.get()) <= 1) return void(AfxMessageBox(ModelString(IDS_LAST_CHART), MB_OK | MB_ICONEXCLAMATION));
  if (CDeleteChartDlg(this).DoModal() != IDOK) return;
  ClearParentForFind();
  CZTTransaction step(model, ModelString(IDS_DELETE_CHART));
  CXObjList doomed;
  doomed.AddTail(chart);
  model->DeleteObjects(&doomed, 0, shown);
}

void CZentaraView::OnRenameChart() {
  XChart* chart = GetXChart();
  CZTModel* model = GetModel();
  if (!GetZTChart() || !chart || !model || !GetDocument()) return;
  const CString old = ChartName(chart);
  CRenameChartDialog dialog(old, this);
  if (dialog.DoModal() != IDOK || dialog.m_name == old || !ValidateChartName(chart, dialog.m_name, false)) return;
  CZTTransaction step(model, ModelString(IDS_RENAME_CHART));
  XVariant name;
  name.SetString(dialog.m_name);
  model->DoCommand(CZTCommand(name, chart, 0, 0));
}
