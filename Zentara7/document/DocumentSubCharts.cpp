// Removing sub-chart breaks: a sub-chart's boxes go back into the sub-chart above it.
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/view/CZTView.h"
#include "document/DocumentHost.h"
#include "document/ModelStrings.h"
#include "document/XPropList.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"

namespace {

constexpr LONG kSubChartsHint = 2;

std::vector<XPtr<XChSubChart>> ChildSubCharts(XChSubChart* subChart) {
  std::vector<XPtr<XChSubChart>> children;
  XPtr<XIterator> listed;
  if (!subChart->EnumChildSubCharts(&listed) || !listed) return children;
  for (XPtr<vlx::XObj> item; listed->GetNext(&item);)
    if (auto* child = dynamic_cast<XChSubChart*>(item.get())) children.emplace_back(child);
  return children;
}

}  // namespace

bool CZentaraDoc::ReconnectSubchart(XChSubChart* subChart) {
  XProject* project = m_model.GetProject();
  XPtr<XChSubChart> parent;
  if (!subChart || !project || !subChart->GetShownParent(&parent, nullptr) || !parent) return false;
  // The joined chart is laid out again when a window shows it.
  if (IZentaraDocHost* host = GetZentaraDocHost(); host && host->GetOptions().optimizeLayoutMode) {
    CZTChart::AddSubchartToOptimizeLayout(project, parent->GetKey64());
    CZTChart::RemoveSubchartFromOptimizeLayout(project, subChart->GetKey64());
  }
  ShowParentInstead(subChart, parent.get());
  UpdateFrameCounts();
  CXObjVector targets;
  targets.Add(static_cast<vlx::XObj*>(subChart));
  CZTCommand remove(static_cast<vlx::XObj*>(&targets), 0, kSubChartsHint);
  remove.kind = kDeleteCode;
  return m_model.DoCommand(remove) == 0;
}

void CZentaraDoc::ShowParentInstead(XChSubChart* subChart, XChSubChart* parent) {
  if (!m_model.FindEditChart(subChart)) return;
  for (CView* view : GetViews()) {
    auto* chartView = dynamic_cast<CZTView*>(view);
    if (!chartView || chartView->GetXSubChart() != subChart) continue;
    chartView->NavigateSubchart(parent, nullptr);
    auto* mainFrame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (auto* child = dynamic_cast<CMDIChildWnd*>(chartView->GetParentFrame()); mainFrame && child)
      mainFrame->MDIActivate(child);
    return;
  }
}

bool CZentaraDoc::ReconnectSubchartTree(XChSubChart* subChart) {
  if (!subChart) return false;
  // Deepest first, each sub-chart after the ones below it; an explicit walk, since a file may
  // nest sub-charts as deep as it likes.
  std::vector<XPtr<XChSubChart>> order;
  std::vector<std::pair<XPtr<XChSubChart>, bool>> pending;
  std::set<XChSubChart*> seen{subChart};
  const auto push = [&](XChSubChart* parent) {
    std::vector<XPtr<XChSubChart>> children = ChildSubCharts(parent);
    std::erase_if(children, [&](const XPtr<XChSubChart>& child) { return !seen.insert(child.get()).second; });
    for (auto child = children.rbegin(); child != children.rend(); ++child) pending.emplace_back(*child, false);
  };
  push(subChart);
  while (!pending.empty()) {
    auto [next, expanded] = std::move(pending.back());
    pending.pop_back();
    if (expanded) {
      order.push_back(std::move(next));
      continue;
    }
    XChSubChart* parent = next.get();
    pending.emplace_back(std::move(next), true);
    push(parent);
  }
  if (order.empty()) return false;
  CZTTransaction step(&m_model, ModelString(IDS_RECONNECT_SUBCHARTS));
  bool reconnected = false;
  for (const XPtr<XChSubChart>& below : order) reconnected = ReconnectSubchart(below.get());
  if (!reconnected) step.Rollback();
  return reconnected;
}
