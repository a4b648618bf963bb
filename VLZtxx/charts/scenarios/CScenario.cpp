#include "charts/scenarios/CScenario.h"

#include <algorithm>

#include "charts/chart/CChart.h"
#include "objects/core/CAutoUpdate.h"
#include "objects/core/XPlacePair.h"
#include "orgdata/NewChild.h"
#include "orgdata/TCreator.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/tree/CHierarchy.h"
#include "orgdata/tree/COffice.h"
#include "orgdata/tree/CPerson.h"
#include "vlx/XCast.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr LONG kPersonCategory = 1, kOfficeCategory = 2, kHierarchyRole = 3;

// The notices the scenario routes: to hierarchies, then by category to persons or offices.
bool IsSchemaOwner(LONG classId) {
  return classId == kFieldDefClass || classId == kProfileClass || classId == kReportClass || classId == kIndexClass;
}

LONG CategoryOf(XDataUnknown* fieldDef) {
  XPtr<XChFieldDef> field(static_cast<XObj*>(fieldDef));
  return field ? field->GetKind() : 0;
}

}  // namespace

CScenario::CScenario(CDataUnknown* owner, LONG key) : CDataTNamed(owner, key), m_cache(new CChartCache(this)) {}

CScenario::~CScenario() = default;

LONGLONG CScenario::GetKey64() { return (static_cast<LONGLONG>(kScenarioClass) << 32) | static_cast<ULONG>(m_key); }

CChildMap* CScenario::mapOf(LONG classId) {
  switch (classId) {
    case kHierarchyClass: return &m_hierarchies;
    case kOfficeClass: return &m_offices;
    case kPersonClass: return &m_persons;
    default: return nullptr;
  }
}

template <class T, class I>
LONG CScenario::create(LONG classId, I** out) {
  XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr;
  if (!project) return XNoInterface(out), -1;
  CAutoUpdate update(project);
  const LONG id = m_pFactory->NextKey(classId);
  XPtr<I> made(static_cast<I*>(NewChild<T>(this, classId, id)));
  XObjCopyRef(made.get(), out);
  return made ? id : -1;
}

namespace {

template <class I>
bool FindIn(const CChildMap& map, LONG id, I** out) {
  XPtr<I> found(static_cast<XObj*>(static_cast<XDataUnknown*>(map.Find(id))));
  return found ? XObjCopyRef(found.get(), out) : XNoInterface(out);
}

}  // namespace

void CScenario::EnumHierarchies(XIterator** out) { m_hierarchies.Enumerate(static_cast<XChScenario*>(this), out); }
bool CScenario::GetHierarchy(LONG id, XChHierarchy** out) { return FindIn(m_hierarchies, id, out); }
LONG CScenario::CreateHierarchy(XChHierarchy** out) { return create<CHierarchy>(kHierarchyClass, out); }
void CScenario::EnumOffices(XIterator** out) { m_offices.Enumerate(static_cast<XChScenario*>(this), out); }
bool CScenario::GetOffice(LONG id, XChOffice** out) { return FindIn(m_offices, id, out); }
LONG CScenario::CreateOffice(XChOffice** out) { return create<COffice>(kOfficeClass, out); }
void CScenario::EnumPersons(XIterator** out) { m_persons.Enumerate(static_cast<XChScenario*>(this), out); }
bool CScenario::GetPerson(LONG id, XChPerson** out) { return FindIn(m_persons, id, out); }
LONG CScenario::CreatePerson(XChPerson** out) { return create<CPerson>(kPersonClass, out); }

void CScenario::EnumCharts(XIterator** out) {
  XPtr<CStdListIterator> list(new CStdListIterator);
  for (CChart* chart : m_cache->Charts()) list->emplace_back(static_cast<XChart*>(chart));
  XObjCopyRef(static_cast<XIterator*>(list.get()), out);
}

void CScenario::GetPersonReferrers(LONG personId, std::vector<LONG>& referrers) {
  m_cache->CollectLinkedFrom(personId, referrers);
}

void CScenario::EnterChart(CChart* chart) {
  auto& charts = m_cache->Charts();
  if (std::find(charts.begin(), charts.end(), chart) == charts.end()) charts.push_back(chart);
}

void CScenario::LeaveChart(CChart* chart) { m_cache->Charts().remove(chart); }

// --- The data object ---

bool CScenario::EnumRelated(LONG classId, XIterator** out) {
  if (CChildMap* map = mapOf(classId)) {
    map->Enumerate(static_cast<XChScenario*>(this), out);
    return true;
  }
  return XNoInterface(out);
}

