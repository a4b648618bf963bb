#include "document/ZTEditChart.h"

#include <algorithm>

#include "document/ZTModel.h"

void CZTEditChart::AddView(CZTView* view) {
  if (view && !HasView(view)) m_views.push_back(view);
}

bool CZTEditChart::HasView(CZTView* view) const { return std::find(m_views.begin(), m_views.end(), view) != m_views.end(); }

bool CZTEditChart::RemoveView(CZTView* view) {
  const auto found = std::find(m_views.begin(), m_views.end(), view);
  if (found == m_views.end()) return false;
  m_views.erase(found);
  if (m_views.empty() && m_model) m_model->RemoveEditChart(this);
  return true;
}

void CZTEditChartList::Add(CZTEditChart* chart) {
  if (chart) m_charts.emplace_back(chart);
}

CZTEditChart* CZTEditChartList::Find(XChSubChart* subChart) const {
  for (const auto& chart : m_charts)
    if (chart->GetSubChart() == subChart) return chart.get();
  return nullptr;
}

void CZTEditChartList::Remove(CZTEditChart* chart) {
  const auto found = std::find_if(m_charts.begin(), m_charts.end(), [chart](const auto& held) { return held.get() == chart; });
  if (found == m_charts.end()) return;
  std::unique_ptr<CZTEditChart> leaving = std::move(*found);
  m_charts.erase(found);
}

void CZTEditChartList::DeleteAll() {
  while (!m_charts.empty()) m_charts.pop_back();
}

std::vector<CZTEditChart*> CZTEditChartList::Charts() const {
  std::vector<CZTEditChart*> charts;
  for (const auto& chart : m_charts) charts.push_back(chart.get());
  return charts;
}
