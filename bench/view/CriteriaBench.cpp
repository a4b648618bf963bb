// A value box's suggestions: the values of a text and of a number field over 10^5 boxes,
// collected as the condition editor fills a row, beside the same values put into a vector,
// sorted and made unique.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZTViewCtrl/CriteriaEdit.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

constexpr int kBoxes = 100000, kTitles = 1000, kAges = 997;

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

LONG MakeField(XProject& project, const WCHAR* name, EFieldSchema schema) {
  XPtr<XChFieldDef> def;
  project.CreateFieldDef(&def, -1);
  XPtr<XProperty> style;
  XCreateProp(&style, XP_FIELD_DEF);
  auto& record = dynamic_cast<CFieldDefStyle&>(*style);
  record.schema = schema;
  record.owner = efoPosition;
  style->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
  project.ExecuteCommand(XCommand(static_cast<vlx::XObj*>(style.get()), static_cast<vlx::XObj*>(def.get())));
  project.ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(def.get())));
  return def->GetId();
}

void SetValue(XProject& project, XChPosition* box, LONG field, const std::u16string& text) {
  XPtr<XChField> found;
  XPtr<XChFieldVal> value;
  if (box->GetField(field, &found) && found && found->GetFieldVal(&value))
    project.ExecuteCommand(XCommand(text.c_str(), static_cast<vlx::XObj*>(value.get())));
}

struct CFlatProject {
  CFlatProject() {
    XCreateProject(&project, &host, false, nullptr);
    XPtr<XChScenario> scenario;
    project->CreateNamedScenario(&scenario, u"", false);
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    XPtr<vlx::XObj> first;
    charts->GetNext(&first);
    XChPosition* root = dynamic_cast<vlx::XChartTree&>(*first).GetRootPosition();
    const LONG title = MakeField(*project, u"Title", efsGeneral), age = MakeField(*project, u"Age", efsNumber);
    project->BeginUpdate(0, 0, false);
    for (int i = 0; i < kBoxes; ++i) {
      XPtr<XChPosition> box;
      root->Insert(2, &box);
      titles.push_back(Wide("Title " + std::to_string(i % kTitles)));
      ages.push_back(double(i % kAges));
      SetValue(*project, box.get(), title, titles.back());
      SetValue(*project, box.get(), age, Wide(std::to_string(i % kAges)));
    }
    project->EndUpdate(0, false);
  }
  CNullHost host;
  XPtr<XProject> project;
  std::vector<std::u16string> titles;
  std::vector<double> ages;
};

CFlatProject& Flat() {
  static CFlatProject flat;
  return flat;
}

void Suggestions(benchmark::State& state, const WCHAR* field, size_t expected) {
  CFlatProject& flat = Flat();
  for (auto _ : state) {
    CCriteriaFillContext context;
    context.name = field;
    CollectCriteriaValues(flat.project.get(), context);
    if (context.values.size() != expected) state.SkipWithError("wrong number of suggestions");
    benchmark::DoNotOptimize(context.values);
  }
  state.counters["boxes"] = kBoxes;
}

template <class T>
void SortedUnique(benchmark::State& state, const std::vector<T>& values) {
  for (auto _ : state) {
    std::vector<T> copy = values;
    std::sort(copy.begin(), copy.end());
    copy.erase(std::unique(copy.begin(), copy.end()), copy.end());
    benchmark::DoNotOptimize(copy);
  }
  state.counters["boxes"] = kBoxes;
}

void BM_TextFieldSuggestions(benchmark::State& state) { Suggestions(state, u"Title", kTitles); }
void BM_NumberFieldSuggestions(benchmark::State& state) { Suggestions(state, u"Age", kAges); }
void BM_TextBaselineSortUnique(benchmark::State& state) { SortedUnique(state, Flat().titles); }
void BM_NumberBaselineSortUnique(benchmark::State& state) { SortedUnique(state, Flat().ages); }

BENCHMARK(BM_TextFieldSuggestions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextBaselineSortUnique)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberFieldSuggestions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberBaselineSortUnique)->Unit(benchmark::kMillisecond);

}  // namespace
