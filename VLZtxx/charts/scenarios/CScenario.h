#pragma once
// One version of the organisation: its hierarchies, offices and persons, and the chart cache that
// keeps the order of its charts and the links between its persons.
#include "charts/chart/XChartOrder.h"
#include "charts/scenarios/CChartCache.h"
#include "objects/core/CDataTNamed.h"
#include "orgdata/fields/XFieldNotices.h"
#include "orgdata/tree/CChildMap.h"
#include "orgdata/tree/XPersonLinks.h"
#include "vlx/XChart.h"

namespace vlx {

class CPosition;

class CScenario : public XChScenario, public XPersonLinks, public XChartOrder, public CDataTNamed, public XFieldNotices {
public:
  static constexpr LONG kBefore = -20, kAfter = -36, kPassOn = -52;
  static constexpr DWORD kChartMoved = 0x10;

  CScenario(CDataUnknown* owner, LONG key);
  ~CScenario() override;

  // XChScenario
  LONGLONG GetKey64() override;
  LONG GetId() override { return m_key; }
  void EnumHierarchies(XIterator** hierarchies) override;
  bool GetHierarchy(LONG id, XChHierarchy** hierarchy) override;
  LONG CreateHierarchy(XChHierarchy** hierarchy) override;
  void EnumCharts(XIterator** charts) override;
  LONG CreateChart(XChart** chart, XObj* source, XObj* placement, const WCHAR* name, bool option) override;
  void EnumOffices(XIterator** offices) override;
  bool GetOffice(LONG id, XChOffice** office) override;
  LONG CreateOffice(XChOffice** office) override;
  void EnumPersons(XIterator** persons) override;
  bool GetPerson(LONG id, XChPerson** person) override;
  LONG CreatePerson(XChPerson** person) override;

  // XPersonLinks, kept by the chart cache.
  LONG GetPersonLink(LONG personId) override { return m_cache->FindLink(personId); }
  void GetPersonReferrers(LONG personId, std::vector<LONG>& referrers) override;
  void RemovePersonLink(LONG personId) override { m_cache->RemoveLink(personId); }
  // XChartOrder
  void EnterChart(CChart* chart) override;
  void LeaveChart(CChart* chart) override;

  // The data object
  LONG GetClassId() override { return kScenarioClass; }
  bool EnumRelated(LONG classId, XIterator** out) override;
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  void DropKey() override;
  bool AcceptChild(CDataUnknown* child) override;
  void ChildRemoved(CDataUnknown* child) override;
  void EnumChildren(XAction* visitor) override;
  void OnWatchedDeleted(XDataUnknown* deleted) override;
  void OnWatchedCreated(XDataUnknown* created) override;
  // XFieldNotices
  void OnFieldKindChanging(XDataUnknown* fieldDef, LONG newWord) override;
  void OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) override;
  void OnFieldRoleChanging(XDataUnknown* fieldDef, LONG newRole) override;
  void OnFieldRoleChanged(XDataUnknown* fieldDef, LONG oldRole) override;
  void OnFieldOptionChanging(XDataUnknown* fieldDef) override;
  void OnFieldOptionChanged(XDataUnknown* fieldDef) override;

  CChartCache& Cache() { return *m_cache; }
  // A copy makes its charts in the order of their ids; it then lists them as the source does.
  void TakeChartOrder(XChScenario* source);

private:
  CChildMap* mapOf(LONG classId);
  // A new child of class T under the next key, handed out as I.
  template <class T, class I>
  LONG create(LONG classId, I** out);
  template <class F>
  void tell(const CChildMap& children, F&& call);
  template <class F>
  void tellByCategory(XDataUnknown* fieldDef, F&& call);
  void moveChart(const void* data, LONG length, bool before);
  // The ways of making a chart: empty, as a copy of a chart, of a sub-chart or of a branch.
  XPtr<CChart> makeChart(bool firstBox, XChSubChart* lookOf = nullptr);
  XPtr<CChart> copyOfChart(CChart* source, bool sameHierarchy);
  XPtr<CChart> chartOfSubChart(XChSubChart* source, bool withoutLinked);
  XPtr<CChart> chartOfBranch(CPosition* source, bool ownSubChartOnly);
  void takeSettings(CChart* from, CChart* to);
  void takeFormats(CChart* from, CChart* to);
  void takeLook(XChSubChart* placement, CChart* to);
  void deleteObject(CDataUnknown* object);

  CChildMap m_hierarchies;
  CChildMap m_offices;
  CChildMap m_persons;
  XPtr<CChartCache> m_cache;
};

}  // namespace vlx
