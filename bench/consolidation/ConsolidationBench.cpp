// Consolidation of an OrgTree of units (100 by default), each unit file holding a tree of boxes
// (1,000 by default), against opening the same files with XOpenProjectFile alone: time and peak
// memory of each. Arguments: [units] [boxes per file].
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ConsolidationCharts.h"
#include "TreeProject.h"
#include "ZT5Wizard/CollaborationUtil.h"

namespace {

using consolidationcharts::TBox;

std::u16string Wide(const std::string& text) { return FromUtf8(text).str(); }

// Each box below one of the boxes before it, five to a box; the first unit's boxes are the ones
// every other unit's top box meets again.
std::vector<TBox> UnitBoxes(int unit, int count) {
  std::vector<TBox> boxes;
  for (int i = 0; i < count; ++i) {
    const std::string id = std::to_string(unit == 0 || i > 0 ? unit * count + i : unit);
    boxes.push_back({i == 0 ? -1 : (i - 1) / 5, {Wide("P" + id), Wide(id)}});
  }
  return boxes;
}

}  // namespace

int main(int argc, char** argv) {
  const int units = argc > 1 ? std::atoi(argv[1]) : 100, perFile = argc > 2 ? std::atoi(argv[2]) : 1000;
  if (units < 1 || perFile < 1) return 2;
  consolidationcharts::CChartFiles files;
  std::vector<TBox> tree{{-1, {u"U0"}}};
  for (int unit = 1; unit < units; ++unit) tree.push_back({0, {Wide("U" + std::to_string(unit))}});
  if (!files.Write("org.ztx", {u"OrgUnit"}, tree)) return 1;
  for (int unit = 0; unit < units; ++unit)
    if (!files.Write("U" + std::to_string(unit) + ".ztx", {u"Name", u"Id"}, UnitBoxes(unit, perFile))) return 1;

  const Step opened = Measure([&] {
    std::vector<XPtr<XProject>> all;
    for (int unit = -1; unit < units; ++unit) {
      XPtr<XProject> project;
      const std::string name = unit < 0 ? "org.ztx" : "U" + std::to_string(unit) + ".ztx";
      if (XOpenProjectFile(&project, &files.host, files.PathOf(name).GetString(), eflAny, ettNone) != 0) return false;
      all.push_back(project);
    }
    return true;
  });
  XPtr<XProject> made;
  const Step consolidated = Measure([&] {
    const std::unique_ptr<CollaborationUtil> util = CreateCollaborationUtil(&files.host);
    CollaborationSettings settings;
    settings.orgTreeFile = files.PathOf("org.ztx");
    settings.chartDirectory = files.Folder();
    settings.flags = CollaborationSettings::kIgnoreFields;
    util->SetSettings(settings);
    made = util->Run(true, nullptr);
    return bool(made);
  });
  std::printf("%d units of %d boxes\n", units, perFile);
  std::printf("open the files alone: %.3f s, peak %ld KiB%s\n", opened.seconds, opened.peakKiB, opened.ok ? "" : " (failed)");
  std::printf("consolidation:        %.3f s, peak %ld KiB%s\n", consolidated.seconds, consolidated.peakKiB,
              consolidated.ok ? "" : " (failed)");
  if (opened.seconds > 0) std::printf("ratio: %.2f\n", consolidated.seconds / opened.seconds);
  return opened.ok && consolidated.ok ? 0 : 1;
}
