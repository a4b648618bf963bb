#include "document/ZTEditChart.h"

#include <algorithm>

#include "document/ZTModel.h"

bool CZTEditChart::RemoveView(CZTView* view) {
  if (!CZTEditChartBase::RemoveView(view)) return false;
  if (GetViewCount() == 0 && m_model) m_model->RemoveEditChart(this);
  return true;
}

void CZTEditChartList::Add(CZTEditChart* chart) {
  if (chart) m_charts.emplace_back(chart);
}

CZTEditChart* CZTEditChartList::Find(XChSubChart* subChart) const {
  for (const auto& chart : m_charts)
    if (chart->GetXSubChart() == subChart) return chart.get();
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

void CZTEditChartList::DeleteUnviewed() {
  std::erase_if(m_charts, [](const auto& chart) { return chart->GetViewCount() == 0; });
}

std::vector<CZTEditChart*> CZTEditChartList::Charts() const {
  std::vector<CZTEditChart*> charts;
  for (const auto& chart : m_charts) charts.push_back(chart.get());
  return charts;
}
