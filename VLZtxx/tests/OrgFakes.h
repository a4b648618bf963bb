#pragma once
// Stand-ins for the neighbours of the organisation tree that are not built yet: a scenario with
// its person map, and leaf objects for clampings, charts, auxiliary lines and field values that
// log what reaches them.
#include <map>
#include <string>
#include <vector>

#include "ProjectFakes.h"
#include "VLZtxx/XPersonLinks.h"
#include "objects/core/CDataHolder.h"
#include "orgdata/fields/XFieldNotices.h"
#include "orgdata/tree/CChildMap.h"
#include "vlx/XChart.h"

namespace orgfakes {

inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

inline std::string Name(XDataUnknown* object) {
  return std::to_string(object->GetClassId()) + ":" + std::to_string(object->GetKey());
}

// A data object that takes no children and logs its notices and deletion.
class CLeaf : public vlx::CDataHolded {
public:
  CLeaf(vlx::CDataUnknown* owner, LONG key, LONG classId) : CDataHolded(owner, key), m_classId(classId) {}
  LONG GetClassId() override { return m_classId; }
  bool HasName() override { return false; }
  CString GetName() override { return CString(); }
  void DropKey() override {
    Log().push_back("drop " + Name(this));
    CDataHolded::DropKey();
  }
  void OnWatchedDeleted(XDataUnknown* deleted) override { Log().push_back(Name(this) + " deleted " + Name(deleted)); }
  void OnWatchedCreated(XDataUnknown* created) override { Log().push_back(Name(this) + " created " + Name(created)); }
  LONG SetValueById(LONG valueId, const void*, LONG length) override {
    Log().push_back(Name(this) + " set " + std::to_string(valueId) + "," + std::to_string(length));
    return 0;
  }
  bool GetValue(XVariant& v) override {
    v = value;
    return true;
  }
  void SetValue(const XVariant& v) override { value = v; }

  XVariant value;

private:
  LONG m_classId;
};

// A scenario holding hierarchies, offices and persons by id, with the person map of value 38.
class CScenario : public XChScenario, public vlx::XPersonLinks, public vlx::CDataTNamed, public vlx::XFieldNotices {
public:
  // Field notices go on to the hierarchies, offices and persons, as the scenario will pass them.
  void OnFieldKindChanging(XDataUnknown* d, LONG w) override { tell([=](XFieldNotices& n) { n.OnFieldKindChanging(d, w); }); }
  void OnFieldKindChanged(XDataUnknown* d, LONG w) override { tell([=](XFieldNotices& n) { n.OnFieldKindChanged(d, w); }); }
  void OnFieldRoleChanging(XDataUnknown* d, LONG r) override { tell([=](XFieldNotices& n) { n.OnFieldRoleChanging(d, r); }); }
  void OnFieldRoleChanged(XDataUnknown* d, LONG r) override { tell([=](XFieldNotices& n) { n.OnFieldRoleChanged(d, r); }); }
  void OnFieldOptionChanging(XDataUnknown* d) override { tell([=](XFieldNotices& n) { n.OnFieldOptionChanging(d); }); }
  void OnFieldOptionChanged(XDataUnknown* d) override { tell([=](XFieldNotices& n) { n.OnFieldOptionChanged(d); }); }

  // Created and deleted field definitions go on the same way.
  void OnWatchedCreated(XDataUnknown* o) override { tellData([=](vlx::CDataUnknown& r) { r.OnWatchedCreated(o); }); }
  void OnWatchedDeleted(XDataUnknown* o) override { tellData([=](vlx::CDataUnknown& r) { r.OnWatchedDeleted(o); }); }

  using CDataTNamed::CDataTNamed;
  LONG GetClassId() override { return vlx::kScenarioClass; }

