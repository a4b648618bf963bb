#pragma once
// Walks over the objects of a project that the document's commands treat one by one.
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

// Each object of the iterator that is a T.
template <class T, class Call>
void ForEachOf(XIterator* iterator, Call call) {
  XPtr<vlx::XObj> next;
  while (iterator && iterator->GetNext(&next))
    if (auto* item = dynamic_cast<T*>(next.get())) call(item);
}

// The project's first scenario, held by the caller; null for none.
inline XChScenario* FirstScenario(XProject* project, XPtr<XChScenario>& held) {
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  XPtr<vlx::XObj> first;
  if (scenarios && scenarios->GetNext(&first)) held = XPtr<XChScenario>(dynamic_cast<XChScenario*>(first.get()));
  return held.get();
}

// Every chart of every scenario of the project.
template <class Call>
void ForEachChart(XProject* project, Call call) {
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  ForEachOf<XChScenario>(scenarios, [&](XChScenario* scenario) {
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    ForEachOf<XChart>(charts, call);
  });
}
