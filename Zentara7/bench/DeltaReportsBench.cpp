// The chart comparison over two generated charts that differ in 1% additions, deletions, moves and
// updates: the indexes and passes alone, each writer after them, and as a baseline a hash join of
// the same key texts with a field-by-field compare.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "FixedLocaleHost.h"
#include "VLZtxx/ObjectValues.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "tools/deltareports/DeltaReportRun.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

using namespace DeltaReports;
namespace fs = std::filesystem;

struct CChartSide {
  CFixedLocaleHost host;
  XPtr<XProject> project;
  XPtr<XChart> chart;
  XPtr<XChPosition> top;
  LONG key = -1, note = -1;

  CChartSide() {
    XCreateProject(&project, &host, false, nullptr);
    XPtr<XChScenario> scenario;
    project->CreateNamedScenario(&scenario, u"", true);
    XPtr<XChSubChart> subChart;
    project->GetFirstSubChart(&subChart);
    subChart->GetChart(&chart);
    XPtr<XIterator> children;
    dynamic_cast<vlx::XChartTree*>(chart.get())->GetRootPosition()->EnumChildren(&children);
    XPtr<vlx::XObj> first;
    if (children) children->GetNext(&first);
    top = XPtr<XChPosition>(first.get());
    key = Field(u"Id");
    note = Field(u"Note");
  }
  LONG Field(const char16_t* name) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
    return field->GetId();
  }
  void Set(XChPosition* box, LONG field, const std::u16string& text) {
    XPtr<XChField> shown;
    if (box->GetField(field, &shown) && shown) project->ExecuteCommand(XCommand(text.c_str(), shown.get()));
  }
  // Ten managers under the top box, the other boxes spread over them; every hundredth box is left
  // out (a deletion or an addition), moved to the next manager or given another note.
  void Fill(int count, bool newer) {
    project->BeginUpdate(0, 0, false);
    std::vector<XPtr<XChPosition>> managers;
    for (int m = 0; m < 10; ++m) {
      XPtr<XChPosition> box;
      top->InsertSubordinate(&box, -1, false);
      Set(box.get(), key, u"M" + Number(m));
      managers.push_back(box);
    }
    for (int i = 0; i < count; ++i) {
      const int change = i % 100;
      if ((change == 0 && newer) || (change == 1 && !newer)) continue;
      const size_t manager = size_t(i % 10 + (change == 2 && newer ? 1 : 0)) % managers.size();
      XPtr<XChPosition> box;
      managers[manager]->InsertSubordinate(&box, -1, false);
      Set(box.get(), key, Number(i));
      Set(box.get(), note, (change == 3 && newer ? u"changed " : u"note ") + Number(i));
    }
    project->EndUpdate(0, false);
    project->ClearUndoHistory(true, true);
  }
  static std::u16string Number(int n) {
    const std::string text = std::to_string(n);
    return std::u16string(text.begin(), text.end());
  }
  LONGLONG ChartId() { return dynamic_cast<XObject*>(chart.get())->GetKey64(); }
};

struct CPair {
  CChartSide compare, to;
  TDeltaReportSettings settings;
  explicit CPair(int count) {
    compare.Fill(count, true);
    to.Fill(count, false);
    settings.compareProject = compare.project;
    settings.toProject = to.project;
    settings.compareChartId = compare.ChartId();
    settings.toChartId = to.ChartId();
    settings.compareKeyField = compare.key;
    settings.toKeyField = to.key;
    settings.fields = {compare.note};
    settings.flags = TDeltaReportSettings::IncludeHeaders | TDeltaReportSettings::PreviousValues;
  }
};

CPair& Pair(int count) {
  static std::unordered_map<int, std::unique_ptr<CPair>> pairs;
  auto& pair = pairs[count];
  if (!pair) pair = std::make_unique<CPair>(count);
  return *pair;
}

// The comparison with a writer that fails at once (no path): the indexes and the passes.
void BM_Comparison(benchmark::State& state) {
  CPair& pair = Pair(int(state.range(0)));
  for (auto _ : state) {
    CDeltaReportRun run(pair.settings);
    benchmark::DoNotOptimize(run.Execute());
    state.counters["records"] = double(run.Records().size());
  }
}

void Writer(benchmark::State& state, int kind, const char* name) {
  CPair& pair = Pair(int(state.range(0)));
  TDeltaReportSettings settings = pair.settings;
  settings.kind = kind;
  const fs::path path = fs::temp_directory_path() / (std::string("zt-delta-bench-") + std::to_string(::getpid()) + name);
  settings.reportPath = FromUtf8(path.string());
  for (auto _ : state) {
    CDeltaReportRun run(settings);
    benchmark::DoNotOptimize(run.Execute());
  }
  std::error_code ignored;
  fs::remove(path, ignored);
  fs::remove(fs::path(path.string() + "x"), ignored);
}
void BM_TabReport(benchmark::State& state) { Writer(state, TDeltaReportSettings::Tabs, ".txt"); }
void BM_XmlReport(benchmark::State& state) { Writer(state, TDeltaReportSettings::Xml, ".xml"); }
void BM_Workbook(benchmark::State& state) { Writer(state, TDeltaReportSettings::Excel, ".xlsx"); }

// The baseline: the key texts of both charts joined through a hash table, the notes compared.
void BM_HashJoinBaseline(benchmark::State& state) {
  CPair& pair = Pair(int(state.range(0)));
  const auto texts = [](CChartSide& side) {
    std::vector<std::pair<std::u16string, std::u16string>> rows;
    struct Context {
      CChartSide& side;
      std::vector<std::pair<std::u16string, std::u16string>>& rows;
    } context{side, rows};
    side.chart->ForEachBox(
        [](XChPosition* box, void* data) {
          auto& c = *static_cast<Context*>(data);
          XPtr<XChField> key, note;
          XVariant keyValue, noteValue;
          if (box->GetField(c.side.key, &key)) XGetItemValue(key.get(), keyValue);
          if (box->GetField(c.side.note, &note)) XGetItemValue(note.get(), noteValue);
          c.rows.emplace_back(keyValue.GetText(), noteValue.GetText());
        },
        &context, 1, 1);
    return rows;
  };
  for (auto _ : state) {
    const auto older = texts(pair.to), newer = texts(pair.compare);
    std::unordered_map<std::u16string, const std::u16string*> index;
    for (const auto& [key, note] : newer) index.emplace(key, &note);
    size_t changes = 0;
    for (const auto& [key, note] : older) {
      const auto at = index.find(key);
      changes += at == index.end() || *at->second != note;
    }
    benchmark::DoNotOptimize(changes);
  }
}

BENCHMARK(BM_Comparison)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabReport)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlReport)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Workbook)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HashJoinBaseline)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
