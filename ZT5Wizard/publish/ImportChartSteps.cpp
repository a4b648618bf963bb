#include "publish/ImportChartSteps.h"

#include "ZT5Wizard/CApplyTemplateFile.h"
#include "publish/TemplateProps.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XVariant.h"

namespace importsteps {

namespace {

using templates::ForEach;

template <class T>
XPtr<T> FirstOf(XIterator* items) {
  XPtr<T> first;
  ForEach<T>(items, [&first](T* item) {
    if (!first) first = XPtr<T>(item);
  });
  return first;
}

}  // namespace

void ApplyTemplateToFirstChart(XProject* project, const WCHAR* path) {
  if (!project) return;
  XPtr<XIterator> scenarios, charts;
  project->EnumScenarios(&scenarios);
  XPtr<XChScenario> scenario = FirstOf<XChScenario>(scenarios.get());
  if (scenario) scenario->EnumCharts(&charts);
  XPtr<XChart> chart = FirstOf<XChart>(charts.get());
  XPtr<XChSubChart> subChart;
  if (!chart || !chart->GetMainSubChart2(&subChart) || !subChart) return;
  CXObjList objects;
  objects.AddTail(subChart.get());
  DoXApplyTemplate(&objects, path, static_cast<EApplyMode>(6), false);
}

}  // namespace importsteps

int SelectPublishSource(CPublishManager*, XChartApp*, CWnd*) { return 0; }
