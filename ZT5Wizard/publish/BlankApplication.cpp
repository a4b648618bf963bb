#include "publish/BlankApplication.h"

#include <vector>

#include "publish/CProjectModeScope.h"
#include "publish/TemplateProps.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XVariant.h"

namespace templates {
namespace {

void EmptyValues(XProject* project, XIterator* fieldVals) {
  ForEach<vlx::XObj>(fieldVals, [project](vlx::XObj* value) {
    XCommand empty(kAssignCode, nullptr, value);
    project->ExecuteCommand(empty);
  });
}

void RemovePersons(XProject* project, XChScenario* scenario, bool keepPersonsWithOffice) {
  XPtr<XIterator> persons;
  scenario->EnumPersons(&persons);
  if (!keepPersonsWithOffice) {
    if (XIterCount(persons) > 0) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(persons.get())));
    return;
  }
  CXObjList removed;
  std::vector<XPtr<XChPerson>> held;
  ForEach<XChPerson>(persons.get(), [&](XChPerson* person) {
    XPtr<XIterator> offices, values;
    person->EnumOffices(&offices);
    if (XIterCount(offices) == 0) {
      held.emplace_back(person);
      removed.AddTail(person);
      return;
    }
    person->EnumFieldVals(&values);
    EmptyValues(project, values.get());
  });
  if (removed.GetCount() > 0) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(&removed)));
}

void EmptyOffices(XProject* project, XChScenario* scenario) {
  XPtr<XIterator> offices;
  scenario->EnumOffices(&offices);
  ForEach<XChOffice>(offices.get(), [project](XChOffice* office) {
    XPtr<XIterator> values;
    office->EnumFieldVals(&values);
    EmptyValues(project, values.get());
  });
}

// The master page's titles first, then the sub-charts' own.
void EmptyTitles(XProject* project, XChScenario* scenario) {
  std::vector<XPtr<vlx::XObj>> titles;
  XPtr<XIterator> charts;
  scenario->EnumCharts(&charts);
  ForEach<XChart>(charts.get(), [&titles](XChart* chart) {
    XPtr<XIterator> subCharts;
    chart->EnumSubCharts2(&subCharts);
    ForEach<XChSubChart>(subCharts.get(), [&titles](XChSubChart* subChart) {
      XPtr<XIterator> subTitles;
      subChart->EnumSubTitles(&subTitles);
      ForEach<vlx::XObj>(subTitles.get(), [&titles](vlx::XObj* title) { titles.emplace_back(title); });
    });
  });
  for (LONG mode : {2, 0}) {
    CProjectModeScope scope(project, mode);
    for (const XPtr<vlx::XObj>& title : titles) project->ExecuteCommand(XCommand(u"", title.get()));
  }
}

}  // namespace

void RemovePeople(XProject* project, bool keepPersonsWithOffice) {
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  ForEach<XChScenario>(scenarios.get(), [&](XChScenario* scenario) {
    RemovePersons(project, scenario, keepPersonsWithOffice);
    EmptyOffices(project, scenario);
    EmptyTitles(project, scenario);
  });
}

}  // namespace templates
