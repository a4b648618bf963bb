// A design template applied to a chart of N boxes (ten below each box): the whole template, and
// the branch style alone; the time each takes and the memory beyond what the process held.
// usage: templates_bench [N...] (default 10000)
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <vector>

#include "NullHost.h"
#include "TreeProject.h"
#include "VLZtxx/ProjectCreation.h"
#include "ZT5Wizard/CApplyTemplateFile.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"

namespace {

XPtr<XChPosition> TopBox(XProject* project) {
  XPtr<XChSubChart> subChart;
  project->GetFirstSubChart(&subChart);
  XPtr<XChPosition> top;
  if (subChart) subChart->ForEachBox([](XChPosition* box, void* context) {
    auto& first = *static_cast<XPtr<XChPosition>*>(context);
    if (!first) first = box;
  }, &top, false, false);
  return top;
}

// Boxes added breadth first, ten below each.
void Grow(XProject* project, long count) {
  std::deque<XPtr<XChPosition>> open{TopBox(project)};
  project->BeginUpdate(0, 0, false);
  for (long made = 0; made < count && !open.empty();) {
    XPtr<XChPosition> above = open.front();
    open.pop_front();
    for (int child = 0; child < 10 && made < count; ++child, ++made) {
      XPtr<XChPosition> box;
      if (above->Insert(2, &box)) open.push_back(box);
    }
  }
  project->EndUpdate(0, false);
}

XPtr<XChart> ChartOf(XProject* project) {
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  if (project->GetFirstSubChart(&subChart) && subChart) subChart->GetChart(&chart);
  return chart;
}

void Run(long count) {
  CNullHost host;
  XPtr<XProject> target, source;
  XCreateProject(&target, &host, true, nullptr);
  XCreateProject(&source, &host, true, nullptr);
  Grow(target.get(), count);
  Grow(source.get(), 12);
  CApplyTemplateFile applier(target.get());
  if (!applier.LoadTemplate(source.get())) {
    std::fprintf(stderr, "no template\n");
    return;
  }
  applier.EnableCopyBoxDesign(true);
  applier.EnableCopyBranchFmt(true);
  XPtr<XChart> chart = ChartOf(target.get());
  auto inUpdate = [&](auto apply) {
    return Measure([&] {
      target->BeginUpdate(0, 0, true);
      const bool ok = apply();
      target->EndUpdate(0, false);
      return ok;
    });
  };
  const Step whole = inUpdate([&] { return applier.ApplyToChart(chart.get()); });
  const Step branch = inUpdate([&] { return applier.ApplyBranchStyleToChart(chart.get()); });
  const Step box = inUpdate([&] { return applier.ApplyBoxStyleToChart(chart.get()); });
  const Step design = inUpdate([&] { return applier.ApplyDesignStyleToChart(chart.get()); });
  std::printf("%ld boxes: whole template %.3f s (%ld KiB), branch style %.3f s (%ld KiB), box style %.3f s (%ld KiB), "
              "design style %.3f s (%ld KiB)\n",
              count, whole.seconds, whole.peakKiB, branch.seconds, branch.peakKiB, box.seconds, box.peakKiB,
              design.seconds, design.peakKiB);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atol(argv[i]));
  if (counts.empty()) counts = {10000};
  for (long count : counts) Run(count);
  return 0;
}
