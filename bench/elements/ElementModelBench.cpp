// Builds and lays out the element model of one sub-chart from a tree of boxes and reports the time
// and memory per box, beside the time the engine takes to make the same project through its
// commands; then the time of a second full layout, the page layout around the layout makers.
//
//   element_bench FILE                  a tree as the layout bench reads it, "id parent width height"
//   element_bench --random N SEED       a random tree of N boxes
#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>

#include "TreeProject.h"
#include "ZTChart/elements/chart/CZTChart.h"

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  // Laying out measures the boxes' texts.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  CContourTree tree;
  if (!LoadTree(argc, argv, tree)) {
    std::cerr << "usage: element_bench FILE | element_bench --random N SEED\n";
    return 2;
  }
  const double n = static_cast<double>(tree.Size());
  CNullHost host;
  const auto t0 = std::chrono::steady_clock::now();
  TreeProject project = MakeTreeProject(host, tree);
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
