// Inserting boxes one at a time, each its own undo step as a user's edits are: every box the
// subordinate of the last one (a chain) beside every box under the top box (a flat tree), per box.
#include <benchmark/benchmark.h>

#include "NullHost.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace {

constexpr LONG kUnder = 2;

struct Chart {
  XPtr<XProject> project;
  XPtr<XChPosition> top;
};

Chart Empty(CNullHost& host) {
  Chart made;
  XCreateProject(&made.project, &host, false, nullptr);
  XPtr<XChScenario> scenario;
  XPtr<XChHierarchy> hierarchy;
  XPtr<XChart> chart;
  made.project->CreateScenario(&scenario, nullptr);
  if (scenario) scenario->CreateHierarchy(&hierarchy);
  if (hierarchy) hierarchy->CreateChart(&chart);
  auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
  if (XChPosition* root = tree ? tree->GetRootPosition() : nullptr) root->Insert(kUnder, &made.top);
  return made;
}

void Insert(benchmark::State& state, bool chain) {
  const int boxes = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    CNullHost host;
    Chart chart = Empty(host);
    if (!chart.top) return state.SkipWithError("the chart could not be made");
    state.ResumeTiming();
    XPtr<XChPosition> last = chart.top;
    for (int i = 0; i < boxes; ++i) {
      XPtr<XChPosition> made;
      (chain ? last : chart.top)->Insert(kUnder, &made);
      if (!made) return state.SkipWithError("a box could not be inserted");
      last = made;
    }
    state.PauseTiming();
    chart = Chart();
    state.ResumeTiming();
  }
  state.counters["per box"] = benchmark::Counter(static_cast<double>(state.iterations()) * boxes,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_InsertIntoChain(benchmark::State& state) { Insert(state, true); }
void BM_InsertIntoFlatTree(benchmark::State& state) { Insert(state, false); }

BENCHMARK(BM_InsertIntoChain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_InsertIntoFlatTree)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
