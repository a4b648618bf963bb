// The sub-chart breaks that the import's "breakat" and "sub-chart" columns make, brought onto a
// refreshed chart: breaks the import no longer makes go, new ones come, renamed ones take their
// new name. Each change is logged once it was made.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ZT5Wizard/CSpecialColumnApplier.h"
#include "ZT5Wizard/ImportMaps.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/content/CComparer.h"
#include "document/DocumentHost.h"
#include "tools/refresh/RefreshChart.h"
#include "tools/refresh/RefreshEvents.h"
#include "tools/refresh/RefreshImpl.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace Refresh {

namespace {

constexpr LONG kMembersBoxKind = 1;
constexpr DWORD kBreakColumns =
    (1u << CSpecialColumnApplier::kBreakAt) | (1u << CSpecialColumnApplier::kSubChart);

std::vector<XPtr<XChSubChart>> SubChartsOf(XChart* chart) {
  std::vector<XPtr<XChSubChart>> subCharts;
  XPtr<XIterator> all;
  chart->EnumSubCharts(&all);
  for (XPtr<vlx::XObj> item; all && all->GetNext(&item);)
    if (XPtr<XChSubChart> subChart(item.get()); subChart) subCharts.push_back(subChart);
  return subCharts;
}

// The box a removed break is logged under: a box with members is known by its second member.
XPtr<XChPosition> LoggedBreakBox(XChSubChart* subChart) {
  XPtr<XChPosition> box;
  if (!subChart->GetRootBox(&box) || !box) return nullptr;
  XPtr<XChPosition> member;
  if (box->GetKind() == kMembersBoxKind && box->GetChild(1, &member) >= 0 && member) return member;
  return box;
}

bool OptimizesLayout() {
  IZentaraDocHost* host = GetZentaraDocHost();
  return host && host->GetOptions().optimizeLayoutMode;
}

}  // namespace

bool CRefreshChart::HasKeyValue(XChPosition* position) const {
  XPtr<XChField> field;
  return position && position->GetField(m_keyFieldId, &field) && field;
}

void CRefreshChart::UpdateSubChartBreaks(CRefreshChart& source) {
  const auto* import = dynamic_cast<CImportRefreshImpl*>(m_owner);
  IRfImportData* data = m_owner ? m_owner->GetImportData() : nullptr;
  CMapBreakAt* breaks = data ? data->GetMapBreakAt() : nullptr;
  if (!import || !(import->GetSpecialColumns() & kBreakColumns) || !breaks) return;
  source.BuildPositionKeys();
  TWantedBreaks wanted;
  std::vector<XPtr<XChPosition>> sourceBoxes;
  source.ForEachNumberedPosition([&](XChPosition* box) { sourceBoxes.emplace_back(box); });
  for (const XPtr<XChPosition>& box : sourceBoxes) {
    const auto entry = breaks->Values().find(box->GetId());
    if (entry == breaks->Values().end()) continue;
    if (XChPosition* match = MatchOf(box.get(), source)) wanted[match] = {XPtr<XChPosition>(match), entry->second};
  }
  RemoveBreaksBut(wanted);
  for (const auto& [key, entry] : wanted) BreakAt(entry.first.get(), entry.second);
}

void CRefreshChart::RemoveBreaksBut(const TWantedBreaks& wanted) {
  XPtr<XChSubChart> main;
  m_chart->GetMainSubChart(&main);
  for (const XPtr<XChSubChart>& subChart : SubChartsOf(m_chart.get())) {
    XPtr<XChPosition> top;
    if (subChart == main || !subChart->GetRootBox(&top) || !top || wanted.count(top.get())) continue;
    const XPtr<XChPosition> logged = LoggedBreakBox(subChart.get());
    if (Delete(subChart.get()) && HasKeyValue(logged.get())) m_owner->LogSubChartBreak(m_chart.get(), logged.get(), false);
  }
}

void CRefreshChart::BreakAt(XChPosition* box, const CString& name) {
  XPtr<XChSubChart> subChart;
  XPtr<XChPosition> top;
  if (box->GetOpenedSubChart(&subChart, &top) && subChart) {
    const CString old = GetObjectName(subChart.get());
    if (!name.IsEmpty() && old != name && Execute(XCommand(name.GetString(), static_cast<vlx::XObj*>(subChart.get()))))
      Log(evSubChartRenamed, {GetObjectName(m_chart.get()), old, name});
    return;
  }
  XPtr<XChSubChart> old;
  box->GetSubChart(&old);
  if (!box->CreateSubChart(&subChart, false) || !subChart) return;
  if (old && OptimizesLayout()) {
    CZTChart::AddSubchartToOptimizeLayout(m_project.get(), old->GetKey64());
    CZTChart::AddSubchartToOptimizeLayout(m_project.get(), subChart->GetKey64());
  }
  CString given = name;
  // The number alone goes into the pattern: a name from the source is never read as a format.
  if (given.IsEmpty()) {
    given = u"Sub-chart%d";
    given.Replace(u"%d", FromUtf8(std::to_string(SubChartsOf(m_chart.get()).size())).GetString());
  }
  Execute(XCommand(given.GetString(), static_cast<vlx::XObj*>(subChart.get())));
  if (HasKeyValue(box)) m_owner->LogSubChartBreak(m_chart.get(), box, true);
}

}  // namespace Refresh