bool CScenario::FindRelated(LONG classId, LONG key, XDataUnknown** out) {
  if (classId == kChartCacheClass) return XObjCopyRef(static_cast<XDataUnknown*>(m_cache.get()), out);
  CChildMap* map = mapOf(classId);
  return map ? map->FindAs(key, out) : XNoInterface(out);
}

void CScenario::moveChart(const void* data, LONG length, bool before) {
  if (!data || length != kChartClass) return;
  const auto& place = *static_cast<const XPlacePair*>(data);
  auto* chart = XCast<CChart>(place.object);
  auto* anchor = XCast<CChart>(place.anchor);
  auto& charts = m_cache->Charts();
  const auto at = std::find(charts.begin(), charts.end(), chart);
  if (!chart || at == charts.end() || chart == anchor) return;
  CChart* predecessor = at == charts.begin() ? nullptr : *std::prev(at);
  charts.erase(at);
  auto to = anchor ? std::find(charts.begin(), charts.end(), anchor) : charts.end();
  if (to == charts.end()) to = before ? charts.end() : charts.begin();
  else if (!before) ++to;
  charts.insert(to, chart);
  m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceSwap>(
      static_cast<XDataUnknown*>(chart), before ? kBefore : kAfter, static_cast<XDataUnknown*>(anchor),
      static_cast<XDataUnknown*>(predecessor));
  m_pFactory->NotifyChanged(static_cast<XDataUnknown*>(chart), kChartMoved);
}

void CScenario::TakeChartOrder(XChScenario* source) {
  XPtr<XIterator> charts;
  if (source) source->EnumCharts(&charts);
  for (XPtr<XObj> item; charts && charts->GetNext(&item) && item;) {
    auto* chart = XCast<CDataUnknown>(item->QueryData());
    CDataUnknown* const hierarchy = chart && chart->GetOwner() ? m_hierarchies.Find(chart->GetOwner()->GetKey()) : nullptr;
    XPtr<XDataUnknown> counterpart;
    if (!hierarchy || !hierarchy->GetSubObject(kChartClass, chart->GetKey(), &counterpart) || !counterpart) continue;
    const XPlacePair toEnd{counterpart.get(), nullptr};
    moveChart(&toEnd, kChartClass, true);
  }
}

LONG CScenario::SetValueById(LONG valueId, const void* data, LONG length) {
  switch (valueId) {
    case kBefore:
    case kAfter:
      if (m_pFactory) moveChart(data, length, valueId == kBefore);
      return 0;
    case kPassOn: {
      std::vector<XPtr<CDataUnknown>> hierarchies;
      for (const auto& [id, child] : m_hierarchies.Items()) hierarchies.emplace_back(child);
      for (auto& hierarchy : hierarchies) hierarchy->SetValueById(valueId, data, length);
      return 0;
    }
    case XPersonLinks::kSetLinkValue: return m_cache->SetValueById(CChartCache::kLinkValue, data, length);
    default:
      if (const LONG code = CDataTNamed::SetValueById(valueId, data, length); code != 0 && m_pFactory)
        m_pFactory->NotifyChanged(this, static_cast<DWORD>(code));
      return 0;
  }
}

void CScenario::DropKey() {
  if (m_pFactory && !m_pFactory->IsReplaying()) {
    // The project records the old place, so that undo puts the scenario back there.
    const XPlacePair toEnd{static_cast<XDataUnknown*>(this), nullptr};
    if (m_pOwner) m_pOwner->SetValueById(kBefore, &toEnd, kScenarioClass);
    m_hierarchies.DeleteEach(m_pFactory);
    m_offices.DeleteEach(m_pFactory);
    m_persons.DeleteEach(m_pFactory);
  }
  DataChangeGuard guard(this);
  CDataTNamed::DropKey();
}

// A second child of one id would release a live one: it is refused, as is a child filed already.
// The map's own look-up tells both: only a child it files makes it grow.
bool CScenario::AcceptChild(CDataUnknown* child) {
  CChildMap* map = mapOf(child->GetClassId());
  if (!map) return false;
  const size_t before = map->Size();
  return map->Add(child) && map->Size() != before;
}

void CScenario::ChildRemoved(CDataUnknown* child) {
  if (CChildMap* map = mapOf(child->GetClassId())) map->Remove(child);
}

