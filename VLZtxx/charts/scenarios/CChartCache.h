#pragma once
// What a scenario keeps beside its hierarchies: the order of its charts and the links between its
// persons (each person linked to at most one other, never in a cycle).
#include <list>
#include <map>
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataHolded.h"

namespace vlx {

class CChart;

class CChartCache : public CDataHolded {
public:
  static constexpr LONG kChartValue = 20;
  static constexpr LONG kLinkValue = 38;

  // Made inside its scenario, which is its owner; it is never entered through the factory.
  explicit CChartCache(CDataUnknown* scenario) : CDataHolded(scenario, -1) {}

  LONG GetClassId() override { return kChartCacheClass; }
  bool HasName() override { return true; }
  CString GetName() override { return CString(u"--ChartCache--"); }
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  void EnumValues(XAction* visitor) override;
  void ChildRemoved(CDataUnknown*) override {}

  bool IsEmpty() const { return m_charts.empty() && m_links.empty(); }
  std::list<CChart*>& Charts() { return m_charts; }
  // The id of the person the given one is linked to, or -1.
  LONG FindLink(LONG personId) const;
  // Appends the persons linked to the given one, ascending by id; true when there were any.
  bool CollectLinkedFrom(LONG personId, std::vector<LONG>& persons) const;
  void RemoveLink(LONG personId) { m_links.erase(personId); }

private:
  void readChart(LONG serial);
  void readLink(LONGLONG pair);
  bool personExists(LONG id) const;

  std::list<CChart*> m_charts;  // no references: charts enter when attached and leave when deleted
  std::map<LONG, LONG> m_links;  // person id to the id of the person it is linked to
};

}  // namespace vlx
