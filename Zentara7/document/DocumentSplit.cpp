// Create Sub-charts: the split dialog over the document's split settings, then the chart, the
// active sub-chart or the selected boxes broken by the chosen rule in one undo step. A split of
// the entire chart is stored with it, so that it can be repeated.
#include <vector>

#include "VLZtxx/records/CSplitStyle.h"
#include "ZT5Wizard/SplitDialog.h"
#include "document/ChartSplit.h"
#include "document/DocumentHost.h"
#include "document/ModelProperties.h"
#include "document/ModelStrings.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace {

// "Show Sub-charts panel" of the main window.
constexpr UINT kShowSubchartsPanel = 264;

XPtr<XChart> ChartOf(XChSubChart* subChart) {
  XPtr<XChart> chart;
  if (subChart) subChart->GetChart(&chart);
  return chart;
}

// The deepest level of the chart's top sub-chart.
LONG ChartLevels(XChSubChart* subChart) {
  XPtr<XChart> chart = ChartOf(subChart);
  XPtr<XChSubChart> top;
  return chart && chart->GetMainSubChart(&top) && top ? top->GetMaxLevel() : 0;
}

std::vector<XChSubChart*> Plain(const CChartSplit::SubCharts& subCharts) {
  std::vector<XChSubChart*> plain;
  for (const XPtr<XChSubChart>& subChart : subCharts) plain.push_back(subChart.get());
  return plain;
}

}  // namespace

void CZentaraDoc::CreateSubcharts(XChSubChart* subChart, LONG levels, const std::vector<XPtr<XChPosition>>* selection,
                                  bool activeOnly) {
  if (!m_model.GetProject() || !subChart || ChartLevels(subChart) <= 1) return;
  CSplitInfo& info = m_splitInfo;
  info.Reinit(subChart);
  info.m_bSelectionExists = selection && !selection->empty();
  if (activeOnly) info.m_nApplyTo = CSplitInfo::kActiveSubChart;
  else if (info.m_bSelectionExists) info.m_nApplyTo = CSplitInfo::kSelection;
  info.m_nEveryLevelType = levels;
  info.m_bStoredFlag = false;
  IZentaraDocHost* host = GetZentaraDocHost();
  const bool panelShown = host && host->IsPaletteVisible(IZentaraDocHost::kSubChartsPalette);
  CSplitDialog dialog(&info, GetShownView());
  dialog.SetViewSubcharts(panelShown);
  if (dialog.DoModal() != IDOK) return;
  {
    CZTTransaction step(&m_model, ModelString(IDS_INSERT_SUBCHART_BREAK));
    XPtr<XChart> chart = ChartOf(info.m_pSubChart.get());
    if (SplitChart(info, step, selection) && info.m_nApplyTo == CSplitInfo::kEntireChart && chart) {
      info.m_nChartId = chart->GetId();
      StoreSplitStyle(chart.get(), info);
    }
  }
  if (!panelShown && dialog.IsViewSubcharts())
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, kShowSubchartsPanel, 0);
}

bool CZentaraDoc::SplitChart(CSplitInfo& info, CZTTransaction& step, const std::vector<XPtr<XChPosition>>* selection) {
  // The breaks and the fitting of the pages after them lay the sub-charts out once, at the end.
  const CZTModel::CBreakBatch batch(&m_model);
  switch (info.m_nApplyTo) {
    case CSplitInfo::kEntireChart: return SplitEntireChart(info, step);
    case CSplitInfo::kActiveSubChart: return SplitActiveSubchart(info, step);
    case CSplitInfo::kSelection: return SplitSelection(info, selection);
    default: return false;
  }
}

CChartSplit CZentaraDoc::SplitterFor(const CSplitInfo& info) {
  CSplitStyle style;
  CSplitInfo::GetSplitStyle(info, m_model.GetProject(), style);
  return CChartSplit(m_model, style);
}

void CZentaraDoc::TellNothingSplit(const CSplitInfo& info, bool entireChart) {
  if (info.m_bStoredFlag) return;
  switch (info.m_nSplitType) {
    case CSplitInfo::kEveryLevels:
    case CSplitInfo::kAtLevels: AfxMessageBox(ModelString(IDS_CANNOT_SPLIT_AT_LEVEL), MB_ICONERROR); break;
    case CSplitInfo::kByField:
      if (!entireChart) AfxMessageBox(ModelString(IDS_NO_SPLIT_POSITIONS), MB_ICONERROR);
      break;
    case CSplitInfo::kByCondition: AfxMessageBox(ModelString(IDS_NO_SPLIT_POSITIONS), MB_ICONERROR); break;
    default: break;
  }
}

