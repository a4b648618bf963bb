#include "PubKit/CContentIterator.h"

#include <algorithm>

#include "PubKit/PubParams.h"
#include "PubKit/ProjectLookup.h"
#include "ZTChart/elements/chart/CDataBuffer.h"
#include "platform/ByteIO.h"
#include "vlx/XChart.h"

using namespace pubkit;

namespace {

constexpr LONG kNoIndex = -1;
// A sub-chart tree deeper than this is taken to loop back on itself.
constexpr int kMaxDepth = 4096;

bool ReadId(CDataBuffer& buffer, LONGLONG& id) {
  BYTE bytes[8];
  if (!buffer.ReadData(bytes, 8)) return false;
  CByteReader in(bytes, 8);
  return in.I64(id);
}

// A count that cannot be read or does not fit what remains ends the log.
bool ReadDrags(CDataBuffer& buffer, std::list<CContentIterator::DragAction>& drags) {
  int32_t count = 0;
  if (!buffer.ReadLong(count)) return false;
  for (int32_t i = 0; i < count; ++i) {
    CContentIterator::DragAction drag{};
    if (!ReadId(buffer, drag.moved) || !ReadId(buffer, drag.target)) return false;
    drags.push_back(drag);
  }
  return true;
}

void Append(CByteWriter& out, const std::list<CContentIterator::DragAction>& drags) {
  out.I32(static_cast<int32_t>(drags.size()));
  for (const auto& drag : drags) {
    out.I64(drag.moved);
    out.I64(drag.target);
  }
}

}  // namespace

CContentIterator::CContentIterator(XProject* project) : m_project(project) {}

void CContentIterator::Load(IPidMgr* store) {
  m_log.clear();
  CDataBuffer buffer;
  if (!store || !buffer.LoadData(store, pubparam::DragLog, kNoIndex)) return;
  buffer.BeginRead();
  LONGLONG scenario = 0;
  while (ReadId(buffer, scenario)) {
    ScenarioLog& log = m_log[scenario];
    if (!ReadDrags(buffer, log.chartDrags)) return;
    int32_t charts = 0;
    if (!buffer.ReadLong(charts)) return;
    LONGLONG chart = 0;
    for (int32_t i = 0; i < charts && ReadId(buffer, chart); ++i)
      if (!ReadDrags(buffer, log.subchartDrags[chart])) return;
  }
}

void CContentIterator::Save(IPidMgr* store) const {
  if (!store) return;
  CByteWriter out;
  for (const auto& [scenario, log] : m_log) {
    out.I64(scenario);
    Append(out, log.chartDrags);
    out.I32(static_cast<int32_t>(log.subchartDrags.size()));
    for (const auto& [chart, drags] : log.subchartDrags) {
      out.I64(chart);
      Append(out, drags);
    }
  }
  CDataBuffer buffer;
  buffer.AppendData(out.Data().data(), static_cast<int>(out.Data().size()));
  buffer.SaveData(store, pubparam::DragLog, kNoIndex);
}

XChScenario* CContentIterator::FindScenario(LONGLONG id) const {
  if (!m_project) return nullptr;
  if (id != -1) return FindById<XChScenario>(m_project.get(), id);
  XPtr<XIterator> scenarios;
  m_project->EnumScenarios(&scenarios);
  XChScenario* first = nullptr;
  ForEach<XChScenario>(scenarios.get(), [&first](XChScenario* scenario) {
    if (!first) first = scenario;
  });
  return first;
}

void CContentIterator::LogChartDrag(LONGLONG moved, LONGLONG target, LONGLONG scenarioId) {
  XChScenario* scenario = FindScenario(scenarioId);
  auto isChart = [this](LONGLONG id) { return id == -1 || FindById<XChart>(m_project.get(), id); };
  if (scenario && isChart(moved) && isChart(target)) m_log[scenario->GetKey64()].chartDrags.push_back({moved, target});
}

