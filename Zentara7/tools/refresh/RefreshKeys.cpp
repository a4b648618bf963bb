// The numbering of a chart's records by their refresh key and the look-ups between two charts.
#include "VLZtxx/ObjectValues.h"
#include "VLZtxx/PositionsList.h"
#include "tools/merge/MergeHelpers.h"
#include "tools/refresh/RefreshChart.h"
#include "tools/refresh/RefreshErrors.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace Refresh {

namespace {

constexpr DWORD kReferenceBoxFlag = 0x4;

LONG NextOccurrence(CVariantMap& counts, const XVariant& value) {
  LONG occurrence = 0;
  if (counts.Lookup(value, occurrence)) ++occurrence;
  counts.SetAt(value, occurrence);
  return occurrence;
}

template <class T>
LONG OccurrenceIn(const std::map<T*, LONG>& occurrences, T* object) {
  const auto at = occurrences.find(object);
  return at == occurrences.end() ? 0 : at->second;
}

// A position without the key field counts as one with the empty value.
XVariant PositionValue(XChPosition* position, LONG fieldId) {
  XVariant value;
  XPtr<XChField> field;
  if (position->GetField(fieldId, &field) && field) XGetItemValue(field.get(), value);
  return value;
}

XVariant PersonValue(XChPerson* person, LONG fieldId) {
  XVariant value;
  XPtr<XChFieldVal> field;
  if (person->GetFieldVal(fieldId, &field) && field) XObjectGetValue(field.get(), value);
  return value;
}

void HandOut(XChPerson* person, XChPerson** out) {
  static_cast<vlx::XObj*>(person)->AddRef();
  *out = person;
}

}  // namespace

bool CRefreshChart::IsReferenceBox(XChPosition* position) { return (position->GetFlags(0) & kReferenceBoxFlag) != 0; }

std::vector<XPtr<XChPerson>> CRefreshChart::Orphans() const {
  std::vector<XPtr<XChPerson>> orphans;
  XPtr<XIterator> persons;
  if (m_scenario) m_scenario->EnumPersons(&persons);
  for (XPtr<vlx::XObj> item; persons && persons->GetNext(&item);) {
    XPtr<XChPerson> person(dynamic_cast<XChPerson*>(item.get()));
    if (person && person->IsUnassigned(m_chart.get())) orphans.push_back(person);
  }
  return orphans;
}

// Unassigned persons continue the count of the positions, so that a record that moved out of its
// box pairs after the boxes with its value.
void CRefreshChart::BuildOccurrences() {
  m_positionOccurrences.clear();
  m_orphanOccurrences.clear();
  XPtr<XChFieldDef> field;
  if (!m_project->GetFieldDef(m_keyFieldId, &field) || !field) throw CRefreshException();
  std::unique_ptr<CVariantMap> counts(CreateVariantMap(m_keyType));
  if (!counts) throw CRefreshException();
  ForEachNumberedPosition([&](XChPosition* position) {
    m_positionOccurrences[position] = NextOccurrence(*counts, PositionValue(position, m_keyFieldId));
  });
  for (const XPtr<XChPerson>& person : Orphans())
    m_orphanOccurrences[person.get()] = NextOccurrence(*counts, PersonValue(person.get(), m_keyFieldId));
}

template <class T>
void CRefreshChart::CreateKeyMap(CKeyMap<T>& keys) const {
  keys.map.reset(CreateVariantMultiMap(m_keyType));
  if (!keys.map) throw CRefreshException();
}

template <class T>
void CRefreshChart::Enter(CKeyMap<T>& keys, const TRefreshKey& key, T* object) {
  keys.map->SetAt(key, static_cast<LONG>(keys.objects.size()));
  keys.objects.emplace_back(object);
}

template <class T>
T* CRefreshChart::Find(CKeyMap<T>& keys, const TRefreshKey& key, bool erase) {
  LONG found = -1;
  if (!keys.map || !keys.map->Lookup(key, found) || found < 0 || size_t(found) >= keys.objects.size()) return nullptr;
  if (erase) keys.map->RemoveKey(key);
  return keys.objects[size_t(found)].get();
}

void CRefreshChart::BuildPositionKeys() {
  if (m_positionKeys.map) return;
  CreateKeyMap(m_positionKeys);
  ForEachNumberedPosition([&](XChPosition* position) {
    Enter(m_positionKeys, TRefreshKey{PositionValue(position, m_keyFieldId), GetPositionOccurrence(position)}, position);
  });
}