bool CZentaraDoc::SplitEntireChart(CSplitInfo& info, CZTTransaction& step) {
  XPtr<XChart> chart = ChartOf(info.m_pSubChart.get());
  XPtr<XChSubChart> top;
  if (!m_model.GetProject() || !chart || !chart->GetMainSubChart(&top) || !top) return false;
  const bool reconnected = info.m_bTransientFlag && ReconnectSubchartTree(top.get());
  if (SplitterFor(info).SplitEntireChart(top.get())) return true;
  if (reconnected) step.Rollback();
  TellNothingSplit(info, true);
  return false;
}

bool CZentaraDoc::SplitActiveSubchart(CSplitInfo& info, CZTTransaction& step) {
  XChSubChart* start = info.m_pSubChart.get();
  if (!m_model.GetProject() || !ChartOf(start) || start->IsEmpty()) return false;
  const bool reconnected = info.m_bTransientFlag && ReconnectSubchartTree(start);
  CChartSplit::SubCharts made;
  if (!SplitterFor(info).SplitSubChart(start, &made)) {
    if (reconnected) step.Rollback();
    TellNothingSplit(info, false);
    return false;
  }
  made.emplace_back(start);
  m_model.SetPageSize(Plain(made), 0, 0);
  return true;
}

bool CZentaraDoc::SplitSelection(CSplitInfo& info, const std::vector<XPtr<XChPosition>>* selection) {
  if (!m_model.GetProject() || !selection || selection->empty()) return false;
  CChartSplit::Boxes boxes;
  for (const XPtr<XChPosition>& box : *selection)
    if (box && !CChartSplit::IsLeftOut(box.get())) boxes.push_back(box);
  CChartSplit::SubCharts made;
  if (!SplitterFor(info).BreakAtPositions(boxes, &made)) return false;
  if (info.m_pSubChart) made.push_back(info.m_pSubChart);
  m_model.SetPageSize(Plain(made), 0, 0);
  return true;
}

bool CZentaraDoc::GetChartSplitInfo(XChart* chart, CSplitInfo& info) {
  constexpr int32_t kNoSplit = -1;
  CSplitStyle style(CSplitStyle::M_SPLIT_MODE | CSplitStyle::M_SPLIT_VALUE | CSplitStyle::M_SPLIT_REF | CSplitStyle::M_SPLIT_PARAM);
  if (!chart || !chart->GetSplitStyle(style) || style.splitMode == kNoSplit) return false;
  return CSplitInfo::GetSplitInfo(style, info);
}

void CZentaraDoc::StoreSplitStyle(vlx::XObj* object, const CSplitInfo& info) {
  XProject* project = m_model.GetProject();
  if (!project || !object) return;
  CSplitStyle style;
  CSplitInfo::GetSplitStyle(info, project, style);
  project->ExecuteCommand(XCommand(MakeProperty(XP_SPLIT, style).get(), object));
}

bool CZentaraDoc::HasPersonFields() {
  XProject* project = m_model.GetProject();
  XPtr<XIterator> fields;
  if (project) project->EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);)
    if (auto* field = dynamic_cast<XChFieldDef*>(item.get()); field && field->GetKind() == efoPerson) return true;
  return false;
}

bool CZentaraDoc::ReconnectSubcharts(const std::vector<LONGLONG>& ids) {
  XProject* project = m_model.GetProject();
  if (!project || ids.empty()) return false;
  CZTTransaction step(&m_model, ModelString(IDS_RECONNECT_SUBCHARTS));
  bool reconnected = false;
  for (const LONGLONG id : ids) {
    XPtr<XChSubChart> subChart(dynamic_cast<XChSubChart*>(project->FindObject(LONG(id), LONG(id >> 32))));
    reconnected = (subChart && ReconnectSubchart(subChart.get())) || reconnected;
  }
  // No empty step stays behind.
  if (!reconnected) step.Rollback();
  return reconnected;
}

bool CZentaraDoc::ReconnectSubchartOf(vlx::XObj* object) {
  XPtr<XChSubChart> subChart;
  auto* box = dynamic_cast<XChPosition*>(object);
  if (box) box->GetSubChart(&subChart);
  else subChart = dynamic_cast<XChSubChart*>(object);
  return subChart && ReconnectSubchartTree(subChart.get());
}
