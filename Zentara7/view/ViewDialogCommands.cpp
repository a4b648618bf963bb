// The view's document dialogs and commands: the project properties sheet, Optimize Branch Styles
// and the help topics.
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "document/ModelStrings.h"
#include "document/ProjectProperties.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "view/ZentaraView.h"

void CZentaraView::OnProjectProperties() {
  CZTModel* model = GetModel();
  if (!model) return;
  CProjectProps sheet(this);
  CGlobalPropPage general(model);
  CHierPropPage summary(model);
  CVersionPropPage contents(model);
  sheet.AddPage(&general);
  sheet.AddPage(&summary);
  sheet.AddPage(&contents);
  if (sheet.DoModal() != IDOK) return;
  CZTTransaction step(model, ModelString(IDS_PROJECT_PROPERTIES));
  summary.Save();
}

void CZentaraView::OnOptimizeBranchStyles() {
  CZTChart* chart = GetZTChart();
  CZTModel* model = GetModel();
  if (!chart || !model) return;
  CZTTransaction step(model, ModelString(IDS_OPTIMIZE_BRANCH_STYLE));
  chart->OptimizeLayout();
  chart->RemoveSubchartFromOptimizeLayout();
}

void CZentaraView::OnHelpTopic(UINT id) {
  // Keyboard, Commands, Using Help.
  constexpr int kTopics[] = {235, 118, 2};
  DoCallHelp(kTopics[id - 141], eTopic);
}
