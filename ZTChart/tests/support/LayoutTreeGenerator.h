#pragma once

#include <random>

#include "ZTChart/layout/BranchStyle.h"
#include "layout/ContourTree.h"

// Random charts for the layout tests: every style code, assistant groups, shared co-manager
// groups, demoted groups, free-form, hidden, collapsed and drill boxes, or plain trees only.

inline const int kStyles[] = {
    nsLayout::ebsTree, nsLayout::ebsTreeRight, nsLayout::ebsTreeLeft, nsLayout::ebsTreeStagger,
    nsLayout::ebsTreeStaggerRight, nsLayout::ebsTreeStaggerLeft, nsLayout::ebsTwoColumn, nsLayout::ebsTwoColumnTree,
    nsLayout::ebsFourColumn, nsLayout::ebsFourColumnTree, nsLayout::ebsOneColumn, nsLayout::ebsOneColumnLeft,
    nsLayout::ebsOneColumnCenter, nsLayout::ebsOneColumnLeftCenter, nsLayout::ebsList, nsLayout::ebsLeftList,
    nsLayout::ebsBoxList, nsLayout::ebsBoxListRight, nsLayout::ebsBoxListLeft, nsLayout::ebsSuperiorBoxList,
    nsLayout::ebsCoManager, nsLayout::ebsOneColumnEdge, nsLayout::ebsOneColumnEdgeLeft,
    25, 31,  // codes of no style
    nsLayout::ebsDefault, nsLayout::ebsAdvanced,
    nsLayout::AdvancedStyle(nsLayout::ealColumnTree, 2),
    nsLayout::AdvancedStyle(nsLayout::ealBandLines, 2),
    nsLayout::AdvancedStyle(nsLayout::ealBandTree, 3, nsLayout::kShortRowCentred),
    nsLayout::AdvancedStyle(nsLayout::ealColumnLines, 1, nsLayout::kShortRowRight),
    nsLayout::ebsAssistantColumnRight, nsLayout::ebsAssistantTwoColumn, nsLayout::ebsAssistantSuperiorBoxList};
inline const int kAssistantStyles[] = {
    nsLayout::ebsAssistantColumnLeft, nsLayout::ebsAssistantColumnRight, nsLayout::ebsAssistantTwoColumn,
    nsLayout::ebsAssistantBoxList,    nsLayout::ebsAssistantLineRight,   nsLayout::ebsAssistantLineLeft,
    nsLayout::ebsAssistantLineCenter, nsLayout::ebsAssistantSuperiorBoxList};
// The styles of trees: one row, stagger, and columns either side of one spine.
inline const int kTreeStyles[] = {
    nsLayout::ebsTree, nsLayout::ebsTreeRight, nsLayout::ebsTreeLeft, nsLayout::ebsTreeStagger,
    nsLayout::ebsTreeStaggerRight, nsLayout::ebsTreeStaggerLeft, nsLayout::ebsTwoColumnTree, nsLayout::ebsFourColumnTree,
    nsLayout::AdvancedStyle(nsLayout::ealColumnTree, 2),
    nsLayout::AdvancedStyle(nsLayout::ealColumnTree, 2, nsLayout::kShortRowCentred),
    nsLayout::AdvancedStyle(nsLayout::ealBandTree, 1)};

struct CGenerator {
  std::mt19937 rng;
  bool treeOnly;
  bool allShown = false;  // no hidden or free-form boxes

  double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
  bool Chance(double p) { return Real(0, 1) < p; }
  template <size_t N>
  int Pick(const int (&a)[N]) {
    return a[rng() % N];
  }

  void Dress(CTestContour& c) {
    c.width = Real(0.2, 2.0);
    c.height = Real(0.2, 1.0);
    c.style = treeOnly ? Pick(kTreeStyles) : Pick(kStyles);
    for (int i = 0; i < 5; ++i)
      c.space[i] = Chance(0.5) ? Real(0, 0.3) : 0.0;
    if (!treeOnly) {
      c.space[7] = Chance(0.1) ? Real(-0.5, 0.5) : 0.0;
      c.space[8] = Chance(0.2) ? Real(0, 0.2) : 0.0;
      c.row = static_cast<int>(rng() % 3);
      c.hidden = !allShown && Chance(0.05);
      c.collapsed = Chance(0.03);
      c.downDrill = Chance(0.03);
      c.upDrill = Chance(0.05);
      c.borderWidth[0] = c.borderWidth[1] = Chance(0.3) ? Real(0, 0.05) : 0.0;
      // Lists without a drawn frame or border keep their connectors hidden.
      c.borderStyle[0] = allShown ? 1 : static_cast<int>(rng() % 2);
      c.topField = Real(0, c.height);
      c.drillLabel = Chance(0.05);
      c.drillLabelHeight = Real(0, 0.3);
      c.drillLabelPlace = static_cast<int>(rng() % 3);
    }
  }

  // Grows a random tree: drawn boxes mostly, with assistant groups, shared co-manager groups,
  // demoted groups and free-form boxes unless only plain trees are asked for.
  void Grow(CContourTree& tree, size_t size) {
    Dress(tree.Add(nullptr));
    while (tree.Size() < size) {
      CTestContour& parent = tree.Node(rng() % tree.Size());
      if (parent.group && parent.style != nsLayout::ebsCoManager && !parent.demote &&
          nsLayout::BranchFamily(parent.style) != nsLayout::ebsAssistants && Chance(0.5))
        continue;
      CTestContour& c = tree.Add(&parent);
      Dress(c);
      if (treeOnly)
        continue;
      const double kind = Real(0, 1);
      const bool underAssistants = parent.group && nsLayout::BranchFamily(parent.style) == nsLayout::ebsAssistants;
      if (kind < 0.08 && !underAssistants) {
        c.group = true;
        c.style = Pick(kAssistantStyles);
        Dress(tree.Add(&c));
      } else if (kind < 0.14) {
        c.group = true;
        c.demote = true;
        c.demoteLevelIn = static_cast<long>(rng() % 4);
        c.style = static_cast<int>(rng() % (nsLayout::ebsTreeStaggerLeft + 1));
        if (allShown)
          Dress(tree.Add(&c));  // a group with nothing in it has nothing to show
      } else if (kind < 0.2 && !allShown) {
        c.freeForm = true;
        c.freeFormFlags = Pick(kStyles) << 4;
      } else if (kind < 0.24 && parent.style == nsLayout::ebsCoManager && parent.children.size() == 1) {
        c.group = true;
        if (allShown)
          Dress(tree.Add(&c));
      }
    }
  }
};

// The chart of one seed: a generated tree of 8 to 67 boxes with its orientation, alignment and
// drill size.
inline void GrowChart(uint32_t seed, CContourTree& tree) {
  CGenerator gen{std::mt19937(seed), false};
  gen.Grow(tree, 8 + seed % 60);
  tree.Outline().orientation = static_cast<int>(seed % 4);
  tree.Outline().alignment = static_cast<int>(gen.rng() % 16);
  tree.Outline().drillWidth = gen.Real(0, 0.3);
  tree.Outline().drillHeight = gen.Real(0, 0.3);
}
