// The entries of the chart index: who is listed, under which text, in which order, and where.
#include <algorithm>
#include <utility>
#include <vector>

#include "PubKit/CChartIndex.h"
#include "PubKit/CPubDocStructure.h"
#include "PubKit/ProjectLookup.h"
#include "ZTChart/elements/content/CComparer.h"
#include "vlx/XCast.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XVariant.h"

using namespace pubkit;

namespace {

// Boxes that are hidden or only stand in for others list nobody.
constexpr DWORD kUnlistedBox = 0x10 | 0x20;

template <class T>
XPtr<T> First(XIterator* list) {
  XPtr<T> found;
  ForEach<T>(list, [&](T* item) {
    if (!found) found = item;
  });
  return found;
}

XPtr<XChRecord> FirstRecord(XChOffice* office) {
  XPtr<XIterator> records;
  if (office) office->EnumRecords(&records);
  return First<XChRecord>(records.get());
}

XPtr<XChOffice> FirstOffice(XChPerson* person) {
  XPtr<XIterator> offices;
  if (person) person->EnumOffices(&offices);
  return First<XChOffice>(offices.get());
}

// The value shown for the field in the record's first box.
XPtr<XChFieldVal> ShownValue(XChRecord* record, LONG fieldId) {
  XPtr<XIterator> boxes;
  if (record) record->EnumBoxes(&boxes);
  XPtr<XChPosition> box = First<XChPosition>(boxes.get());
  XPtr<XChField> field;
  XPtr<XChFieldVal> value;
  if (box && box->GetField(fieldId, &field) && field) field->GetFieldVal(&value);
  return value;
}

XPtr<XChFieldVal> OwnValue(XChPerson* person, LONG fieldId) {
  XPtr<XChFieldVal> value;
  if (person) person->GetFieldVal(fieldId, &value);
  return value;
}

XPtr<XChFieldVal> OwnValue(XChOffice* office, LONG fieldId) {
  XPtr<XChFieldVal> value;
  if (office) office->GetFieldVal(fieldId, &value);
  return value;
}

bool ValueText(XChFieldVal* value, XChFieldDef* field, CString& text) {
  auto* data = vlx::XCast<XObject>(value);
  XVariant shown;
  if (!data || !field || !data->GetValue(&shown)) return false;
  field->FormatValue(shown);
  text = shown.GetText();
  return true;
}

}  // namespace

bool CChartIndex::PassesBox(XChPosition* box, CPubDocStructure* job) {
  if (!box || (box->GetFlags(0) & kUnlistedBox)) return false;
  XPtr<XChSubChart> subChart;
  if (!box->GetSubChart(&subChart) || !subChart) return false;
  auto* data = vlx::XCast<XObject>(subChart.get());
  XPtr<XChart> chart;
  if (!data || data->IsDeleted() || !subChart->GetChart(&chart) || !chart) return false;
  return !job || !job->IsElemExcluded(data->GetKey64());
}

bool CChartIndex::PassesRecord(XChRecord* record, CPubDocStructure* job) {
  const LONG level = record->GetDepth();
  m_maxLevel = std::max(m_maxLevel, level);
  if (m_levelFilter != -1 && level > m_levelFilter) return false;
  XPtr<XIterator> boxes;
  record->EnumBoxes(&boxes);
  bool passes = false;
  ForEach<XChPosition>(boxes.get(), [&](XChPosition* box) { passes = passes || PassesBox(box, job); });
  return passes;
}

void CChartIndex::AddPersons(XChScenario* scenario, CPubDocStructure* job) {
  XPtr<XIterator> persons;
  scenario->EnumPersons(&persons);
  ForEach<XChPerson>(persons.get(), [&](XChPerson* person) {
    bool listed = false;
    XPtr<XIterator> offices;
    person->EnumOffices(&offices);
    ForEach<XChOffice>(offices.get(), [&](XChOffice* office) {
      XPtr<XIterator> records;
      office->EnumRecords(&records);
      ForEach<XChRecord>(records.get(), [&](XChRecord* record) { listed = listed || PassesRecord(record, job); });
    });
    if (listed) m_entries.push_back({scenario->GetId(), person->GetId(), -1, kPersons});
  });
}

