#pragma once
// The two project operations a file adapter makes around a build: emptying the run's project
// before it, and naming the columns from the first record after it.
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
#include "vlx/XPtr.h"

namespace adapter_records {

template <class T>
XPtr<T> First(XIterator* items) {
  XPtr<vlx::XObj> item;
  return XPtr<T>(items && items->GetNext(&item) ? dynamic_cast<T*>(item.get()) : nullptr);
}

inline XPtr<XChScenario> FirstScenario(XProject* project) {
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  return First<XChScenario>(scenarios.get());
}

// Deletes every field definition and scenario in one command and starts one empty scenario;
// parameter 1167 tells the engine the records were rebuilt.
inline XPtr<XChScenario> ClearProjectRecords(CImportManager* manager) {
  XProject* project = manager->GetXProject();
  if (!project) return {};
  CXObjList doomed;
  std::vector<XPtr<vlx::XObj>> held;
  XPtr<XIterator> fieldDefs, scenarios;
  project->EnumFieldDefs(&fieldDefs);
  project->EnumScenarios(&scenarios);
  for (XIterator* items : {fieldDefs.get(), scenarios.get()})
    for (XPtr<vlx::XObj> item; items && items->GetNext(&item);) {
      held.push_back(item);
      doomed.AddTail(item.get());
    }
  if (doomed.GetCount() > 0) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(&doomed)));
  XPtr<XChScenario> fresh;
  project->CreateNamedScenario(&fresh, u"", false);
  manager->PutParamBool(1167, true, -1);
  return fresh;
}

// The first person's values, trimmed, name the fields that have no name yet; the person and its
// offices go.
inline void NameFieldsFromFirstRecord(CImportManager* manager) {
  XProject* project = manager->GetXProject();
  if (!project) return;
  const XPtr<XChScenario> scenario = FirstScenario(project);
  if (!scenario) return;
  XPtr<XIterator> persons;
  scenario->EnumPersons(&persons);
  const XPtr<XChPerson> person = First<XChPerson>(persons.get());
  if (!person) return;
  XPtr<XIterator> fieldDefs;
  project->EnumFieldDefs(&fieldDefs);
  for (XPtr<vlx::XObj> item; fieldDefs && fieldDefs->GetNext(&item);) {
    auto* fieldDef = dynamic_cast<XChFieldDef*>(item.get());
    auto* named = dynamic_cast<XObject*>(item.get());
    XPtr<XChFieldVal> value;
    if (!fieldDef || !named || !person->GetFieldVal(fieldDef->GetId(), &value)) continue;
    CString text = GetFieldValText(value.get());
    text.Trim();
    if (!text.IsEmpty() && !named->HasName()) project->ExecuteCommand(XCommand(text, item.get()));
  }
  XPtr<XIterator> offices;
  person->EnumOffices(&offices);
  if (offices) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(offices.get())));
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(person.get())));
}

}  // namespace adapter_records
