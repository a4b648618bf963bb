// What the extended view prints: the chart models made for printing, in print order, and the
// uniform sizes of a chart's sub-charts.
#include <algorithm>
#include <cmath>

#include "VLZtxx/records/CSubChartStyle.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTChartAttr.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace {

constexpr double kSizeTolerance = 1e-6;
constexpr int kUniformLayout = 4;
constexpr DWORD kPageUniformSubCharts = 0x100, kPageNoUniform = 0x80;

// Calls visit for each element of the iterator that is of the type.
template <class T, class Visit>
void ForEach(XIterator* items, Visit visit) {
  for (XPtr<vlx::XObj> item; items && items->GetNext(&item) && item;)
    if (auto* typed = dynamic_cast<T*>(item.get())) visit(typed);
}

XPtr<XIterator> SubChartsOf(XChart* chart) {
  XPtr<XIterator> subCharts;
  if (chart) chart->EnumSubCharts(&subCharts);
  return subCharts;
}

int CountSubCharts(XChart* chart) {
  XPtr<XIterator> subCharts = SubChartsOf(chart);
  return subCharts ? int(subCharts->GetSize()) : 0;
}

// Whether the model shows a sub-chart of the chart.
bool IsOfChart(CZTPrintElem* element, XChart* chart) {
  auto* model = dynamic_cast<CZTChart*>(element);
  return model && chart && model->GetXChart().get() == chart;
}

}  // namespace

void CZTExtView::AddProjectToPrint(XProject* project) {
  if (!project) return;
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  ForEach<XChScenario>(scenarios.get(), [&](XChScenario* scenario) {
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    ForEach<XChart>(charts.get(), [&](XChart* chart) { AddChartToPrint(chart); });
  });
}

void CZTExtView::AddChartToPrint(XChart* chart) {
  XPtr<XIterator> subCharts = SubChartsOf(chart);
  ForEach<XChSubChart>(subCharts.get(), [&](XChSubChart* subChart) { AddSubChartToPrint(subChart, nullptr); });
}

void CZTExtView::AddSubChartToPrint(XChSubChart* subChart, XChPosition* position) {
  if (CZTChart* model = CreateZTChartForPrint(subChart, position)) AddRenderObject(model);
}

CZTChart* CZTExtView::CreateZTChartForPrint(XChSubChart* subChart, XChPosition* position) {
  if (!subChart) return nullptr;
  CZTChartAttr attributes;
  attributes.includeDrillButtons = m_bNavigationArrows;
  attributes.excludeDrillSpaces = !m_bNavigationArrows;
  attributes.waitLinkImages = true;
  auto* model = new CZTChart(subChart, &attributes);
  model->Init(position, nullptr);
  // A sub-chart waiting for its layout to be optimised gets it before it is printed.
  if (!position && model->IsSubchartToOptimizeLayout()) {
    model->OptimizeLayout();
    model->RemoveSubchartFromOptimizeLayout();
    model->Init(nullptr, nullptr);
  }
  return model;
}

void CZTExtView::AddChartToUniformList(XChart* chart) {
  XPtr<XIterator> subCharts = SubChartsOf(chart);
  ForEach<XChSubChart>(subCharts.get(), [&](XChSubChart* subChart) {
    for (int i = 0; i < GetRenderObjects(); ++i) {
      auto* model = dynamic_cast<CZTChart*>(GetRenderObject(i));
      if (model && model->GetXSubChart() == subChart) return;
    }
    AddSubchartToUniformList(subChart);
  });
}

void CZTExtView::AddSubchartToUniformList(XChSubChart* subChart) {
  auto* model = new CZTChart(subChart);
  model->Init(nullptr, nullptr);
  m_uniformList.push_back(model);
}

void CZTExtView::ClearUniformList() {
  for (CZTChart* model : m_uniformList) delete model;
  m_uniformList.clear();
}

// The view's own models come back as they were owned: a document's edited charts are not the
// view's to delete.
void CZTExtView::ClearCopyList() {
  ClearRenderObjects();
  if (m_copyList.empty()) return;
  for (CZTPrintElem* element : m_copyList) AddRenderObject(element);
  m_copyList.clear();
  SetOwnRenderObjects(m_bCopyListOwned);
}

void CZTExtView::FreeZTPrintInfo() {
  for (int i = 0; i < GetRenderObjects(); ++i) GetRenderObject(i)->FreeZTPrintInfo();
}

bool CZTExtView::IsUniformScaleEnabled(XChart* chart) {
  XPtr<XChSubChart> master;
  if (!chart || !chart->GetMasterPage(&master) || !master) return false;
  CSubChartStyle style(CPageSettings::kStyleMask);
  if (!master->GetSubChartStyle(style)) return false;
  return (style.pageFlags & kPageUniformSubCharts) && !(style.pageFlags & kPageNoUniform);
}

CDSize CZTExtView::GetChartUniformSize(XChart* chart) const {
  CDSize size;
  const auto take = [&](CZTPrintElem* element) {
    if (!IsOfChart(element, chart)) return;
    const CDSize own = static_cast<CZTChart*>(element)->GetSizeWithoutViewMargins();
    size.cx = std::max(size.cx, own.cx);
    size.cy = std::max(size.cy, own.cy);
  };
  for (int i = 0; i < GetRenderObjects(); ++i) take(GetRenderObject(i));
  for (CZTChart* model : m_uniformList) take(model);
  return size;
}

void CZTExtView::AdjustChartUniformSizes(XChart* chart) {
  const CDSize uniform = GetChartUniformSize(chart);
  for (int i = 0; i < GetRenderObjects(); ++i) {
    if (!IsOfChart(GetRenderObject(i), chart)) continue;
    auto* model = static_cast<CZTChart*>(GetRenderObject(i));
    const CDSize own = model->GetSizeWithoutViewMargins();
    if (std::abs(own.cx - uniform.cx) <= kSizeTolerance && std::abs(own.cy - uniform.cy) <= kSizeTolerance) continue;
    CLayoutInfo layout(kUniformLayout);
    layout.SetMinSize(uniform);
    model->Layout(&layout);
  }
}

bool CZTExtView::IsOneSubchartChart(XChart* chart) { return CountSubCharts(chart) == 1; }

bool CZTExtView::IsOneSubchartProject(XProject* project) {
  if (!project) return false;
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  XPtr<vlx::XObj> first;
  auto* scenario = scenarios && scenarios->GetNext(&first) ? dynamic_cast<XChScenario*>(first.get()) : nullptr;
  if (!scenario) return false;
  XPtr<XIterator> charts;
  scenario->EnumCharts(&charts);
  XPtr<vlx::XObj> chart;
  return charts && charts->GetNext(&chart) && IsOneSubchartChart(dynamic_cast<XChart*>(chart.get()));
}
