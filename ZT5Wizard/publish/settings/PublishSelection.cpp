#include "publish/settings/PublishSelection.h"

#include "PubKit/ProjectLookup.h"
#include "ZT5Wizard/CPublishManager.h"
#include "vlx/XChart.h"

using pubkit::ForEach;
using pubkit::ObjectId;

namespace {

// Calls visit(id) for every scenario, chart and sub-chart of the project, sub-charts told apart.
template <class Visit>
void ForEachElement(XProject* project, Visit visit) {
  if (!project) return;
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  ForEach<XChScenario>(scenarios.get(), [&](XChScenario* scenario) {
    visit(ObjectId(scenario), false);
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    ForEach<XChart>(charts.get(), [&](XChart* chart) {
      visit(ObjectId(chart), false);
      XPtr<XIterator> subCharts;
      chart->EnumSubCharts(&subCharts);
      ForEach<XChSubChart>(subCharts.get(), [&](XChSubChart* subChart) { visit(ObjectId(subChart), true); });
    });
  });
}

void ExcludeAll(CPubDocStructure& job) {
  ForEachElement(job.GetProject(), [&](LONGLONG id, bool) { job.ExcludeProjElem(id, true); });
}

// The sub-chart's chart and scenario, which hold it.
void IncludeHolders(CPubDocStructure& job, XChSubChart* subChart, XPtr<XChart>& chart) {
  XPtr<XChScenario> scenario;
  subChart->GetChart(&chart);
  subChart->GetScenario(&scenario);
  if (chart) job.ExcludeProjElem(ObjectId(chart.get()), false);
  if (scenario) job.ExcludeProjElem(ObjectId(scenario.get()), false);
}

}  // namespace

XPtr<XChSubChart> ChosenSubchart(CPublishManager& manager) {
  XProject* project = manager.GetXProject();
  XPtr<XChSubChart> chosen(pubkit::FindById<XChSubChart>(project, manager.GetCurrentSubchart()));
  if (!chosen && project) project->GetFirstSubChart(&chosen);
  return chosen;
}

void SelectWall(CPubDocStructure& job, XChSubChart* subChart) {
  ExcludeAll(job);
  if (!subChart) return;
  XPtr<XChart> chart;
  IncludeHolders(job, subChart, chart);
  job.ExcludeProjElem(ObjectId(subChart), false);
}

void SelectBook(CPubDocStructure& job, XChSubChart* subChart) {
  ExcludeAll(job);
  if (!subChart) return;
  XPtr<XChart> chart;
  IncludeHolders(job, subChart, chart);
  XPtr<XIterator> subCharts;
  if (chart) chart->EnumSubCharts(&subCharts);
  ForEach<XChSubChart>(subCharts.get(), [&](XChSubChart* each) { job.ExcludeProjElem(ObjectId(each), false); });
}

bool IsAnySubchartIncluded(CPubDocStructure& job) {
  bool included = false;
  ForEachElement(job.GetProject(), [&](LONGLONG id, bool subChart) {
    included = included || (subChart && !job.IsElemExcluded(id));
  });
  return included;
}
