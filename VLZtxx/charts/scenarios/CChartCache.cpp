#include "charts/scenarios/CChartCache.h"

#include "VLZtxx/ClassIds.h"
#include "charts/chart/CChart.h"
#include "objects/core/StoredValue.h"
#include "vlx/XAction.h"

namespace vlx {

LONG CChartCache::SetValueById(LONG valueId, const void* data, LONG) {
  if (!data) return 0;
  if (valueId == kChartValue) readChart(StoredValue<LONG>(data));
  else if (valueId == kLinkValue) readLink(StoredValue<LONGLONG>(data));
  return 0;
}

// The chart of the serial goes to the end, so reading the serials in order rebuilds the order.
void CChartCache::readChart(LONG serial) {
  auto found = m_charts.end();
  for (auto at = m_charts.begin(); at != m_charts.end(); ++at)
    if ((*at)->GetSerial() == serial) found = at;
  if (found != m_charts.end()) m_charts.splice(m_charts.end(), m_charts, found);
}

bool CChartCache::personExists(LONG id) const {
  XPtr<XDataUnknown> person;
  return m_pOwner && m_pOwner->GetSubObject(kPersonClass, id, &person) && person;
}

// Links that would close a cycle through the new link are bent round it first.
void CChartCache::readLink(LONGLONG pair) {
  const LONG from = static_cast<LONG>(pair >> 32), to = static_cast<LONG>(pair);
  if (from == to || !personExists(from) || !personExists(to)) return;
  const LONG fromTarget = FindLink(from);
  for (LONG key = to, steps = 0; steps <= static_cast<LONG>(m_links.size()); ++steps) {
    const LONG next = FindLink(key);
    if (next == -1) break;
    if (next == from) {
      if (fromTarget != -1 && fromTarget != key) m_links[key] = fromTarget;
      else m_links.erase(key);
    }
    key = next;
  }
  m_links[from] = to;
}

LONG CChartCache::FindLink(LONG personId) const {
  const auto at = m_links.find(personId);
  return at == m_links.end() ? -1 : at->second;
}

bool CChartCache::CollectLinkedFrom(LONG personId, std::vector<LONG>& persons) const {
  bool any = false;
  for (const auto& [from, to] : m_links)
    if (to == personId) persons.push_back(from), any = true;
  return any;
}

void CChartCache::EnumValues(XAction* visitor) {
  for (CChart* chart : m_charts) {
    const LONG serial = chart->GetSerial();
    visitor->VisitValue(kChartValue, &serial, 0);
  }
  for (const auto& [from, to] : m_links) {
    const LONGLONG pair = (static_cast<LONGLONG>(from) << 32) | static_cast<ULONG>(to);
    visitor->VisitValue(kLinkValue, &pair, 0);
  }
}

}  // namespace vlx
