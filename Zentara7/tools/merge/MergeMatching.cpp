// The field map between the two projects and the pairing of boxes and persons by the unique
// field's value and its rank among equal values.
#include <unordered_map>

#include "VLZtxx/ObjectValues.h"
#include "VLZtxx/PositionsList.h"
#include "tools/merge/MergeHelpers.h"
#include "tools/merge/MergeRun.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"

namespace MergeCharts {

namespace {

template <class Visit>
void ForEachCountedBox(XChart* chart, Visit visit) {
  chart->ForEachBox(
      [](XChPosition* position, void* context) {
        if (!IsCloneBox(position)) (*static_cast<Visit*>(context))(position);
      },
      &visit, true, true);
}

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

}  // namespace

void CMergeRun::BuildFieldMap() {
  if (!m_haveMergeInfoIds) ThrowMergeError();
  m_fieldMap.clear();
  std::unordered_map<std::u16string, XPtr<XChFieldDef>> names2;
  XPtr<XIterator> definitions;
  m_settings->project2->EnumFieldDefs(&definitions);
  for (XPtr<vlx::XObj> item; definitions && definitions->GetNext(&item);) {
    XPtr<XChFieldDef> definition(dynamic_cast<XChFieldDef*>(item.get()));
    CString name;
    if (definition && XObjectGetName(definition.get(), name)) names2[name.str()] = definition;
  }
  Result()->EnumFieldDefs(&definitions);
  for (XPtr<vlx::XObj> item; definitions && definitions->GetNext(&item);) {
    XPtr<XChFieldDef> definition(dynamic_cast<XChFieldDef*>(item.get()));
    if (!definition || IsMergeInfoField(definition->GetId()) || definition->GetKind() == kCalculatedFieldKind) continue;
    CString name;
    XObjectGetName(definition.get(), name);
    const auto match = names2.find(name.str());
    if (match != names2.end() && match->second->GetSchema() == definition->GetSchema())
      m_fieldMap[definition->GetId()] = match->second->GetId();
  }
}

bool CMergeRun::IsMergeInfoField(LONG id) const {
  for (const LONG known : m_mergeInfoIds)
    if (known == id) return true;
  return false;
}

// --- Occurrences and indexes ---

void CMergeRun::CountPositions(XChart* chart, LONG fieldId, EFieldType type, std::map<XChPosition*, LONG>& occurrences,
                               std::unique_ptr<CVariantMap>& counts) {
  occurrences.clear();
  counts.reset(CreateVariantMap(type));
  if (!counts) ThrowMergeError();
  ForEachCountedBox(chart, [&](XChPosition* position) {
    XPtr<XChField> field;
    if (!position->GetField(fieldId, &field) || !field) return;
    XVariant value;
    XGetItemValue(field.get(), value);
    occurrences[position] = NextOccurrence(*counts, value);
  });
}

void CMergeRun::IndexPositions(XChart* chart, LONG fieldId, EFieldType type, CIndex<XChPosition>& index,
                               const std::map<XChPosition*, LONG>& occurrences) {
  if (index.map) return;
  index.map.reset(CreateVariantMultiMap(type));
  if (!index.map) ThrowMergeError();
  ForEachCountedBox(chart, [&](XChPosition* position) {
    XPtr<XChField> field;
    if (!position->GetField(fieldId, &field) || !field) return;
    CTaggedKey key;
    XGetItemValue(field.get(), key.value);
    key.tag = OccurrenceIn(occurrences, position);
    Enter(index, key, position);
  });
}

std::vector<XPtr<XChPerson>> CMergeRun::OrphanPersons(XChScenario* scenario, XChart* chart) const {
  std::vector<XPtr<XChPerson>> orphans;
  XPtr<XIterator> persons;
  if (scenario) scenario->EnumPersons(&persons);
  for (XPtr<vlx::XObj> item; persons && persons->GetNext(&item);) {
    XPtr<XChPerson> person(dynamic_cast<XChPerson*>(item.get()));
    if (person && person->IsUnassigned(chart)) orphans.push_back(person);
  }
  return orphans;
}

// Orphan persons continue the count of the boxes of their side.
void CMergeRun::CountPersons(const std::vector<XPtr<XChPerson>>& persons, LONG fieldId, CVariantMap& counts,
                             std::map<XChPerson*, LONG>& occurrences) {
  for (const XPtr<XChPerson>& person : persons) {
    XPtr<XChFieldVal> value;
    if (!person->GetFieldVal(fieldId, &value) || !value) continue;
    XVariant key;
    XObjectGetValue(value.get(), key);
    const LONG occurrence = NextOccurrence(counts, key);
    occurrences.emplace(person.get(), occurrence);
  }
}

void CMergeRun::IndexPersons(const std::vector<XPtr<XChPerson>>& persons, LONG fieldId, EFieldType type,
                             CIndex<XChPerson>& index, const std::map<XChPerson*, LONG>& occurrences) {
  if (index.map) return;
  index.map.reset(CreateVariantMultiMap(type));
  if (!index.map) ThrowMergeError();
  for (const XPtr<XChPerson>& person : persons) {
    XPtr<XChFieldVal> value;
    if (!person->GetFieldVal(fieldId, &value) || !value) continue;
    CTaggedKey key;
    XObjectGetValue(value.get(), key.value);
    key.tag = OccurrenceIn(occurrences, person.get());
    Enter(index, key, person.get());
  }
}

void CMergeRun::BuildUniqueIndexes() {
  std::unique_ptr<CVariantMap> counts1, counts2;
  CountPositions(m_chart1.get(), m_settings->uniqueField1, m_uniqueType1, m_positionOccurrence1, counts1);
  CountPositions(m_chart2.get(), m_settings->uniqueField2, m_uniqueType2, m_positionOccurrence2, counts2);
  IndexPositions(m_chart1.get(), m_settings->uniqueField1, m_uniqueType1, m_positionIndex1, m_positionOccurrence1);
  IndexPositions(m_chart2.get(), m_settings->uniqueField2, m_uniqueType2, m_positionIndex2, m_positionOccurrence2);
  const std::vector<XPtr<XChPerson>> orphans1 = OrphanPersons(m_scenario1.get(), m_chart1.get());
  const std::vector<XPtr<XChPerson>> orphans2 = OrphanPersons(m_scenario2.get(), m_chart2.get());
  CountPersons(orphans1, m_settings->uniqueField1, *counts1, m_personOccurrence1);
  CountPersons(orphans2, m_settings->uniqueField2, *counts2, m_personOccurrence2);
  IndexPersons(orphans1, m_settings->uniqueField1, m_uniqueType1, m_personIndex1, m_personOccurrence1);
  IndexPersons(orphans2, m_settings->uniqueField2, m_uniqueType2, m_personIndex2, m_personOccurrence2);
}

LONG CMergeRun::GetPositionOccurrence1(XChPosition* position) const { return OccurrenceIn(m_positionOccurrence1, position); }
LONG CMergeRun::GetPositionOccurrence2(XChPosition* position) const { return OccurrenceIn(m_positionOccurrence2, position); }
LONG CMergeRun::GetPersonOccurrence1(XChPerson* person) const { return OccurrenceIn(m_personOccurrence1, person); }
LONG CMergeRun::GetPersonOccurrence2(XChPerson* person) const { return OccurrenceIn(m_personOccurrence2, person); }

template <class T>
void CMergeRun::Enter(CIndex<T>& index, const CTaggedKey& key, T* object) {
  index.map->SetAt(key, static_cast<LONG>(index.objects.size()));
  index.objects.emplace_back(object);
  index.keys.push_back(key);
}

template <class T>
T* CMergeRun::Find(CIndex<T>& index, const CTaggedKey& key, bool remove) {
  LONG found = -1;
  if (!index.map || !index.map->Lookup(key, found) || found < 0 || size_t(found) >= index.objects.size()) return nullptr;
  if (remove) index.map->RemoveKey(key);
  return index.objects[size_t(found)].get();
}

// A box the merge made for a chart-2 box is found by later look-ups of that box.
void CMergeRun::EnterInPositionIndex1(XChPosition* box, XChPosition* source2) {
  XPtr<XChField> field;
  if (!m_positionIndex1.map || !box->GetField(m_settings->uniqueField1, &field) || !field) return;
  CTaggedKey key;
  XGetItemValue(field.get(), key.value);
  key.tag = GetPositionOccurrence2(source2);
  Enter(m_positionIndex1, key, box);
}

// --- Look-ups ---

// The key of a value for an index of the type: the value itself, or its conversion to the type.
bool CMergeRun::KeyOf(XChFieldVal* value, EFieldType type, CTaggedKey& key) {
  if (!value) return false;
  if (value->GetType() == type) return XObjectGetValue(value, key.value), true;
  vlxutils::XConvertFieldVal(value, type, ProjectLocale(Result()), key.value);
  return true;
}

bool CMergeRun::PositionKey(XChPosition* position, LONG fieldId, EFieldType type, LONG occurrence, CTaggedKey& key) {
  XPtr<XChField> field;
  if (!position || !position->GetField(fieldId, &field) || !field) return false;
  key.tag = occurrence;
  if (field->GetType() == type) return XGetItemValue(field.get(), key.value), true;
  XPtr<XChFieldVal> value;
  return field->GetFieldVal(&value) && KeyOf(value.get(), type, key);
}

XChPosition* CMergeRun::FindMatchInChart1(XChPosition* position2) {
  if (!m_positionIndex1.map) ThrowMergeError();
  CTaggedKey key;
  if (!PositionKey(position2, m_settings->uniqueField2, m_uniqueType1, GetPositionOccurrence2(position2), key))
    return nullptr;
  return Find(m_positionIndex1, key, false);
}

XChPosition* CMergeRun::FindMatchInChart2(XChPosition* position1) {
  if (!m_positionIndex2.map) ThrowMergeError();
  CTaggedKey key;
  if (!PositionKey(position1, m_settings->uniqueField1, m_uniqueType2, GetPositionOccurrence1(position1), key))
    return nullptr;
  return Find(m_positionIndex2, key, false);
}

bool CMergeRun::FindPerson(CIndex<XChPerson>& index, const CTaggedKey* key, XChPerson** person, bool remove) {
  if (person) *person = nullptr;
  XChPerson* found = key ? Find(index, *key, remove) : nullptr;
  if (!found) return false;
  XObjCopyRef(found, person);
  return true;
}

bool CMergeRun::FindPerson1ForPosition2(XChPosition* position2, XChPerson** person, bool remove) {
  CTaggedKey key;
  const bool keyed =
      PositionKey(position2, m_settings->uniqueField2, m_uniqueType1, GetPositionOccurrence2(position2), key);
  return FindPerson(m_personIndex1, keyed ? &key : nullptr, person, remove);
}

bool CMergeRun::FindPerson2ForPosition1(XChPosition* position1, XChPerson** person, bool remove) {
  CTaggedKey key;
  const bool keyed =
      PositionKey(position1, m_settings->uniqueField1, m_uniqueType2, GetPositionOccurrence1(position1), key);
  return FindPerson(m_personIndex2, keyed ? &key : nullptr, person, remove);
}

bool CMergeRun::FindPerson2ForPerson1(XChPerson* person1, XChPerson** person, bool remove) {
  XPtr<XChFieldVal> value;
  CTaggedKey key;
  key.tag = GetPersonOccurrence1(person1);
  const bool keyed = person1 && person1->GetFieldVal(m_settings->uniqueField1, &value) && value &&
                     KeyOf(value.get(), m_uniqueType2, key);
  return FindPerson(m_personIndex2, keyed ? &key : nullptr, person, remove);
}

}  // namespace MergeCharts