  LONGLONG GetKey64() override { return vlx::CDataUnknown::GetKey64(); }
  LONG GetId() override { return m_key; }
  void EnumHierarchies(XIterator** out) override { m_children[vlx::kHierarchyClass].Enumerate(this, out); }
  bool GetHierarchy(LONG id, XChHierarchy** out) override { return find(vlx::kHierarchyClass, id, out); }
  LONG CreateHierarchy(XChHierarchy** out) override { return create(vlx::kHierarchyClass, out); }
  void EnumCharts(XIterator** out) override { XNoInterface(out); }
  LONG CreateChart(XChart** out, vlx::XObj*, vlx::XObj*, const WCHAR*, bool) override { return XNoInterface(out), -1; }
  void EnumOffices(XIterator** out) override { m_children[vlx::kOfficeClass].Enumerate(this, out); }
  bool GetOffice(LONG id, XChOffice** out) override { return find(vlx::kOfficeClass, id, out); }
  LONG CreateOffice(XChOffice** out) override { return create(vlx::kOfficeClass, out); }
  void EnumPersons(XIterator** out) override { m_children[vlx::kPersonClass].Enumerate(this, out); }
  bool GetPerson(LONG id, XChPerson** out) override { return find(vlx::kPersonClass, id, out); }
  LONG CreatePerson(XChPerson** out) override { return create(vlx::kPersonClass, out); }

  LONG GetPersonLink(LONG personId) override {
    const auto it = m_links.find(personId);
    return it == m_links.end() ? -1 : it->second;
  }
  void GetPersonReferrers(LONG personId, std::vector<LONG>& referrers) override {
    for (const auto& [from, to] : m_links)
      if (to == personId) referrers.push_back(from);
  }
  void RemovePersonLink(LONG personId) override { m_links.erase(personId); }

  LONG SetValueById(LONG valueId, const void* data, LONG length) override {
    if (valueId != kSetLinkValue) return CDataTNamed::SetValueById(valueId, data, length);
    const LONGLONG pair = *static_cast<const LONGLONG*>(data);
    m_links[static_cast<LONG>(pair >> 32)] = static_cast<LONG>(pair);
    return 0;
  }
  bool AcceptChild(vlx::CDataUnknown* child) override {
    m_children[child->GetClassId()].Add(child);
    return true;
  }
  void ChildRemoved(vlx::CDataUnknown* child) override { m_children[child->GetClassId()].Remove(child); }
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override { return m_children[classId].FindAs(key, out); }
  bool EnumRelated(LONG classId, XIterator** out) override {
    m_children[classId].Enumerate(this, out);
    return true;
  }

private:
  template <class F>
  void tellData(F&& notice) {
    std::vector<XPtr<vlx::CDataUnknown>> receivers;
    for (LONG cls : {vlx::kHierarchyClass, vlx::kOfficeClass, vlx::kPersonClass})
      for (const auto& [id, child] : m_children[cls].Items()) receivers.emplace_back(child);
    for (auto& receiver : receivers) notice(*receiver);
  }
  template <class F>
  void tell(F&& notice) {
    std::vector<XPtr<vlx::CDataUnknown>> receivers;
    for (LONG cls : {vlx::kHierarchyClass, vlx::kOfficeClass, vlx::kPersonClass})
      for (const auto& [id, child] : m_children[cls].Items()) receivers.emplace_back(child);
    for (auto& receiver : receivers)
      if (auto* n = dynamic_cast<XFieldNotices*>(receiver.get())) notice(*n);
  }
  template <class I>
  bool find(LONG classId, LONG id, I** out) {
    XPtr<I> found(static_cast<vlx::XObj*>(m_children[classId].Find(id)));
    return found ? XObjCopyRef(found.get(), out) : XNoInterface(out);
  }
  template <class I>
  LONG create(LONG classId, I** out) {
    CAutoUpdate update(m_pFactory->GetProject());
    const LONG id = m_pFactory->NextKey(classId);
    XPtr<I> made(static_cast<vlx::XObj*>(m_pFactory->Create(static_cast<XDataUnknown*>(this), classId, id, nullptr)));
    XObjCopyRef(made.get(), out);
    return made ? id : -1;
  }

  std::map<LONG, vlx::CChildMap> m_children;
  std::map<LONG, LONG> m_links;
};

}  // namespace orgfakes
