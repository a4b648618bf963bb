#include "ZT5Wizard/RefreshKeyField.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ZT5Wizard/RefreshInfo.h"
#include "ZTChart/elements/content/CComparer.h"
#include "import/fields/ProjectFields.h"
#include "ZT5Wizard/CVariantMap.h"
#include "platform/ByteIO.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace {

constexpr DWORD kSkippedByUniqueness = 4;
constexpr int kCategoryNumber = 9;
constexpr int kCategoryPicture = 12;

int Category(XChFieldDef* field) { return (field->GetSchema() >> 8) & 0xFF; }

template <class I>
XPtr<I> First(XIterator* list) {
  XPtr<vlx::XObj> item;
  return XPtr<I>(list && list->GetNext(&item) ? item.get() : nullptr);
}

XPtr<XChart> FirstChart(XChHierarchy* hierarchy) {
  XPtr<XIterator> charts;
  hierarchy->EnumCharts(&charts);
  return First<XChart>(charts.get());
}

XProject* ProjectOf(XChHierarchy* hierarchy) {
  auto* object = dynamic_cast<XObject*>(hierarchy);
  return object ? object->GetProject() : nullptr;
}

// One value of the walk; absent says the box has none.
using ValueVisitor = std::function<bool(const XVariant* value)>;

struct BoxWalk {
  LONG fieldId;
  const ValueVisitor* visit;
  bool stopped = false;
};

void VisitBox(XChPosition* box, void* context) {
  auto* walk = static_cast<BoxWalk*>(context);
  if (walk->stopped || (box->GetFlags(0) & kSkippedByUniqueness)) return;
  XPtr<XChField> field;
  XVariant value;
  const bool has = box->GetField(walk->fieldId, &field) && field;
  if (has) GetFieldValue(field.get(), value);
  walk->stopped = !(*walk->visit)(has ? &value : nullptr);
}

XPtr<XChScenario> FirstScenario(XChHierarchy* hierarchy) {
  XProject* project = ProjectOf(hierarchy);
  XPtr<XIterator> scenarios;
  if (project) project->EnumScenarios(&scenarios);
  return First<XChScenario>(scenarios.get());
}

// A map sized for a value of each of the scenario's persons, so that filling it stays linear.
std::unique_ptr<CVariantMap> MapForValues(XChHierarchy* hierarchy, XChFieldDef* field) {
  std::unique_ptr<CVariantMap> map(CreateVariantMap(field->GetType()));
  const XPtr<XChScenario> scenario = FirstScenario(hierarchy);
  XPtr<XIterator> persons;
  if (map && scenario) scenario->EnumPersons(&persons);
  if (persons) map->InitHashTable(HashTableSizeFor(static_cast<size_t>(std::max<LONG>(0, persons->GetSize()))));
  return map;
}

// The chart's boxes, then its persons without a box (those boxes gave already); false when the
// visitor stopped the walk.
bool VisitValues(XChHierarchy* hierarchy, LONG fieldId, const ValueVisitor& visit) {
  XPtr<XChart> chart = FirstChart(hierarchy);
  if (!chart) return true;
  BoxWalk walk{fieldId, &visit};
  chart->ForEachBox(VisitBox, &walk, 1, 1);
  if (walk.stopped) return false;
  XPtr<XChScenario> scenario = FirstScenario(hierarchy);
  XPtr<XIterator> persons;
  if (scenario) scenario->EnumPersons(&persons);
  XPtr<vlx::XObj> item;
  while (persons && persons->GetNext(&item)) {
    XPtr<XChPerson> person(item.get());
    XPtr<XChFieldVal> fieldVal;
    XVariant value;
    if (!person || !person->IsUnassigned(chart.get()) || !person->GetFieldVal(fieldId, &fieldVal) || !fieldVal ||
        !ReadFieldValValue(fieldVal.get(), value))
      continue;
    if (!visit(&value)) return false;
  }
  return true;
}

// Repeated values of the field; -1 when a box has no value.
LONG CountDuplicates(XChHierarchy* hierarchy, XChFieldDef* field, CVariantMap& map) {
  LONG duplicates = 0, index = 0;
  const bool complete = VisitValues(hierarchy, field->GetId(), [&](const XVariant* value) {
    if (!value) return false;
    LONG seen = 0;
    if (map.Lookup(*value, seen)) ++duplicates;
    else map.SetAt(*value, index++);
    return true;
  });
  return complete ? duplicates : -1;
}

