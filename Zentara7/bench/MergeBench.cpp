// The merge of two generated charts that share 90% of their keys: the whole run (the copy of
// project 1 included, as a merge into the current project makes it) with its number of change
// records and MergeInfo commands, and as the baseline the copy of project 1 alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "FixedLocaleHost.h"
#include "VLZtxx/CopyExports.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "tools/merge/MergeRun.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

using namespace MergeCharts;

// One project with one chart: ten managers under the top box, the boxes spread over them, keyed by
// a number from `first` on.
struct CMergeSide {
  CFixedLocaleHost host;
  XPtr<XProject> project;
  XPtr<XChart> chart;
  XPtr<XChPosition> top;
  LONG key = -1, note = -1;

  CMergeSide(int first, int count) {
    XCreateProject(&project, &host, false, nullptr);
    XPtr<XChScenario> scenario;
    project->CreateNamedScenario(&scenario, u"", true);
    XPtr<XChSubChart> subChart;
    project->GetFirstSubChart(&subChart);
    subChart->GetChart(&chart);
    XPtr<XIterator> children;
    dynamic_cast<vlx::XChartTree*>(chart.get())->GetRootPosition()->EnumChildren(&children);
    XPtr<vlx::XObj> topBox;
    if (children) children->GetNext(&topBox);
    top = XPtr<XChPosition>(topBox.get());
    key = Field(u"Id", efsNumber);
    note = Field(u"Note", efsGeneral);
    project->BeginUpdate(0, 0, false);
    Set(top.get(), key, -1);
    std::vector<XPtr<XChPosition>> managers;
    for (int m = 0; m < 10; ++m) {
      XPtr<XChPosition> box;
      top->InsertSubordinate(&box, -1, false);
      Set(box.get(), key, -2 - m);
      managers.push_back(box);
    }
    for (int i = first; i < first + count; ++i) {
      XPtr<XChPosition> box;
      managers[size_t(i % 10)]->InsertSubordinate(&box, -1, false);
      Set(box.get(), key, i);
    }
    project->EndUpdate(0, false);
    project->ClearUndoHistory(true, true);
  }
  LONG Field(const char16_t* name, EFieldSchema schema) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
    XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> style(CFieldDefStyle::M_SCHEMA);
    style.schema = schema;
    project->ExecuteCommand(XCommand(&style, static_cast<vlx::XObj*>(field.get())));
    return field->GetId();
  }
  void Set(XChPosition* box, LONG field, int number) {
    XPtr<XChField> shown;
    if (!box->GetField(field, &shown) || !shown) return;
    XCommand assign(kAssignCode, nullptr, shown.get());
    assign.value.SetDouble(number);
    project->ExecuteCommand(assign);
  }
  LONGLONG ChartId() { return dynamic_cast<XObject*>(chart.get())->GetKey64(); }
  LONG TopRecord() {
    XPtr<XChRecord> record;
    return top->GetRecord(&record) && record ? record->GetId() : -1;
  }
};

struct CPair {
  CMergeSide one, two;
  explicit CPair(int count) : one(0, count), two(count / 10, count) {}
  TMergeSettings Settings() {
    TMergeSettings settings;
    settings.flags = TMergeSettings::CurrentProject1 | TMergeSettings::OrphanDeleted;
    settings.project1 = one.project;
    settings.project2 = two.project;
    settings.chart1Id = one.ChartId();
    settings.chart2Id = two.ChartId();
    settings.uniqueField1 = one.key;
    settings.uniqueField2 = two.key;
    settings.topPosition1 = one.TopRecord();
    settings.topPosition2 = two.TopRecord();
    return settings;
  }
};

CPair& Pair(int count) {
  static std::unordered_map<int, std::unique_ptr<CPair>> pairs;
  auto& pair = pairs[count];
  if (!pair) pair = std::make_unique<CPair>(count);
  return *pair;
}

void BM_Merge(benchmark::State& state) {
  CPair& pair = Pair(int(state.range(0)));
  for (auto _ : state) {
    TMergeSettings settings = pair.Settings();
    CMergeRun run(settings);
    benchmark::DoNotOptimize(run.Execute(nullptr));
    const size_t records = run.PositionRecords().size() + run.PersonRecords().size();
    state.counters["records"] = double(records);
    state.counters["infoCommands"] = double(records * kMergeInfoSlots);
  }
}

// The baseline: the copy of project 1 that the merge makes first.
void BM_CopyProjectBaseline(benchmark::State& state) {
  CPair& pair = Pair(int(state.range(0)));
  for (auto _ : state) {
    XPtr<XProject> copy;
    benchmark::DoNotOptimize(XCopyProject(&copy, pair.one.project.get()));
  }
}

BENCHMARK(BM_Merge)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyProjectBaseline)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
