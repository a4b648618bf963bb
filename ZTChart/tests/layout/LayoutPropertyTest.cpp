#include <gtest/gtest.h>

#include <cmath>

#include "ZTChart/layout/BranchStyle.h"
#include "tests/support/LayoutFixture.h"
#include "tests/support/LayoutTreeGenerator.h"

using namespace nsLayout;

namespace {

bool Finite(const CTestContour::Rect& r) {
  return std::isfinite(r.l) && std::isfinite(r.t) && std::isfinite(r.r) && std::isfinite(r.b);
}

bool BelowFreeForm(const CTestContour* c) {
  for (; c; c = c->parent)
    if (c->freeForm)
      return true;
  return false;
}

// A box list draws no line to its entries, so grouping nodes in a list pass no chain on.
bool GroupInList(const CTestContour* c) {
  for (; c && c->group && c->parent; c = c->parent) {
    const int listed = c->parent->layoutStyle;
    if ((listed >= 16 && listed <= 19) || listed == 117 || listed == 245)
      return true;
  }
  return false;
}

struct CSnapshot {
  std::vector<double> values;
  bool operator==(const CSnapshot&) const = default;
};

CSnapshot Snapshot(const CContourTree& tree) {
  CSnapshot s;
  for (size_t i = 0; i < tree.Size(); ++i) {
    const CTestContour& c = tree.Node(i);
    for (double v : {c.extents.l, c.extents.t, c.extents.r, c.extents.b, c.childExtents.l, c.childExtents.b})
      s.values.push_back(v);
    s.values.push_back(c.layoutStyle);
    s.values.push_back(static_cast<double>(c.segments.size()));
    for (const auto& seg : c.segments)
      for (double v : {seg->x1, seg->y1, seg->x2, seg->y2, double(seg->kind), double(seg->autoHide)})
        s.values.push_back(v);
  }
  return s;
}

}  // namespace

TEST(LayoutProperty, GeneratedTreesLayOutSoundly) {
  auto make = [](uint32_t seed, CContourTree& tree) {
    GrowChart(seed, tree);
    LayOut(tree);
  };
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    CContourTree tree, again;
    make(seed, tree);
    make(seed, again);
    const CTestContour& root = tree.Root();
    for (size_t i = 0; i < tree.Size(); ++i) {
      const CTestContour& c = tree.Node(i);
      ASSERT_TRUE(Finite(c.extents) && Finite(c.childExtents)) << "seed " << seed << " node " << i;
      if (!c.placed || BelowFreeForm(&c))
        continue;
      EXPECT_GE(c.extents.l, root.childExtents.l - 1e-9) << "seed " << seed << " node " << i;
      EXPECT_LE(c.extents.r, root.childExtents.r + 1e-9) << "seed " << seed << " node " << i;
      EXPECT_GE(c.extents.t, root.childExtents.t - 1e-9) << "seed " << seed << " node " << i;
      EXPECT_LE(c.extents.b, root.childExtents.b + 1e-9) << "seed " << seed << " node " << i;
    }
    EXPECT_TRUE(Snapshot(tree) == Snapshot(again)) << "seed " << seed;
  }
}

TEST(LayoutProperty, PlainTreesHaveNoOverlappingBoxes) {
  for (uint32_t seed = 1; seed <= 120; ++seed) {
    CGenerator gen{std::mt19937(seed), true};
    CContourTree tree;
    gen.Grow(tree, 5 + seed % 50);
    tree.Outline().orientation = static_cast<int>(seed % 4);
    tree.Outline().alignment = static_cast<int>(gen.rng() % 16);
    LayOut(tree);
    for (size_t i = 0; i < tree.Size(); ++i)
      for (size_t j = i + 1; j < tree.Size(); ++j) {
        const auto& a = tree.Node(i).extents;
        const auto& b = tree.Node(j).extents;
        const double eps = 1e-9;
        const bool apart = a.r <= b.l + eps || b.r <= a.l + eps || a.b <= b.t + eps || b.b <= a.t + eps;
        EXPECT_TRUE(apart) << "seed " << seed << ": nodes " << i << " and " << j;
      }
  }
}

TEST(LayoutProperty, LinesToShownBoxesAreShown) {
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    CGenerator gen{std::mt19937(seed), false, true};
    CContourTree tree;
    gen.Grow(tree, 8 + seed % 40);
    tree.Outline().orientation = static_cast<int>(seed % 4);
    LayOut(tree);
    for (size_t i = 0; i < tree.Size(); ++i) {
      const CTestContour& c = tree.Node(i);
      if (GroupInList(&c))
        continue;
      for (const auto& s : c.segments)
        EXPECT_FALSE(s->autoHide) << "seed " << seed << " node " << i << " kind " << s->kind;
    }
  }
}

TEST(LayoutProperty, DeepChainAndWideFanLayOut) {
  CContourTree chain;
  CTestContour* last = &chain.Add(nullptr);
  for (int i = 1; i < 100000; ++i)
    last = &chain.Add(last);
  LayOut(chain);
  EXPECT_NEAR(last->extents.t, 99999 * 0.5, 1e-6);
  EXPECT_NEAR(chain.Root().childExtents.b, 100000 * 0.5, 1e-6);

  CContourTree fan;
  CTestContour& boss = fan.Add(nullptr);
  boss.space[2] = 0.125;
  for (int i = 0; i < 100000; ++i)
    fan.Add(&boss, 0.5, 0.25);
  LayOut(fan);
  EXPECT_NEAR(fan.Node(100000).extents.l - fan.Node(1).extents.l, 99999 * 0.625, 1e-6);
  EXPECT_EQ(boss.segments.size(), 2u * 100000 + 1);
}

TEST(LayoutProperty, DeepChainsOfNestingMakersLayOut) {
  // Free-form boxes, co-manager groups and line assistants nest makers inside makers.
  for (int kind = 0; kind < 3; ++kind) {
    CContourTree chain;
    CTestContour* last = &chain.Add(nullptr);
    for (int i = 1; i < 30000; ++i) {
      CTestContour& next = chain.Add(last);
      if (kind == 0) {
        next.freeForm = true;
      } else if (kind == 1) {
        last->style = ebsCoManager;
        next.group = true;
        chain.Add(last);
        chain.Add(last);
      } else {
        CTestContour& group = chain.Add(last);
        group.group = true;
        group.style = ebsAssistantLineRight;
        chain.Add(&group);
      }
      last = &next;
    }
    LayOut(chain);
    EXPECT_TRUE(last->placed) << kind;
  }
}
