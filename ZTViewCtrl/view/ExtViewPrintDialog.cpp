// The print dialog as the extended view runs it: what the dialog is told of the job, and the
// printer it hands back, which becomes the application's.
#include "ZTChart/elements/chart/CPageSettings.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "dialogs/PrintDlgEx.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace {

int CountCharts(XProject* project) {
  int count = 0;
  XPtr<XIterator> scenarios;
  if (project) project->EnumScenarios(&scenarios);
  for (XPtr<vlx::XObj> item; scenarios && scenarios->GetNext(&item) && item;) {
    XPtr<XIterator> charts;
    if (auto* scenario = dynamic_cast<XChScenario*>(item.get())) scenario->EnumCharts(&charts);
    count += charts ? int(charts->GetSize()) : 0;
  }
  return count;
}

int CountSubCharts(XChart* chart) {
  XPtr<XIterator> subCharts;
  if (chart) chart->EnumSubCharts(&subCharts);
  return subCharts ? int(subCharts->GetSize()) : 0;
}

// Hands the dialog's printer to the application and the job; frees it when there is no holder.
bool TakeDialogPrinter(CPrintDlgEx& dialog, CPrintInfo& info) {
  IPrintDataHolder* holder = IPrintDataHolder::OfApp();
  if (!holder || !dialog.GetDevModeHandle() || !dialog.GetDevNamesHandle()) {
    GlobalFree(dialog.GetDevModeHandle());
    GlobalFree(dialog.GetDevNamesHandle());
    return false;
  }
  holder->SetPrintData(dialog.GetDevModeHandle(), dialog.GetDevNamesHandle());
  holder->GetPrintData(&info.m_pd.hDevMode, &info.m_pd.hDevNames);
  return true;
}

void Repaint(CWnd* window) {
  if (!window) return;
  window->Invalidate();
  window->UpdateWindow();
}

}  // namespace

bool CZTExtView::RunPrintDialog(CPrintInfo& info, CPrintSettings& settings) {
  UseFilePrinterWithoutPrinter();
  // Reading the page settings puts the chart's sheet into the application's device mode, before
  // the dialog takes its copy: the dialog hands that copy back, and the chart's page follows it.
  CPageSettings page;
  const bool fitToOne = GetPageSettings(&page) && page.fitToPage && page.pagesAcross == 1 && page.pagesDown == 1;
  CZTSelection* selection = GetSelection();
  CPrintDlgEx dialog(&settings, false, selection && !selection->GetSelectionList().IsEmpty(), myAfxGetMainWnd());
  XPtr<XChart> chart = GetZTChart()->GetXChart();
  CPrintDlgInfo about;
  about.oneChart = CountCharts(GetXProject()) <= 1;
  about.oneSubChart = CountSubCharts(chart.get()) <= 1;
  about.onePagePerSubChart = fitToOne ? 1 : 0;
  dialog.SetPrintDlgInfo(about);
  dialog.SetNavigationArrows(false, CountSubCharts(chart.get()) > 1);
  if (dialog.DoModal() != IDOK) {
    GlobalFree(dialog.GetDevModeHandle());
    GlobalFree(dialog.GetDevNamesHandle());
    return false;
  }
  m_bNavigationArrows = dialog.GetNavigationArrows();
  settings = dialog.GetPrintSettings();
  if (!TakeDialogPrinter(dialog, info)) return false;
  DoUpdatePageSetupFromDevmode();
  if (dialog.IsCloseMode()) return false;
  Repaint(myAfxGetMainWnd());
  return true;
}

bool CZTExtView::RunSimplePrintDialog(CPrintInfo& info, CPrintSettings& settings, bool noChanges) {
  UseFilePrinterWithoutPrinter();
  CPageSettings page;
  if (!noChanges && GetZTChart()) GetPageSettings(&page);
  CPrintDlgEx dialog(&settings, true, false, noChanges ? static_cast<CWnd*>(this) : myAfxGetMainWnd());
  if (noChanges) dialog.DisableChanges();
  if (dialog.DoModal() != IDOK) {
    GlobalFree(dialog.GetDevModeHandle());
    GlobalFree(dialog.GetDevNamesHandle());
    return false;
  }
  settings = dialog.GetPrintSettings();
  if (!TakeDialogPrinter(dialog, info)) return false;
  if (noChanges) return true;
  DoUpdatePageSetupFromDevmode();
  Repaint(myAfxGetMainWnd());
  return !dialog.IsCloseMode();
}
