// The chart view's commands on the whole chart: deleting it (never the last one of its scenario),
// renaming it, and its default layout style.
#include <vector>

#include "VLZtxx/ChartRules.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "ZT5Wizard/ChartStyleChooser.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "controllers/NewPositionControllers.h"
#include "controllers/SelectController.h"
#include "document/ModelProperties.h"
#include "document/ChartDialogs.h"
#include "document/ModelStrings.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "view/ChartStyleTable.h"
#include "view/ViewStrings.h"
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

// A style whose arrangement is this family lays out assistants only.
constexpr int kAssistantFamily = 21;

// The style the main window's table gives a chart-style command; false when it gives none.
bool StyleOfCommand(UINT id, int& style) {
  const auto* table = dynamic_cast<const IChartStyleTable*>(AfxGetMainWnd());
  return table && table->GetChartStyleArrangement(id, style);
}

bool IsAssistantStyle(int style) { return (style & 31) == kAssistantFamily; }

// The root box of every sub-chart of the chart: the first box its page shows, the chart's top
// box or the page's stand-in for the box the sub-chart opens at. The invisible top of a page is
// no root here: only the chart's own takes a style.
std::vector<XPtr<XChPosition>> SubChartRoots(XChart* chart) {
  std::vector<XPtr<XChPosition>> roots;
  XPtr<XIterator> subCharts;
  if (chart) chart->EnumSubCharts(&subCharts);
  const XPositionCallback first = [](XChPosition* box, void* out) {
    if (auto& found = *static_cast<XPtr<XChPosition>*>(out); !found) found = box;
  };
  for (XPtr<vlx::XObj> item; subCharts && subCharts->GetNext(&item);) {
    XPtr<XChSubChart> subChart(item.get());
    XPtr<XChPosition> root;
    if (subChart) subChart->ForEachBox(first, &root, true, false);
    if (root) roots.push_back(root);
  }
  return roots;
}

bool HoldsBoxes(CZTSelection* selection) {
  if (selection)
    for (CZTElement* element : selection->GetSelectionList())
      if (element->GetType() == eztBox) return true;
  return false;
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

// Default layout style

void CZentaraView::GetCommonBranchLayout(int& layout, int& assistant) const {
  layout = assistant = -1;
  bool first = true;
  for (const XPtr<XChPosition>& root : SubChartRoots(GetXChart())) {
    CBranchLayout branch(CBranchLayout::M_BRANCH_OPTION | CBranchLayout::M_STYLE);
    if (!root->GetBranchLayout(branch)) continue;
    if (first) {
      layout = branch.style, assistant = branch.branchOption, first = false;
      continue;
    }
    if (branch.style != layout) layout = -1;
    if (branch.branchOption != assistant) assistant = -1;
  }
}

bool CZentaraView::HasActiveRules() const { return vlxutils::HasActiveChartRules(GetXChart()); }

void CZentaraView::GetLayoutStyles(int& selection, int& layout, int& assistant) const {
  selection = layout = assistant = -1;
  if (GetToolKind() != ektSelect) return;
  if (HoldsBoxes(GetSelection())) {
    if (const auto* select = dynamic_cast<const CSelectController*>(m_viewport.GetController()))
      select->GetCommonGroupStyle(selection);
    return;
  }
  GetCommonBranchLayout(layout, assistant);
}

void CZentaraView::SetDefaultChartStyle(int style) {
  CZTModel* model = GetModel();
  XProject* project = GetXProject();
  if (!model || !project) return;
  CZTTransaction step(model, ViewString(IDS_STEP_CHANGE_DEFAULT_CHART_STYLE));
  const bool assistants = IsAssistantStyle(style);
  for (const XPtr<XChPosition>& root : SubChartRoots(GetXChart())) {
    CBranchLayout current(CBranchLayout::M_STYLE);
    if (!root->GetBranchLayout(current)) continue;
    CBranchLayout branch(assistants ? CBranchLayout::M_BRANCH_OPTION : CBranchLayout::M_STYLE);
    (assistants ? branch.branchOption : branch.style) = style;
    project->ExecuteCommand(XCommand(MakeProperty(XP_BRANCH_LAYOUT, branch).get(), root.get()));
  }
}

void CZentaraView::OnMoreChartStyles() {
  if (!CanEditWithTool()) return;
  auto* newBoxes = dynamic_cast<CNewPositionController*>(m_viewport.GetController());
  int current = -1;
  if (newBoxes) {
    const int code = newBoxes->GetBranchLayoutCode();
    current = code == CNewPositionController::kNoLayout ? -1 : code;
  } else {
    int selection = -1, assistant = -1;
    GetLayoutStyles(selection, current, assistant);
    if (selection != -1) current = selection;
  }
  const LONG chosen = ChooseAdvChartStl(current, this);
  if (chosen != -1) ApplyChartStyle(int(chosen));
}

void CZentaraView::ApplyChartStyle(int style) {
  auto* select = dynamic_cast<CSelectController*>(m_viewport.GetController());
  if (select && HoldsBoxes(GetSelection())) select->ApplyChartStyleToGroups(style);
  else SetDefaultChartStyle(style);
  if (auto* newBoxes = dynamic_cast<CNewPositionController*>(m_viewport.GetController()))
    newBoxes->SetBranchLayoutCode(style);
}

void CZentaraView::OnChartStyle(UINT id) {
  int style = -1;
  if (CanEditWithTool() && StyleOfCommand(id, style)) ApplyChartStyle(style);
}

void CZentaraView::OnUpdateChartStyle(CCmdUI* ui) {
  int style = -1;
  if (!CanEditWithTool() || !StyleOfCommand(ui->m_nID, style)) {
    ui->Enable(FALSE);
    return;
  }
  // The box-creating tools take assistant styles in the new-assistant tool only, the others elsewhere.
  if (auto* newBoxes = dynamic_cast<CNewPositionController*>(m_viewport.GetController())) {
    const bool enabled = IsAssistantStyle(style) == (GetToolKind() == ektNewAssistant);
    ui->Enable(enabled);
    ui->SetCheck(enabled && newBoxes->GetBranchLayoutCode() == style);
    return;
  }
  ui->Enable(TRUE);
  // The styles the menu stored when it opened.
  int selection = -1, layout = -1, assistant = -1;
  if (const auto* table = dynamic_cast<const IChartStyleTable*>(AfxGetMainWnd()))
    table->GetCurrentStyles(selection, layout, assistant);
  ui->SetCheck(HoldsBoxes(GetSelection()) ? style == selection : style == layout || style == assistant);
}

void CZentaraView::OnUpdateMoreChartStyles(CCmdUI* ui) {
  ui->Enable(CanEditWithTool());
}
