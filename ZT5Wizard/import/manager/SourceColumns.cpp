// What the import manager keeps of the source's columns: the column each field came from,
// unique field names, and the special rows a "special" column marks, with their "format"
// arguments.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ZT5Wizard/CImportManager.h"
#include "ZTChart/elements/content/CComparer.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

struct CNamedField {
  XPtr<XChFieldDef> field;
  CString name;
};

std::vector<CNamedField> NamedFields(XProject* project) {
  std::vector<CNamedField> fields;
  XPtr<XIterator> list;
  if (project) project->EnumFieldDefs(&list);
  XPtr<vlx::XObj> item;
  while (list && list->GetNext(&item)) {
    auto* object = dynamic_cast<XObject*>(item.get());
    if (XChFieldDef* field = item->QueryFieldDef()) fields.push_back({field, object ? object->GetName() : CString()});
  }
  return fields;
}

XPtr<XChScenario> FirstScenario(XProject* project) {
  XPtr<XIterator> scenarios;
  if (project) project->EnumScenarios(&scenarios);
  XPtr<vlx::XObj> first;
  return XPtr<XChScenario>(scenarios && scenarios->GetNext(&first) ? first.get() : nullptr);
}

CString ValueText(XChPerson* person, XChFieldDef* field) {
  XPtr<XChFieldVal> value;
  return field && person->GetFieldVal(field->GetId(), &value) && value ? GetFieldValText(value.get()) : CString();
}

CString Lower(const CString& text) {
  CString lower = text;
  return lower.MakeLower();
}

}  // namespace

CString CImportManager::GetOrigFieldName(LONG fieldId) const {
  const auto found = m_origFieldNames.find(fieldId);
  return found == m_origFieldNames.end() ? CString() : found->second;
}

LONG CImportManager::GetOrigNameFieldId(const CString& lowerName) const {
  for (const auto& [id, name] : m_origFieldNames)
    if (Lower(name) == lowerName) return id;
  return -1;
}

bool CImportManager::GetFieldsIdsNames(std::map<CString, LONG>* out) const {
  if (!out) return false;
  for (const auto& [id, name] : m_origFieldNames) out->emplace(Lower(name), id);
  return true;
}

void CImportManager::StoreFieldNames() {
  m_origFieldNames.clear();
  for (const CNamedField& named : NamedFields(m_project)) m_origFieldNames[named.field->GetId()] = named.name;
}

void CImportManager::RenameIdenticalFields() {
  const std::vector<CNamedField> fields = NamedFields(m_project);
  std::set<CString> taken;
  for (const CNamedField& named : fields) taken.insert(named.name);
  std::map<CString, int> counters;
  for (const CNamedField& named : fields) {
    const auto entry = counters.find(named.name);
    if (entry == counters.end()) {
      counters[named.name] = 1;
      continue;
    }
    CString unique;
    do unique = named.name + FromUtf8(std::to_string(entry->second++));
    while (taken.count(unique));
    // The new name is taken too, so that no later field is renamed to it.
    taken.insert(unique);
    m_project->ExecuteCommand(XCommand(unique, static_cast<vlx::XObj*>(named.field.get())));
    counters[unique] = 1;
  }
}

bool CImportManager::PushSpecialType(const CString& special, const CString& format) {
  if (!special.IsEmpty() || !format.IsEmpty()) m_specialTypes.emplace_back(special, format);
  return false;
}

bool CImportManager::PopSpecialType(CString& special, CString& format) {
  if (m_specialTypes.empty()) return false;
  special = m_specialTypes.back().first;
  format = m_specialTypes.back().second;
  m_specialTypes.pop_back();
  return true;
}

void CImportManager::ReadSpecialSettings() {
  XPtr<XChFieldDef> specialField, formatField;
  for (const CNamedField& named : NamedFields(m_project)) {
    const CString lower = Lower(named.name);
    if (lower == CString(u"special")) specialField = named.field;
    if (lower == CString(u"format")) formatField = named.field;
  }
  const XPtr<XChScenario> scenario = FirstScenario(m_project);
  if (!specialField || !scenario) return;
  std::vector<XPtr<XChPerson>> specialRows;
  XPtr<XIterator> persons;
  scenario->EnumPersons(&persons);
  XPtr<vlx::XObj> item;
  while (persons && persons->GetNext(&item)) {
    XPtr<XChPerson> person(item.get());
    if (!person) continue;
    CString special = ValueText(person.get(), specialField.get());
    if (special.IsEmpty()) continue;
    for (const WCHAR* breaking : {u"\n", u"\r", u"\t"}) special.Replace(breaking, u" ");
    PushSpecialType(special, ValueText(person.get(), formatField.get()));
    specialRows.push_back(person);
  }
  for (const XPtr<XChPerson>& person : specialRows) {
    XPtr<XIterator> offices;
    person->EnumOffices(&offices);
    std::vector<XPtr<vlx::XObj>> held;
    while (offices && offices->GetNext(&item)) held.push_back(item);
    for (const XPtr<vlx::XObj>& office : held) m_project->ExecuteCommand(XCommand(office.get()));
    m_project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(person.get())));
  }
  m_project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(specialField.get())));
}

void CImportManager::SetSpecifies(CMapSpecial* map) {
  if (!map) return;
  for (const auto& [special, format] : m_specialTypes) map->Values().emplace(special, format);
}
