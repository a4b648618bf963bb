// The style texts of N imported boxes (ten below each box), applied one by one: reading the texts
// into style records, and applying them through the project's commands in one update; the time
// each takes and the memory beyond what the process held.
// usage: styletext_bench [N...] (default 10000)
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <vector>

#include "NullHost.h"
#include "TreeProject.h"
#include "VLZtxx/ProjectCreation.h"
#include "ZT5Wizard/styletext/StyleTextApply.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace {

constexpr const WCHAR* kStyle =
    u"box=\"roundrect, double, red\", box_fill=\"gradient, vertical [red, blue]\", box_shadow=\"drop, 3, gray\", "
    u"font=\"Liberation Sans, 10, bold\", connector=\"dashed, blue, 1, in\"";

// Boxes added breadth first, ten below each.
std::vector<XPtr<XChPosition>> Grow(XProject* project, long count) {
  XPtr<XChSubChart> subChart;
  project->GetFirstSubChart(&subChart);
  XPtr<XChPosition> top;
  if (subChart) subChart->ForEachBox([](XChPosition* box, void* context) {
    auto& first = *static_cast<XPtr<XChPosition>*>(context);
    if (!first) first = box;
  }, &top, false, false);
  std::vector<XPtr<XChPosition>> boxes;
  std::deque<XPtr<XChPosition>> open{top};
  project->BeginUpdate(0, 0, false);
  for (long made = 0; made < count && !open.empty();) {
    XPtr<XChPosition> above = open.front();
    open.pop_front();
    for (int child = 0; child < 10 && made < count; ++child, ++made) {
      XPtr<XChPosition> box;
      if (above->Insert(2, &box)) open.push_back(box), boxes.push_back(box);
    }
  }
  project->EndUpdate(0, false);
  return boxes;
}

// What the import reads of each text before any command runs.
bool ReadAll(XProject* project, long count) {
  using namespace styletext;
  for (long i = 0; i < count; ++i) {
    std::vector<StyleItem> items;
    ParseStyleItems(kStyle, items);
    for (const StyleItem& item : items) {
      CBoxStyle box;
      CTextStyle text;
      CShadowStyle shadow;
      CLineStyle line;
      const BoxStyleSection* section = FindStyleSection(item.name);
      ParseBoxWords(box, section, item.value);
      ParseFillWords(project, box, section, item.value, item.option);
      ParseFontWords(text, section, item.value);
      ParseShadowWords(shadow, section, item.value);
      ParseConnectorWords(line, section, item.value);
    }
  }
  return true;
}

void Run(long count) {
  CNullHost host;
  XPtr<XProject> project;
  XCreateProject(&project, &host, true, nullptr);
  const std::vector<XPtr<XChPosition>> boxes = Grow(project.get(), count);
  const StyleFieldNames names;
  const Step read = Measure([&] { return ReadAll(project.get(), count); });
  const Step applied = Measure([&] {
    project->BeginUpdate(0, 0, true);
    for (const XPtr<XChPosition>& box : boxes) styletext::ApplyPositionStyleText(&names, box.get(), kStyle);
    project->EndUpdate(0, false);
    return true;
  });
  std::printf("%ld boxes: reading %.3f s (%ld KiB), applying %.3f s (%ld KiB)\n", count, read.seconds, read.peakKiB,
              applied.seconds, applied.peakKiB);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atol(argv[i]));
  if (counts.empty()) counts = {10000};
  for (long count : counts) Run(count);
  return 0;
}