// Every box and unplaced person has a value of the field, and no two the same; the walk stops at
// the first repeat.
bool HasUniqueValues(XChHierarchy* hierarchy, XChFieldDef* field) {
  if (field->GetType() == eftPicture) return false;
  std::unique_ptr<CVariantMap> map = MapForValues(hierarchy, field);
  if (!map) return false;
  LONG index = 0;
  return VisitValues(hierarchy, field->GetId(), [&](const XVariant* value) {
    LONG seen = 0;
    if (!value || map->Lookup(*value, seen)) return false;
    map->SetAt(*value, index++);
    return true;
  });
}

}  // namespace

bool IsFieldRefreshable(XChFieldDef* field) { return field && field->GetKind() != efoComputed; }

bool IsFieldsMappingAllowed(EFieldType source, EFieldType chart) {
  // Rows: the source type, columns: the chart type, both from 1.
  static constexpr bool kAllowed[6][6] = {
      {true, true, true, true, false, false},   {true, true, false, false, false, false},
      {true, false, true, true, false, false},  {true, false, true, true, false, false},
      {false, false, false, false, true, false}, {false, false, false, false, false, true},
  };
  if (source < eftText || source > eftDate || chart < eftText || chart > eftDate) return false;
  return kAllowed[source - 1][chart - 1];
}

bool IsFieldUnique(LONG fieldId, XChHierarchy* hierarchy) {
  XProject* project = hierarchy ? ProjectOf(hierarchy) : nullptr;
  XPtr<XChFieldDef> field;
  return project && project->GetFieldDef(fieldId, &field) && field && HasUniqueValues(hierarchy, field.get());
}

LONG GetMostUniqueField(XProject* project, XChHierarchy* hierarchy) {
  if (!project || !hierarchy) return -1;
  const std::vector<XPtr<XChFieldDef>> fields = ProjectFields(project);
  // The first unique number wins whatever the fields before it hold, so it is looked for first:
  // its walk stops at a repeat, where counting every field's repeats walks each one whole.
  for (const XPtr<XChFieldDef>& field : fields)
    if (IsFieldRefreshable(field.get()) && Category(field.get()) == kCategoryNumber &&
        HasUniqueValues(hierarchy, field.get()))
      return field->GetId();
  LONG best = -1, bestDuplicates = 0;
  int bestCategory = 0;
  for (const XPtr<XChFieldDef>& field : fields) {
    if (!IsFieldRefreshable(field.get()) || Category(field.get()) == kCategoryPicture) continue;
    std::unique_ptr<CVariantMap> map = MapForValues(hierarchy, field.get());
    if (!map) continue;
    // A box without a value leaves the field out: it cannot identify that box.
    const LONG duplicates = CountDuplicates(hierarchy, field.get(), *map);
    if (duplicates < 0) continue;
    const int category = Category(field.get());
    const bool takeFirst = bestDuplicates == 0 && bestCategory == 0;
    const bool fewer = duplicates < bestDuplicates;
    const bool numberOnTie = duplicates == bestDuplicates && category == kCategoryNumber && bestCategory != kCategoryNumber;
    if (takeFirst || fewer || numberOnTie) {
      best = field->GetId();
      bestDuplicates = duplicates;
      bestCategory = category;
    }
  }
  return best;
}

LONG GetRefreshFieldId(XProject* project) {
  std::vector<BYTE> info;
  if (!StampedHierarchy(project, &info)) return -1;
  int32_t id = -1;
  CByteReader read(info);
  return read.Skip(kRefreshKeyOffset) && read.I32(id) ? id : -1;
}

void SetRefreshFieldId(XProject* project, LONG id) {
  std::vector<BYTE> info;
  const XPtr<XChHierarchy> hierarchy = StampedHierarchy(project, &info);
  if (!hierarchy) return;
  for (size_t i = 0; i < 4; ++i) info[kRefreshKeyOffset + i] = static_cast<BYTE>(static_cast<uint32_t>(id) >> (8 * i));
  hierarchy->SetRefreshStamp(info.data(), static_cast<LONG>(info.size()));
}

void GetRefreshableHierarchy(XProject* project, XChHierarchy** hierarchy) {
  if (!hierarchy) return;
  const XPtr<XChHierarchy> found = StampedHierarchy(project, nullptr);
  if (!found || !XObjCopyRef(found.get(), hierarchy)) *hierarchy = nullptr;
}

bool IsFieldUnique(LONG fieldId, XProject* project) {
  const XPtr<XChHierarchy> hierarchy = StampedHierarchy(project, nullptr);
  return hierarchy && IsFieldUnique(fieldId, hierarchy.get());
}

LONG GetMostUniqueField(XProject* project) {
  const XPtr<XChHierarchy> hierarchy = StampedHierarchy(project, nullptr);
  return hierarchy ? GetMostUniqueField(project, hierarchy.get()) : -1;
}
