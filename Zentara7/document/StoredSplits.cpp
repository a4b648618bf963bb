#include "document/StoredSplits.h"

#include <set>
#include <string>
#include <vector>

#include "document/ChartSplit.h"
#include "document/DocumentHost.h"
#include "document/ModelStrings.h"
#include "document/ZentaraDoc.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/content/CComparer.h"
#include "tools/refresh/RefreshEvents.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

std::vector<XPtr<XChSubChart>> SubChartsOf(XChart* chart) {
  std::vector<XPtr<XChSubChart>> subCharts;
  XPtr<XIterator> listed;
  chart->EnumSubCharts2(&listed);
  for (XPtr<vlx::XObj> item; listed && listed->GetNext(&item);)
    if (auto* subChart = dynamic_cast<XChSubChart*>(item.get())) subCharts.emplace_back(subChart);
  return subCharts;
}

}  // namespace

CStoredSplits::CStoredSplits(Refresh::IRefreshEventLogger* log, XProject* project) : m_log(log), m_project(project) {
  XPtr<XChSubChart> top;
  XPtr<XChart> chart;
  if (!project || !project->GetFirstSubChart(&top) || !top || !top->GetChart(&chart) || !chart) return;
  CSplitInfo settings(top.get());
  if (CZentaraDoc::GetChartSplitInfo(chart.get(), settings)) m_kept.emplace(top->GetKey64(), settings);
}

bool CStoredSplits::HasSettings(XChSubChart* subChart) const { return subChart && m_kept.count(subChart->GetKey64()); }

void CStoredSplits::Reapply() {
  for (auto& [key, settings] : m_kept) {
    XPtr<XChSubChart> subChart(dynamic_cast<XChSubChart*>(m_project->FindObject(LONG(key), LONG(key >> 32))));
    XPtr<XChart> chart;
    if (!subChart || !subChart->GetChart(&chart) || !chart) continue;
    settings.m_pSubChart = subChart;
    Resplit(chart.get(), settings);
  }
}

CString CStoredSplits::NameFor(XChart* chart, const CString& fromField) const {
  if (!fromField.IsEmpty()) return fromField;
  CString name = ModelString(IDS_SUBCHART_NAME);
  name.Replace(u"%d", FromUtf8(std::to_string(SubChartsOf(chart).size())));
  return name;
}

void CStoredSplits::Rename(XChart* chart, XChSubChart* subChart, const CString& name) {
  const CString old = GetObjectName(subChart);
  m_project->ExecuteCommand(XCommand(name.GetString(), static_cast<vlx::XObj*>(subChart)));
  if (m_log) m_log->Log(Refresh::evSubChartRenamed, {GetObjectName(chart), old, name});
}

void CStoredSplits::Resplit(XChart* chart, const CSplitInfo& settings) {
  CSplitStyle style;
  CSplitInfo::GetSplitStyle(settings, m_project.get(), style);
  const CChartSplit split(style);
  const CChartSplit::Boxes points = split.BreakPoints(chart);
  std::set<XChPosition*> pending;
  for (const XPtr<XChPosition>& point : points) pending.insert(point.get());
  XPtr<XChSubChart> main;
  chart->GetMainSubChart(&main);
  // The sub-charts whose top boxes still qualify stay; the others go.
  std::vector<std::pair<XPtr<XChSubChart>, CString>> renames;
  for (const XPtr<XChSubChart>& subChart : SubChartsOf(chart)) {
    XPtr<XChPosition> link;
    if (subChart == main || !subChart->GetRootBox(&link) || !link) continue;
    if (pending.erase(link.get())) {
      const CString name = split.NameFromField(link.get());
      if (!name.IsEmpty() && name != GetObjectName(subChart.get())) renames.emplace_back(subChart, name);
      continue;
    }
    if (m_log) m_log->LogSubChartBreak(chart, link.get(), false);
    m_project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(subChart.get())));
  }
  IZentaraDocHost* host = GetZentaraDocHost();
  const bool optimize = host && host->GetOptions().optimizeLayoutMode;
  for (const XPtr<XChPosition>& point : points) {
    XPtr<XChSubChart> old, made;
    if (!pending.count(point.get())) continue;
    point->GetSubChart(&old);
    if (!point->CreateSubChart(&made, false) || !made) continue;
    if (optimize) {
      if (old) CZTChart::AddSubchartToOptimizeLayout(m_project.get(), old->GetKey64());
      CZTChart::AddSubchartToOptimizeLayout(m_project.get(), made->GetKey64());
    }
    m_project->ExecuteCommand(
        XCommand(NameFor(chart, split.NameFromField(point.get())).GetString(), static_cast<vlx::XObj*>(made.get())));
    if (m_log) m_log->LogSubChartBreak(chart, point.get(), true);
  }
  for (const auto& [subChart, name] : renames) Rename(chart, subChart.get(), name);
}