void CChartIndex::AddOffices(XChScenario* scenario, CPubDocStructure* job, bool eachRecord) {
  XPtr<XIterator> offices;
  scenario->EnumOffices(&offices);
  ForEach<XChOffice>(offices.get(), [&](XChOffice* office) {
    bool listed = false;
    XPtr<XIterator> records;
    office->EnumRecords(&records);
    ForEach<XChRecord>(records.get(), [&](XChRecord* record) {
      if ((listed && !eachRecord) || !PassesRecord(record, job)) return;
      listed = true;
      if (!eachRecord) {
        m_entries.push_back({scenario->GetId(), office->GetId(), -1, kOffices});
        return;
      }
      XPtr<XChHierarchy> hierarchy;
      XPtr<XChScenario> own;
      record->GetHierarchy(&hierarchy);
      record->GetScenario(&own);
      m_entries.push_back({own ? own->GetId() : scenario->GetId(), hierarchy ? hierarchy->GetId() : -1,
                           record->GetId(), kRecords});
    });
  });
}

void CChartIndex::RefreshPosList(CPubDocStructure* job) {
  m_maxLevel = -1;
  m_entries.clear();
  XPtr<XChFieldDef> primary;
  if (m_project && m_project->GetFieldDef(GetFieldId(GetPrimaryFieldIndex()), &primary) && primary) {
    const LONG kind = primary->GetKind();
    XPtr<XIterator> scenarios;
    m_project->EnumScenarios(&scenarios);
    ForEach<XChScenario>(scenarios.get(), [&](XChScenario* scenario) {
      if (job && job->IsElemExcluded(scenario->GetKey64())) return;
      if (kind == efoPerson) AddPersons(scenario, job);
      if (kind == efoPosition || kind == efoComputed) AddOffices(scenario, job, kind == efoComputed);
    });
  }
  m_reversed = !m_reversed;
  SortBy(m_sortedBy);
}

XPtr<XChFieldVal> CChartIndex::ValueOf(const ItemKey& key, LONG fieldId) const {
  XPtr<XChScenario> scenario;
  XPtr<XChFieldDef> field;
  if (!m_project || !m_project->GetScenario(key.scenario, &scenario) || !scenario ||
      !m_project->GetFieldDef(fieldId, &field) || !field)
    return nullptr;
  const LONG owner = field->GetKind();
  XPtr<XChPerson> person;
  XPtr<XChOffice> office;
  XPtr<XChRecord> record;
  switch (key.kind) {
    case kPersons:
      scenario->GetPerson(key.object, &person);
      office = FirstOffice(person.get());
      record = FirstRecord(office.get());
      break;
    case kOffices:
      scenario->GetOffice(key.object, &office);
      if (office) office->GetPerson(&person);
      record = FirstRecord(office.get());
      break;
    case kRecords: {
      XPtr<XChHierarchy> hierarchy;
      if (scenario->GetHierarchy(key.object, &hierarchy) && hierarchy) hierarchy->GetRecord(key.record, &record);
      if (record) record->GetOffice(&office);
      if (office) office->GetPerson(&person);
      break;
    }
  }
  if (owner == efoPerson) return OwnValue(person.get(), fieldId);
  if (owner == efoPosition) return OwnValue(office.get(), fieldId);
  return ShownValue(record.get(), fieldId);
}

bool CChartIndex::GetRecordText(LONG entry, LONG fieldIndex, CString& text) const {
  const LONG id = GetFieldId(fieldIndex);
  XPtr<XChFieldVal> value = ValueOf(m_entries.at(entry), id);
  XPtr<XChFieldDef> field;
  return value && m_project->GetFieldDef(id, &field) && ValueText(value.get(), field.get(), text);
}

