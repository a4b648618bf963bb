// Pairing fields between projects: the Map Fields dialog's apply step making 300 new fields (100
// formulas over the others, 50 value maps of 200 pairs), and translating the field ids of a 10^4-box branch
// through the filled assigner, beside the same translation between projects whose fields all
// pair by themselves.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/FormulaServices.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/EFormula6.h"
#include "Widgetry/MapFieldDlg.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace {

template <class Style>
XPtr<XProperty> BenchProperty(EXProperty kind, const Style& style) {
  XPtr<XProperty> property;
  XCreateProp(&property, kind);
  *dynamic_cast<Style*>(property.get()) = style;
  property->SetMembers(style.members);
  return property;
}

std::u16string Name(const char* prefix, int i) {
  const std::string text = prefix + std::to_string(i);
  return std::u16string(text.begin(), text.end());
}

// `plain` number fields, then `formulas` fields each summing two of them, then `maps` fields each
// mapping one of them through a value map of `pairs` pairs.
XPtr<XProject> Project(CNullHost& host, const char* prefix, int plain, int formulas, int maps = 0, int pairs = 0) {
  XPtr<XProject> project;
  XCreateProject(&project, &host, false, nullptr);
  std::vector<XPtr<XChFieldDef>> made;
  for (int i = 0; i < plain + formulas + maps; ++i) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
    kind.schema = efsNumber;
    kind.owner = i < plain ? efoPerson : efoComputed;
    project->ExecuteCommand(XCommand(BenchProperty(XP_FIELD_DEF, kind).get(), field.get()));
    const std::u16string name = Name(prefix, i);
    project->ExecuteCommand(XCommand(name.c_str(), static_cast<vlx::XObj*>(field.get())));
    if (i >= plain) {
      const bool map = i >= plain + formulas;
      CFormula6 formula(CFormula6::M_FUNCTION);
      formula.function = map ? ef6Map : ef6Sum;
      formula.range = map ? ef6RangeSlf : ef6RangeBrn;
      std::vector<int> used{(i * 7) % plain};
      if (!map) used.push_back((i * 13 + 1) % plain);
      for (int argument : used) {
        XVariant value;
        value.SetObject(made[size_t(argument)].get());
        formula.arguments.emplace_back(0, value);
      }
      project->ExecuteCommand(XCommand(BenchProperty(XP_FORMULA6, formula).get(), field.get()));
      for (int pair = 0; map && pair < pairs; ++pair) {
        XVariant key, value;
        key.SetDouble(pair);
        value.SetDouble(pair * 10);
        if (!XAddValueMapEntry(field.get(), key, value, pair == 0)) return {};
      }
    }
    made.push_back(field);
  }
  return project;
}

void BM_ApplyAssignedMakes300Fields(benchmark::State& state) {
  CNullHost host;
  const XPtr<XProject> source = Project(host, "Source", 150, 100, 50, 200);
  if (!source) return state.SkipWithError("the value maps were not filled");
  for (auto _ : state) {
    state.PauseTiming();
    const XPtr<XProject> destination = Project(host, "Target", 1, 0);
    CFieldAssigner assigner(destination.get(), source.get(), 4);
    CMapFieldDlg dialog(&assigner, nullptr, nullptr, 0, false);
    dialog.AddAllUnmapped();
    state.ResumeTiming();
    dialog.ApplyAssigned();
    benchmark::DoNotOptimize(assigner.GetAssignedCount());
  }
}
BENCHMARK(BM_ApplyAssignedMakes300Fields)->Unit(benchmark::kMillisecond);

// Every field id of 10^4 boxes translated, as a paste copies their values.
void TranslateBranch(benchmark::State& state, bool samePairs) {
  CNullHost host;
  const XPtr<XProject> source = Project(host, "Field", 40, 0);
  const XPtr<XProject> destination = Project(host, samePairs ? "Field" : "Other", 40, 0);
  CFieldAssigner assigner(destination.get(), source.get(), 4);
  assigner.Assign(nullptr, nullptr, 0, false, false);
  if (!samePairs) {
    CMapFieldDlg dialog(&assigner, nullptr, nullptr, 0, false);
    for (int row = 0; row < dialog.GetProjectRowCount(); ++row)
      dialog.MapSourceAt(row, assigner.SourceFields()[size_t(row) % assigner.SourceFields().size()].get());
    dialog.ApplyAssigned();
  }
  std::vector<LONG> ids;
  for (const XPtr<XChFieldDef>& field : assigner.SourceFields()) ids.push_back(field->GetId());
  for (auto _ : state) {
    LONG sum = 0;
    for (int box = 0; box < 10000; ++box)
      for (LONG id : ids) sum += assigner.AssignField(id);
    benchmark::DoNotOptimize(sum);
  }
}
void BM_PasteThroughFilledAssigner(benchmark::State& state) { TranslateBranch(state, false); }
void BM_PasteBetweenTwinProjects(benchmark::State& state) { TranslateBranch(state, true); }
BENCHMARK(BM_PasteThroughFilledAssigner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteBetweenTwinProjects)->Unit(benchmark::kMillisecond);

}  // namespace