void CRefreshChart::BuildOrphanKeys() {
  if (m_orphanKeys.map) return;
  CreateKeyMap(m_orphanKeys);
  for (const XPtr<XChPerson>& person : Orphans())
    Enter(m_orphanKeys, TRefreshKey{PersonValue(person.get(), m_keyFieldId), GetOrphanOccurrence(person.get())},
          person.get());
}

void CRefreshChart::AddLockedPerson(XChPerson* person, LONG occurrence) {
  if (!m_lockedPersons.map) CreateKeyMap(m_lockedPersons);
  Enter(m_lockedPersons, TRefreshKey{PersonValue(person, m_keyFieldId), occurrence}, person);
}

void CRefreshChart::EnterOrphan(XChPerson* person, LONG occurrence) {
  m_orphanOccurrences[person] = occurrence;
  if (m_orphanKeys.map) Enter(m_orphanKeys, TRefreshKey{PersonValue(person, m_keyFieldId), occurrence}, person);
}

void CRefreshChart::EnterPosition(XChPosition* position, LONG occurrence) {
  if (m_positionKeys.map) Enter(m_positionKeys, TRefreshKey{PositionValue(position, m_keyFieldId), occurrence}, position);
}

LONG CRefreshChart::GetPositionOccurrence(XChPosition* position) const {
  return OccurrenceIn(m_positionOccurrences, position);
}

LONG CRefreshChart::GetOrphanOccurrence(XChPerson* person) const { return OccurrenceIn(m_orphanOccurrences, person); }

bool CRefreshChart::KeyOf(XChFieldVal* value, LONG occurrence, TRefreshKey& key) const {
  if (!value) return false;
  key.tag = occurrence;
  if (value->GetType() == m_keyType) return XObjectGetValue(value, key.value), true;
  vlxutils::XConvertFieldVal(value, m_keyType, MergeCharts::ProjectLocale(m_project.get()), key.value);
  return true;
}

bool CRefreshChart::KeyOfPosition(XChPosition* position, LONG occurrence, LONG fieldId, TRefreshKey& key) const {
  XPtr<XChField> field;
  if (!position || !position->GetField(fieldId, &field) || !field) return false;
  if (field->GetType() == m_keyType) {
    key.tag = occurrence;
    XGetItemValue(field.get(), key.value);
    return true;
  }
  XPtr<XChFieldVal> value;
  return field->GetFieldVal(&value) && KeyOf(value.get(), occurrence, key);
}

bool CRefreshChart::KeyOfPerson(XChPerson* person, LONG occurrence, LONG fieldId, TRefreshKey& key) const {
  XPtr<XChFieldVal> value;
  return person && person->GetFieldVal(fieldId, &value) && KeyOf(value.get(), occurrence, key);
}

XChPosition* CRefreshChart::FindPosition(XChPosition* position, LONG occurrence, LONG fieldId) {
  if (!m_positionKeys.map) throw CRefreshException();
  TRefreshKey key;
  return KeyOfPosition(position, occurrence, fieldId, key) ? Find(m_positionKeys, key, false) : nullptr;
}

bool CRefreshChart::FindOrphanForPosition(XChPosition* position, LONG occurrence, LONG fieldId, XChPerson** person,
                                          bool erase) {
  TRefreshKey key;
  XChPerson* found = KeyOfPosition(position, occurrence, fieldId, key) ? Find(m_orphanKeys, key, erase) : nullptr;
  if (found && person) HandOut(found, person);
  return found != nullptr;
}

bool CRefreshChart::FindOrphan(XChPerson* person, LONG occurrence, LONG fieldId, XChPerson** out) {
  TRefreshKey key;
  XChPerson* found = KeyOfPerson(person, occurrence, fieldId, key) ? Find(m_orphanKeys, key, false) : nullptr;
  if (found && out) HandOut(found, out);
  return found != nullptr;
}

bool CRefreshChart::FindLockedPerson(XChPerson* person, LONG occurrence, LONG fieldId) {
  TRefreshKey key;
  return m_lockedPersons.map && KeyOfPerson(person, occurrence, fieldId, key) && Find(m_lockedPersons, key, false);
}

LONG CRefreshChart::CountPositions() {
  LONG count = 0;
  m_chart->ForEachBox([](XChPosition*, void* context) { ++*static_cast<LONG*>(context); }, &count, true, true);
  return count;
}

}  // namespace Refresh
