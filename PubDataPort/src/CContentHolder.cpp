#include "CContentHolder.h"

#include <algorithm>

#include "PubKit/ProjectLookup.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"

using namespace pubkit;

namespace {

// 1 for a top sub-chart, one more for each parent; a loop in the parents ends the count.
int32_t Level(XChSubChart* subChart) {
  int32_t level = 1;
  XPtr<XChSubChart> at(subChart), parent;
  XPtr<XChPosition> link;
  while (level < 4096 && at->GetParent(&parent, &link) && parent) {
    ++level;
    at = parent;
  }
  return level;
}

}  // namespace

void CContentHolder::OnScenario(XChScenario* scenario, void*) {
  m_entries.push_back({kContentScenario, static_cast<LONGLONG>(scenario->GetId()), -1});
}

void CContentHolder::OnChart(XChart* chart, void*) { m_entries.push_back({kContentChart, ObjectId(chart), -1}); }

void CContentHolder::OnSubchart(XChSubChart* subChart, void*) {
  m_entries.push_back({kContentSubchart, ObjectId(subChart), Level(subChart)});
}

bool CContentHolder::GetEntry(int position, Entry& entry) const {
  if (position < 0 || position >= GetCount()) return false;
  entry = m_entries[position];
  return true;
}

int CContentHolder::GetSubchartLevel(LONGLONG id) const {
  for (const Entry& entry : m_entries)
    if (entry.type == kContentSubchart && entry.id == id) return entry.level;
  return -1;
}

int CContentHolder::GetMaxLevel() const {
  int level = 0;
  for (const Entry& entry : m_entries) level = std::max(level, entry.level);
  return level;
}