bool CChartIndex::GetIndexText(LONG entry, CString& text) const {
  auto found = m_changes.find(m_entries.at(entry));
  if (found != m_changes.end() && found->second.hasCustomText) {
    text = CString(found->second.customText);
    return true;
  }
  return GetRecordText(entry, m_primaryFieldIndex, text);
}

void CChartIndex::SortBy(LONG fieldIndex) {
  if (fieldIndex == -1) fieldIndex = GetPrimaryFieldIndex();
  m_reversed = fieldIndex == m_sortedBy ? !m_reversed : false;
  const LONG id = GetFieldId(fieldIndex);
  const bool reversed = m_reversed;
  // Each entry's value is looked up and read once, not at every comparison.
  std::vector<std::pair<CComparer::CSortValue, ItemKey>> valued;
  valued.reserve(m_entries.size());
  for (const ItemKey& key : m_entries) valued.emplace_back(CComparer::CSortValue(ValueOf(key, id).get()), key);
  std::stable_sort(valued.begin(), valued.end(), [&](const auto& a, const auto& b) {
    const int order = CComparer::Compare(a.first, b.first);
    return reversed ? order > 0 : order < 0;
  });
  for (size_t i = 0; i < valued.size(); ++i) m_entries[i] = valued[i].second;
  m_sortedBy = fieldIndex;
  m_sortByFieldId = id;
}

void CChartIndex::CleanEmptyAndExcluded() {
  // The kept entries move down over the dropped ones in one pass: erasing each dropped one on its
  // own would move every entry after it, and an index of many empty names would take the square.
  size_t kept = 0;
  for (size_t entry = 0; entry < m_entries.size(); ++entry) {
    CString text;
    const LONG at = static_cast<LONG>(entry);
    if (IsRecordExcluded(at) || !GetIndexText(at, text) || text.IsEmpty()) continue;
    if (kept != entry) m_entries[kept] = m_entries[entry];
    ++kept;
  }
  m_entries.resize(kept);
}

std::vector<XPtr<XChRecord>> CChartIndex::RecordsOf(const ItemKey& key) const {
  std::vector<XPtr<XChRecord>> records;
  XPtr<XChScenario> scenario;
  if (!m_project || !m_project->GetScenario(key.scenario, &scenario) || !scenario) return records;
  auto addOffice = [&](XChOffice* office) {
    XPtr<XIterator> list;
    office->EnumRecords(&list);
    ForEach<XChRecord>(list.get(), [&](XChRecord* record) { records.emplace_back(record); });
  };
  XPtr<XChPerson> person;
  XPtr<XChOffice> office;
  XPtr<XChHierarchy> hierarchy;
  XPtr<XChRecord> record;
  if (key.kind == kPersons && scenario->GetPerson(key.object, &person) && person) {
    XPtr<XIterator> offices;
    person->EnumOffices(&offices);
    ForEach<XChOffice>(offices.get(), addOffice);
  } else if (key.kind == kOffices && scenario->GetOffice(key.object, &office) && office) {
    addOffice(office.get());
  } else if (key.kind == kRecords && scenario->GetHierarchy(key.object, &hierarchy) && hierarchy &&
             hierarchy->GetRecord(key.record, &record) && record) {
    records.push_back(record);
  }
  return records;
}

void CChartIndex::GetValidSubcharts(CPubDocStructure* job, LONG entry, std::vector<LONGLONG>& ids) const {
  ids.clear();
  for (const XPtr<XChRecord>& record : RecordsOf(m_entries.at(entry))) {
    if (m_levelFilter >= 0 && record->GetDepth() > m_levelFilter) continue;
    XPtr<XIterator> boxes;
    record->EnumBoxes(&boxes);
    ForEach<XChPosition>(boxes.get(), [&](XChPosition* box) {
      XPtr<XChSubChart> subChart;
      if (!PassesBox(box, job) || !box->GetSubChart(&subChart)) return;
      const LONGLONG id = ObjectId(subChart.get());
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    });
  }
}