void CContentIterator::LogSubchartDrag(LONGLONG moved, LONGLONG target, LONGLONG chartId, LONGLONG scenarioId) {
  XChScenario* scenario = FindScenario(scenarioId);
  if (!scenario) return;
  XChart* chart = FindById<XChart>(m_project.get(), chartId);
  XPtr<XIterator> charts;
  if (!chart) scenario->EnumCharts(&charts);
  ForEach<XChart>(charts.get(), [&chart](XChart* each) {
    if (!chart) chart = each;
  });
  auto isSubchart = [this](LONGLONG id) { return id == -1 || FindById<XChSubChart>(m_project.get(), id); };
  if (chart && isSubchart(moved) && isSubchart(target))
    m_log[scenario->GetKey64()].subchartDrags[ObjectId(chart)].push_back({moved, target});
}

void CContentIterator::ApplyDrag(std::vector<LONGLONG>& order, const std::list<DragAction>& drags) {
  for (const DragAction& drag : drags) {
    auto moved = std::find(order.begin(), order.end(), drag.moved);
    if (moved == order.end()) continue;
    if (drag.target == -1) {
      std::rotate(order.begin(), moved, moved + 1);
      continue;
    }
    std::vector<LONGLONG> rest(order.begin(), moved);
    rest.insert(rest.end(), moved + 1, order.end());
    auto target = std::find(rest.begin(), rest.end(), drag.target);
    if (target == rest.end()) continue;
    rest.insert(target + 1, drag.moved);
    order = std::move(rest);
  }
}

std::vector<LONGLONG> CContentIterator::ChartOrder(XChScenario* scenario) const {
  std::vector<LONGLONG> order;
  XPtr<XIterator> charts;
  scenario->EnumCharts(&charts);
  ForEach<XChart>(charts.get(), [&order](XChart* chart) { order.push_back(ObjectId(chart)); });
  auto log = m_log.find(scenario->GetKey64());
  if (log != m_log.end()) ApplyDrag(order, log->second.chartDrags);
  return order;
}

std::vector<LONGLONG> CContentIterator::SubchartOrder(XChSubChart* subChart) const {
  std::vector<LONGLONG> order;
  XPtr<XChart> chart;
  XPtr<XChScenario> scenario;
  subChart->GetChart(&chart);
  if (chart) chart->GetScenario(&scenario);
  if (!scenario) return order;
  XPtr<XIterator> children;
  subChart->EnumChildSubCharts(&children);
  ForEach<XChSubChart>(children.get(), [&order](XChSubChart* child) { order.push_back(ObjectId(child)); });
  auto log = m_log.find(scenario->GetKey64());
  if (log == m_log.end()) return order;
  auto drags = log->second.subchartDrags.find(ObjectId(chart.get()));
  if (drags != log->second.subchartDrags.end()) ApplyDrag(order, drags->second);
  return order;
}

void CContentIterator::BeginIteration(IteratorInterface* visitor, bool always, void* user) {
  if (!m_project || !visitor) return;
  XPtr<XIterator> scenarios;
  m_project->EnumScenarios(&scenarios);
  const bool severalScenarios = scenarios && scenarios->GetSize() > 1;
  ForEach<XChScenario>(scenarios.get(), [&](XChScenario* scenario) {
    void* scenarioContext = nullptr;
    if (severalScenarios || always) {
      int32_t skip = 0;
      scenarioContext = visitor->OnScenario(scenario, skip, user);
      if (skip) return;
    }
    const std::vector<LONGLONG> order = ChartOrder(scenario);
    for (LONGLONG id : order) {
      XChart* chart = FindById<XChart>(m_project.get(), id);
      if (!chart) continue;
      void* chartContext = nullptr;
      if (order.size() > 1 || always) {
        int32_t skip = 0;
        chartContext = visitor->OnChart(scenarioContext, chart, skip, user);
        if (skip) continue;
      }
      XPtr<XChSubChart> top;
      if (chart->GetMainSubChart(&top) && top)
        VisitSubchart(top.get(), visitor, chartContext ? chartContext : scenarioContext, user, 0);
    }
  });
}

void CContentIterator::VisitSubchart(XChSubChart* subChart, IteratorInterface* visitor, void* context, void* user,
                                     int depth) {
  if (depth > kMaxDepth) return;
  void* below = visitor->OnSubchart(context, subChart, user);
  for (LONGLONG id : SubchartOrder(subChart))
    if (XChSubChart* child = FindById<XChSubChart>(m_project.get(), id)) VisitSubchart(child, visitor, below, user, depth + 1);
}
