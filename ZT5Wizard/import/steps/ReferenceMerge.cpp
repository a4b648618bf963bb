#include "import/steps/ReferenceMerge.h"

#include <algorithm>
#include <map>
#include <utility>

#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZT5Wizard/CImportColumnNames.h"
#include "ZT5Wizard/CImportManager.h"
#include "import/fields/FieldAccess.h"
#include "import/fields/ProjectFields.h"
#include "import/hierarchy/ChartWalk.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace {

constexpr LONG kPositionEntry = 1016, kReportsToEntry = 1017;

LONG LongEntry(XProject* project, LONG id) {
  XVariant value;
  return project->GetParameterValue(id, -1, value) && value.Tag() == XVariant::kLong ? value.GetLong() : -1;
}

void Delete(XProject* project, LONG fieldId) {
  if (const XPtr<XChFieldDef> field = FieldOf(project, fieldId)) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(field.get())));
}

std::vector<XPtr<XChPerson>> PersonsOf(XProject* project) {
  std::vector<XPtr<XChPerson>> persons;
  const XPtr<XChScenario> scenario = hierarchy::FirstScenario(project);
  XPtr<XIterator> list;
  if (scenario) scenario->EnumOffices(&list);
  for (XPtr<vlx::XObj> item; list && list->GetNext(&item);) {
    XPtr<XChPerson> person;
    if (auto* office = dynamic_cast<XChOffice*>(item.get()); office && office->GetPerson(&person) && person) persons.push_back(person);
  }
  return persons;
}

XVariant ValueOf(XChPerson* person, LONG fieldId) {
  XPtr<XChFieldVal> value;
  XVariant read;
  if (auto* object = person->GetFieldVal(fieldId, &value) ? dynamic_cast<XObject*>(value.get()) : nullptr) object->GetValue(&read);
  return read;
}

}  // namespace

void MergeReferenceData(CImportManager& import, XProject* reference, LONG sourceKey, LONG referenceKey,
                        std::vector<LONG>& merged) {
  XProject* project = import.GetXProject();
  if (!project || !reference) return;
  // Only this run's fields are kept: a deleted id may come back as another field.
  for (LONG id : merged) Delete(project, id);
  merged.clear();
  for (LONG entry : {kPositionEntry, kReportsToEntry})
    if (const LONG id = LongEntry(reference, entry); id >= 0 && id != referenceKey) Delete(reference, id);
  // New field id to the reference field it copies.
  std::vector<std::pair<LONG, LONG>> copies;
  for (const XPtr<XChFieldDef>& field : ProjectFields(reference)) {
    const CString name = NameOf(field.get());
    if (field->GetId() == referenceKey || CImportColumnNames::IsSpecialType(name)) continue;
    XPtr<XChFieldDef> made;
    if (!project->CreateFieldDef(&made, -1) || !made) continue;
    project->ExecuteCommand(XCommand(name.GetString(), static_cast<vlx::XObj*>(made.get())));
    // The reference's type, so that its values can be written.
    XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> type(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
    type.schema = field->GetSchema();
    type.owner = efoPerson;
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(&type), static_cast<vlx::XObj*>(made.get())));
    XPtr<XProperty> look;
    if (auto* source = dynamic_cast<XProped*>(field.get()); source && XCreateProp(&look, XP_FIELD_VAL) && source->GetProp(0, look.get()))
      project->ExecuteCommand(XCommand(look.get(), static_cast<vlx::XObj*>(made.get())));
    copies.emplace_back(made->GetId(), field->GetId());
    merged.push_back(made->GetId());
  }
  import.RenameIdenticalFields();
  for (const auto& copy : copies) import.SetOrigFieldName(copy.first, NameOf(FieldOf(project, copy.first).get()));
  // The first reference record of each key value, in the reference project's order.
  std::vector<std::pair<XVariant, XPtr<XChPerson>>> keys;
  for (const XPtr<XChPerson>& person : PersonsOf(reference)) keys.emplace_back(ValueOf(person.get(), referenceKey), person);
  for (const XPtr<XChPerson>& person : PersonsOf(project)) {
    const XVariant key = ValueOf(person.get(), sourceKey);
    if (key.IsEmpty()) continue;
    const auto match = std::find_if(keys.begin(), keys.end(), [&](const auto& entry) { return entry.first == key; });
    if (match == keys.end()) continue;
    for (const auto& [made, source] : copies) {
      XPtr<XChFieldVal> target;
      if (!person->GetFieldVal(made, &target) || !target) continue;
      XCommand assign(kAssignCode, nullptr, static_cast<vlx::XObj*>(target.get()));
      assign.value = ValueOf(match->second.get(), source);
      project->ExecuteCommand(assign);
    }
  }
}
