// Moving a branch of boxes between two parents across every chart of a hierarchy through the
// project's move command, then undoing and redoing it, per box moved.
#include <benchmark/benchmark.h>

#include <vector>

#include "NullHost.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace {

constexpr int kBranchBoxes = 10000;
constexpr int kCharts = 3;
constexpr int kFanOut = 10;
constexpr LONG kUnder = 2;

XPtr<XChPosition> Sub(XChPosition* parent) {
  XPtr<XChPosition> made;
  parent->Insert(kUnder, &made);
  return made;
}

struct Tree {
  XPtr<XProject> project;
  XPtr<XChPosition> head, left, right;
};

// Two parents under one top box; the branch under the left one, ten children a box, breadth first.
Tree Build(CNullHost& host) {
  Tree tree;
  XCreateProject(&tree.project, &host, false, nullptr);
  XPtr<XChScenario> scenario;
  XPtr<XChHierarchy> hierarchy;
  tree.project->CreateScenario(&scenario, nullptr);
  if (!scenario) return tree;
  scenario->CreateHierarchy(&hierarchy);
  XPtr<XChart> first;
  for (int i = 0; i < kCharts; ++i) {
    XPtr<XChart> chart;
    hierarchy->CreateChart(&chart);
    if (!first) first = chart;
  }
  auto* charted = dynamic_cast<vlx::XChartTree*>(first.get());
  XChPosition* root = charted ? charted->GetRootPosition() : nullptr;
  if (!root) return tree;
  tree.project->BeginUpdate(0, 0, false);
  const XPtr<XChPosition> top = Sub(root);
  tree.left = Sub(top);
  tree.right = Sub(top);
  std::vector<XPtr<XChPosition>> boxes{Sub(tree.left)};
  for (size_t next = 0; boxes.size() < kBranchBoxes; ++next)
    for (int i = 0; i < kFanOut && boxes.size() < kBranchBoxes; ++i) boxes.push_back(Sub(boxes[next]));
  tree.head = boxes.front();
  tree.project->EndUpdate(0, false);
  return tree;
}

void Run(XProject* project, XCommand command) { project->ExecuteCommand(command); }

XCommand UndoRedo(LONG count) {
  XCommand command(kUndoRedoCode, nullptr, nullptr);
  command.value.SetTag5(count);
  return command;
}

void BM_MoveBranchAcrossCharts(benchmark::State& state) {
  CNullHost host;
  Tree tree = Build(host);
  if (!tree.head) return state.SkipWithError("the tree could not be built");
  XCommand move(kMoveBoxesCode, nullptr, tree.head.get());
  move.value.SetObjectWord(tree.right.get(), kUnder);
  for (auto _ : state) {
    Run(tree.project.get(), move);
    Run(tree.project.get(), UndoRedo(-1));
    Run(tree.project.get(), UndoRedo(1));
    state.PauseTiming();
    Run(tree.project.get(), UndoRedo(-1));  // back under the left parent for the next round
    state.ResumeTiming();
  }
  state.counters["per box"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBranchBoxes,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_MoveBranchAcrossCharts)->Unit(benchmark::kMillisecond);

}  // namespace
