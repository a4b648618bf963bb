// Builds and lays out the element model of one sub-chart from a tree of boxes and reports the time
// and memory per box, beside the time the engine takes to make the same project through its
// commands; then the time of a second full layout, the page layout around the layout makers.
//
//   element_bench FILE                  a tree as the layout bench reads it, "id parent width height"
//   element_bench --random N SEED       a random tree of N boxes
#include <unistd.h>

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "layout/ContourTree.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The memory the process holds now, in KiB.
long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

bool Load(int argc, char** argv, CContourTree& tree) {
  if (argc == 4 && std::string(argv[1]) == "--random") {
    char* end = nullptr;
    const unsigned long long n = std::strtoull(argv[2], &end, 10);
    if (*end || n == 0 || n > 10000000ull) return false;
    tree.MakeRandom(static_cast<size_t>(n), static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)));
    return true;
  }
  if (argc != 2) return false;
  std::ifstream in(argv[1]);
  std::string error;
  if (in && tree.Read(in, error)) return true;
  std::cerr << argv[1] << ": " << (in ? error : "cannot read") << "\n";
  return false;
}

// The project's main sub-chart with one box for each node of the tree, the tree's root the top.
struct Project {
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
};

Project Make(CNullHost& host, const CContourTree& tree) {
  Project made;
  XCreateProject(&made.project, &host, false, nullptr);
  XPtr<XChScenario> scenario;
  made.project->CreateNamedScenario(&scenario, u"", false);
  XPtr<XIterator> charts;
  if (scenario) scenario->EnumCharts(&charts);
  XPtr<vlx::XObj> first;
  if (charts) charts->GetNext(&first);
  XPtr<XChart> chart(first.get());
  if (chart) chart->GetMainSubChart(&made.subChart);
  auto* charted = dynamic_cast<vlx::XChartTree*>(chart.get());
  XChPosition* root = charted ? charted->GetRootPosition() : nullptr;
  if (!root) return made;
  made.project->BeginUpdate(0, 0, false);
  std::vector<std::pair<const CTestContour*, XPtr<XChPosition>>> pending{{&tree.Root(), XPtr<XChPosition>(root)}};
  while (!pending.empty()) {
    auto [node, parent] = std::move(pending.back());
    pending.pop_back();
    XPtr<XChPosition> box;
    parent->Insert(2, &box);
    if (!box) continue;
    for (const CTestContour* child : node->children) pending.emplace_back(child, box);
  }
  made.project->EndUpdate(0, false);
  return made;
}

}  // namespace

int main(int argc, char** argv) {
  // Laying out measures the boxes' texts.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  CContourTree tree;
  if (!Load(argc, argv, tree)) {
    std::cerr << "usage: element_bench FILE | element_bench --random N SEED\n";
    return 2;
  }
  const double n = static_cast<double>(tree.Size());
  CNullHost host;
  const auto t0 = std::chrono::steady_clock::now();
  Project project = Make(host, tree);
  const auto t1 = std::chrono::steady_clock::now();
  const long before = ResidentKiB();
  auto chart = std::make_unique<CZTChart>(project.subChart.get());
  chart->Init(nullptr, nullptr);
  const auto t2 = std::chrono::steady_clock::now();
  const long after = ResidentKiB();
  CLayoutInfo full(CLayoutInfo::kBoxes);
  chart->Layout(&full);
  const auto t3 = std::chrono::steady_clock::now();
  chart.reset();
  const auto t4 = std::chrono::steady_clock::now();
  std::printf("boxes %zu\nengine makes the project %.1f ns/box\nelement model built and laid out %.1f ns/box\n"
              "laid out again %.1f ns/box\nelement model destroyed %.1f ns/box\nelement model memory %.1f bytes/box\n",
              tree.Size(), Seconds(t1 - t0) * 1e9 / n, Seconds(t2 - t1) * 1e9 / n, Seconds(t3 - t2) * 1e9 / n,
              Seconds(t4 - t3) * 1e9 / n, double(after - before) * 1024 / n);
  return 0;
}
