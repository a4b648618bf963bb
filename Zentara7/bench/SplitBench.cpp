// Create Sub-charts on a large chart: the entire chart split every two levels with a minimum
// branch of 10 boxes, beside one post-order pass that counts the boxes below every box.
//
//   split_bench [N [SEED]]   a random tree of N boxes (100000 by default)
#include <QApplication>

#include <cstdio>
#include <unordered_map>
#include <utility>
#include <vector>

#include "BenchChart.h"
#include "VLZtxx/XChartTree.h"
#include "ZT5Wizard/CSplitInfo.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"

namespace {

// The boxes below each box, every subtree counted once, children before their parents.
size_t CountEverySubtree(XChPosition* top) {
  std::unordered_map<XChPosition*, size_t> below;
  std::vector<std::pair<XChPosition*, bool>> pending{{top, false}};
  while (!pending.empty()) {
    auto [box, expanded] = pending.back();
    pending.pop_back();
    XPtr<XIterator> children;
    box->EnumChildren(&children);
    std::vector<XPtr<XChPosition>> listed;
    for (XPtr<vlx::XObj> item; children && children->GetNext(&item);)
      if (auto* child = dynamic_cast<XChPosition*>(item.get())) listed.emplace_back(child);
    if (expanded) {
      size_t count = 0;
      for (const XPtr<XChPosition>& child : listed) count += 1 + below[child.get()];
      below[box] = count;
      continue;
    }
    pending.emplace_back(box, true);
    for (const XPtr<XChPosition>& child : listed) pending.emplace_back(child.get(), false);
  }
  return below[top];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  CTreeBenchArgs args;
  args.boxes = 100000;
  if (!args.Read(argc, argv, "split_bench")) return 2;
  QApplication qt(argc, argv);
  CScratchFolder scratch("splitbench");
  CBenchApp app;
  const CString path = FromUtf8((scratch.Path() / "chart.ztx").string());
  if (!WriteTreeProject(path, args)) return 1;
  CZentaraDoc document;
  document.m_bAutoDelete = FALSE;
  XPtr<XChSubChart> top;
  if (!document.OnOpenDocument(path) || !document.GetXProject() || !document.GetXProject()->GetFirstSubChart(&top)) {
    std::fprintf(stderr, "the project did not open\n");
    return 1;
  }
  XPtr<XChart> chart;
  top->GetChart(&chart);
  auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
  if (!tree || !tree->GetRootPosition()) return 1;
  size_t counted = 0;
  const double baseline = Seconds([&] { counted = CountEverySubtree(tree->GetRootPosition()); });
  CSplitInfo& info = document.GetSplitInfo();
  info.Reinit(top.get());
  info.m_nSplitType = CSplitInfo::kEveryLevels;
  info.m_nEveryLevelType = 2;
  info.m_nApplyTo = CSplitInfo::kEntireChart;
  info.m_bBranchCountEnable = true;
  info.m_nBranchCount = 10;
  bool broken = false;
  const double splitting = Seconds([&] {
    CZTTransaction step(&document.GetModel(), u"Insert sub-chart break(s)");
    broken = document.SplitChart(info, step, nullptr);
  });
  XPtr<XIterator> subCharts;
  if (chart) chart->EnumSubCharts2(&subCharts);
  std::printf("a tree of %zu boxes, %zu below the root; %s, %d sub-charts\n", args.boxes, counted,
              broken ? "split" : "not split", subCharts ? int(subCharts->GetSize()) : 0);
  std::printf("%-52s %10.3f s\n", "split every 2 levels, branches of at least 10 boxes", splitting);
  std::printf("%-52s %10.3f s\n", "one post-order pass counting every subtree", baseline);
  return 0;
}
