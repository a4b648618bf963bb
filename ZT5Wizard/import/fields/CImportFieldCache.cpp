#include "import/fields/CImportFieldCache.h"

#include <functional>

#include "VLZtxx/records/CFieldDefStyle.h"
#include "vlx/XCast.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

constexpr int32_t kNotKept = 0x20101;

// Every value of the field in the project: (id of its person or record, the value).
void ForEachValue(XProject* project, XChFieldDef* field, const std::function<void(LONG, XChFieldVal*)>& visit) {
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  const bool personField = field->GetKind() == efoPerson;
  for (XPtr<vlx::XObj> item; scenarios && scenarios->GetNext(&item);) {
    XPtr<XChScenario> scenario(item.get());
    if (!scenario) continue;
    XPtr<XIterator> owners;
    if (personField) scenario->EnumPersons(&owners);
    else scenario->EnumOffices(&owners);
    for (XPtr<vlx::XObj> owner; owners && owners->GetNext(&owner);) {
      XPtr<XChFieldVal> value;
      if (personField) {
        XPtr<XChPerson> person(owner.get());
        if (person && person->GetFieldVal(field->GetId(), &value) && value) visit(person->GetId(), value.get());
      } else {
        XPtr<XChOffice> office(owner.get());
        if (office && office->GetFieldVal(field->GetId(), &value) && value) visit(office->GetId(), value.get());
      }
    }
  }
}

}  // namespace

bool AreBasicTypesCompatible(int first, int second) {
  const auto textual = [](int type) { return type == 1 || type == 2 || type == 5; };
  const auto numeric = [](int type) { return type == 3 || type == 4; };
  return first == second || (textual(first) && textual(second)) || (numeric(first) && numeric(second));
}

void CImportFieldCache::Keep(XProject* project, XChFieldDef* field) {
  if (!project || !field) return;
  CKeptField& kept = m_fields[field->GetId()] = {static_cast<int32_t>(field->GetSchema()), {}};
  ForEachValue(project, field, [&](LONG owner, XChFieldVal* value) {
    auto* object = vlx::XCast<XObject>(value);
    XVariant held;
    // Owners come in ascending ids: the end is where each one goes.
    if (object && object->GetValue(&held) && !held.IsEmpty()) kept.values.insert_or_assign(kept.values.end(), owner, held);
  });
}

bool CImportFieldCache::IsKept(XChFieldDef* field) const { return field && m_fields.count(field->GetId()); }

int32_t CImportFieldCache::KeptType(XChFieldDef* field) const {
  const auto kept = field ? m_fields.find(field->GetId()) : m_fields.end();
  return kept == m_fields.end() ? kNotKept : kept->second.type;
}

void CImportFieldCache::Restore(XProject* project, XChFieldDef* field) {
  const auto kept = field && project ? m_fields.find(field->GetId()) : m_fields.end();
  if (kept == m_fields.end()) return;
  XPtr<XProperty> property;
  if (XCreateProp(&property, XP_FIELD_DEF)) {
    if (auto* style = dynamic_cast<CFieldDefStyle*>(property.get())) style->schema = static_cast<EFieldSchema>(kept->second.type);
    property->SetMembers(CFieldDefStyle::M_SCHEMA);
    project->ExecuteCommand(XCommand(property.get(), static_cast<vlx::XObj*>(field)));
  }
  ForEachValue(project, field, [&](LONG owner, XChFieldVal* value) {
    const auto held = kept->second.values.find(owner);
    if (held == kept->second.values.end()) return;
    XCommand assign(kAssignCode, nullptr, value);
    assign.value = held->second;
    project->ExecuteCommand(assign);
  });
}
