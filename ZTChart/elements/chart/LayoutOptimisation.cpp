// Choosing branch styles that give a chart the shape of its page: the chart is counted in box
// units, level by level from the deepest, and branches are spread, stacked or split into columns
// until the counts fit.
#include <algorithm>
#include <vector>

#include "VLZtxx/records/CBranchLayout.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/layout/BranchStyle.h"

namespace {

constexpr double kTolerance = 1e-6;

// A branch considered at one level, and how its children are set: 0 spread, 1 one column, 2 or
// 4 columns.
struct COptimizeRecord {
  CZTGroupBox* box;
  int mode;
  bool assistant;
};

struct CUnits {
  int width = 0;
  int height = 0;
};

int branchStyleOf(const CZTGroupBox* node) {
  CBranchLayout layout(CBranchLayout::M_STYLE);
  XChPosition* position = node->GetXPosition();
  return position && position->GetBranchLayout(layout) ? layout.style : 0;
}

bool isAssistantStyle(int style) { return style >= 0x15 && style <= 0xF5; }

CUnits measure(const COptimizeRecord& record) {
  CZTGroupBox* g = record.box;
  if (g->IsCollapsed()) return {};
  const int n = g->CountChilds();
  if (record.assistant) return {1 + (n > 1 ? 1 : 0), (n + 1) / 2};
  const int columns = record.mode == 2 || record.mode == 4 ? record.mode : 1;
  std::vector<CUnits> column(static_cast<size_t>(columns));
  int i = 0;
  for (const CZTGroupBox* child : g->GetChildList()) {
    int cw = 0, ch = 0;
    child->GetLayoutSize(cw, ch);  // at least one box wide, and the child's own row
    CUnits& c = column[size_t(i++ % columns)];
    if (record.mode == 0) {
      c.width += cw;
      c.height = std::max(c.height, ch);
    } else {
      c.width = std::max(c.width, cw);
      c.height += ch;
    }
  }
  CUnits total;
  for (const CUnits& c : column) {
    total.width += c.width;
    total.height = std::max(total.height, c.height);
  }
  return total;
}

// The totals of a level and the record to change next (null when only assistants are listed).
CUnits measureList(std::vector<COptimizeRecord>& records, bool firstLevel, COptimizeRecord*& next) {
  CUnits total;
  next = nullptr;
  int largest = -1;
  for (COptimizeRecord& record : records) {
    const CUnits u = measure(record);
    if (record.assistant) {
      total.height += u.height;
      total.width = std::max(total.width, u.width);
      continue;
    }
    const int w = u.width < 2 ? 1 : u.width, h = u.height + 1;
    total.width += w;
    total.height = std::max(total.height, h);
    if ((firstLevel ? w : h) > largest) largest = firstLevel ? w : h, next = &record;
  }
  return total;
}

// The open boxes of each level from 1 to the deepest counted, in the order of one walk.
std::vector<std::vector<CZTBox*>> boxesByLevel(CZTChart& chart, int levels) {
  std::vector<std::vector<CZTBox*>> byLevel(static_cast<size_t>(std::max(levels, 1)));
  chart.ForEachBox(
      [](CZTGroupBox* node, void* data) {
        auto& into = *static_cast<std::vector<std::vector<CZTBox*>>*>(data);
        auto* g = dynamic_cast<CZTBox*>(node);
        if (!g || g->GetLevel() < 1 || static_cast<size_t>(g->GetLevel()) >= into.size() || g->IsCollapsed()) return;
        into[static_cast<size_t>(g->GetLevel())].push_back(g);
      },
      kWalkHidden, &byLevel);
  return byLevel;
}

// Read when the level comes: the styles set on the level below decide which branches are assistants.
std::vector<COptimizeRecord> collect(const std::vector<CZTBox*>& boxes, int level) {
  std::vector<COptimizeRecord> records;
  for (CZTBox* g : boxes) {
    bool regular = false;
    for (CZTGroupBox* child : g->GetChildList()) {
      if (!child->IsGroup()) continue;
      const bool assistant = isAssistantStyle(branchStyleOf(child));
      regular = regular || !assistant;
      records.push_back({child, 1, assistant});
    }
    if (!regular) records.push_back({g, level == 1 ? 0 : 1, false});
  }
  return records;
}

void widenFirstLevel(std::vector<COptimizeRecord>& records) {
  COptimizeRecord* next = nullptr;
  CUnits total = measureList(records, true, next);
  while ((total.height * 9) / 5 + 2 < total.width && next && next->mode != 1) {
    next->mode = next->mode == 0 ? 4 : next->mode / 2;
    const CUnits again = measureList(records, true, next);
    if (again.width >= total.width) return;
    total = again;
  }
}

void narrowDeeperLevel(std::vector<COptimizeRecord>& records) {
  COptimizeRecord* next = nullptr;
  CUnits total = measureList(records, false, next);
  while (total.width + 2 < total.height && next && next->mode != 4) {
    next->mode = next->mode == 0 ? 1 : next->mode * 2;
    total = measureList(records, false, next);
  }
}

int styleFor(const COptimizeRecord& record) {
  if (record.assistant)
    return record.box->CountChilds() > 1 ? nsLayout::ebsAssistantTwoColumn : nsLayout::ebsAssistantColumnLeft;
  switch (record.mode) {
    case 1: return nsLayout::ebsOneColumn;
    case 2: return nsLayout::ebsTwoColumn;
    case 4: return nsLayout::ebsFourColumn;
    default: return nsLayout::ebsTree;
  }
}

void apply(const std::vector<COptimizeRecord>& records) {
  for (const COptimizeRecord& record : records) {
    const CUnits u = measure(record);
    record.box->SetChildLayoutSize(u.width, u.height);
    if (branchStyleOf(record.box) == nsLayout::ebsCoManager) continue;
    if (!dynamic_cast<CZTBox*>(record.box) && record.box->CountChilds() <= 1) continue;
    record.box->SetBranchStyle(styleFor(record), nsLayout::ebsDefault);
  }
}

double ratioOf(double width, double height) { return height <= kTolerance ? 1.0 : width / height; }

}  // namespace

void CZTChart::OptimizeLayout() {
  if (const CPageSettings* page = GetPageSettings(false)) {
    const CDRect boxes = GetBoxSizes(true, false, nullptr);
    const double chart = ratioOf(boxes.Width(), boxes.Height());
    const int across = page->fitToPage ? page->pagesAcross : 1, down = page->fitToPage ? page->pagesDown : 1;
    const double paper = ratioOf(page->paperWidth * across, page->paperHeight * down);
    const double share = paper <= kTolerance ? 1.0 : chart / paper;
    if (share > 0.66 && share <= 1.5) return;
  }
  ForEachBox([](CZTGroupBox* node, void*) { node->SetChildLayoutSize(0, 0); },
             kWalkHidden | kWalkCollapsed | kWalkInnerBoxes, nullptr);
  XProject* project = GetXProject();
  // The styles chosen are one step for the user.
  if (project) project->BeginUpdate(0, 0, true);
  const std::vector<std::vector<CZTBox*>> levels = boxesByLevel(*this, m_geometry.visibleLevels);
  for (int level = m_geometry.visibleLevels - 1; level >= 1; --level) {
    std::vector<COptimizeRecord> records = collect(levels[static_cast<size_t>(level)], level);
    if (level == 1) widenFirstLevel(records);
    else narrowDeeperLevel(records);
    apply(records);
  }
  if (project) project->EndUpdate(0, false);
}