// Persons and offices come first, so that a reader has them when the records refer to them.
void CScenario::EnumChildren(XAction* visitor) {
  for (const CChildMap* map : {&m_persons, &m_offices, &m_hierarchies})
    for (const auto& [id, child] : map->Items()) visitor->VisitChild(static_cast<XDataUnknown*>(child));
  if (!m_cache->IsEmpty()) visitor->VisitChild(static_cast<XDataUnknown*>(m_cache.get()));
}

// --- Notices ---

template <class F>
void CScenario::tell(const CChildMap& children, F&& call) {
  std::vector<XPtr<CDataUnknown>> receivers;  // a copy: a child may leave while it is told
  for (const auto& [id, child] : children.Items()) receivers.emplace_back(child);
  for (auto& receiver : receivers) call(receiver.get());
}

namespace {

// A field notice made into a call on any child: persons and offices take it directly, without
// the notices interface, the hierarchies through it.
template <class F>
auto NoticeToChild(F notice) {
  return [notice](CDataUnknown* child) {
    if (auto* person = XCast<CPerson>(child)) notice(*person);
    else if (auto* office = XCast<COffice>(child)) notice(*office);
    else FieldNoticeTo(notice)(child);
  };
}

}  // namespace

template <class F>
void CScenario::tellByCategory(XDataUnknown* fieldDef, F&& call) {
  const LONG category = CategoryOf(fieldDef);
  if (category == kPersonCategory) tell(m_persons, call);
  else if (category == kOfficeCategory) tell(m_offices, call);
}

void CScenario::OnWatchedDeleted(XDataUnknown* deleted) {
  const LONG cls = deleted->GetClassId();
  auto pass = [deleted](CDataUnknown* receiver) { receiver->OnWatchedDeleted(deleted); };
  if (cls == kPersonClass) return tell(m_offices, pass);
  if (!IsSchemaOwner(cls)) return;
  tell(m_hierarchies, pass);
  if (cls == kFieldDefClass) tellByCategory(deleted, pass);
}

void CScenario::OnWatchedCreated(XDataUnknown* created) {
  const LONG cls = created->GetClassId();
  if (!IsSchemaOwner(cls)) return;
  auto pass = [created](CDataUnknown* receiver) { receiver->OnWatchedCreated(created); };
  tell(m_hierarchies, pass);
  if (cls == kFieldDefClass) tellByCategory(created, pass);
}

void CScenario::OnFieldKindChanging(XDataUnknown* fieldDef, LONG newWord) {
  auto pass = NoticeToChild([=](auto& n) { n.OnFieldKindChanging(fieldDef, newWord); });
  tell(m_hierarchies, pass);
  tellByCategory(fieldDef, pass);
}

void CScenario::OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) {
  auto pass = NoticeToChild([=](auto& n) { n.OnFieldKindChanged(fieldDef, oldWord); });
  tell(m_hierarchies, pass);
  tellByCategory(fieldDef, pass);
}

namespace {

// Roles name the receivers: 1 persons, 2 offices, 3 hierarchies.
template <class F>
void ByRole(LONG role, const CChildMap& persons, const CChildMap& offices, const CChildMap& hierarchies, F&& tell) {
  if (role == kPersonCategory) tell(persons);
  else if (role == kOfficeCategory) tell(offices);
  else if (role == kHierarchyRole) tell(hierarchies);
}

}  // namespace

void CScenario::OnFieldRoleChanging(XDataUnknown* fieldDef, LONG newRole) {
  auto pass = NoticeToChild([=](auto& n) { n.OnFieldRoleChanging(fieldDef, newRole); });
  ByRole(newRole, m_persons, m_offices, m_hierarchies, [&](const CChildMap& map) { tell(map, pass); });
}

void CScenario::OnFieldRoleChanged(XDataUnknown* fieldDef, LONG oldRole) {
  auto pass = NoticeToChild([=](auto& n) { n.OnFieldRoleChanged(fieldDef, oldRole); });
  ByRole(oldRole, m_persons, m_offices, m_hierarchies, [&](const CChildMap& map) { tell(map, pass); });
}

void CScenario::OnFieldOptionChanging(XDataUnknown* fieldDef) {
  auto pass = NoticeToChild([=](auto& n) { n.OnFieldOptionChanging(fieldDef); });
  tellByCategory(fieldDef, pass);
  tell(m_hierarchies, pass);
}

void CScenario::OnFieldOptionChanged(XDataUnknown* fieldDef) {
  auto pass = NoticeToChild([=](auto& n) { n.OnFieldOptionChanged(fieldDef); });
  tellByCategory(fieldDef, pass);
  tell(m_hierarchies, pass);
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CScenario, vlx::kScenarioClass> g_scenarioCreator
    VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kScenarioClass));

}  // namespace
