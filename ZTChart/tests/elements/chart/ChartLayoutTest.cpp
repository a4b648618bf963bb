// The layout makers over the boxes of real projects: every branch style, assistants, co-managers,
// collapsed branches, hidden and free-form boxes lay out inside the chart, the same way each
// time, and trees keep their boxes apart and show their lines.
#include <cmath>

#include "tests/support/ChartLayoutFixture.h"

using namespace elements;

namespace {

// The boxes a layout shows: real boxes outside collapsed branches. A co-box is none: it spans the
// co-managers whose shared subordinates it carries.
std::vector<CZTBox*> ShownBoxes(CZTChart& chart) {
  std::vector<CZTBox*> shown;
  for (CZTGroupBox* node : AllNodes(chart, 0)) {
    auto* box = dynamic_cast<CZTBox*>(node);
    if (box && box->IsSelectable()) shown.push_back(box);
  }
  return shown;
}

// Every place, branch rectangle and connector piece of the chart.
std::vector<double> Snapshot(CZTChart& chart) {
  std::vector<double> values;
  for (CZTGroupBox* node : AllNodes(chart)) {
    for (const CDRect& r : {ExtentsOf(*node, false), ExtentsOf(*node, true), node->GetGroupRect()})
      values.insert(values.end(), {r.left, r.top, r.right, r.bottom});
    values.push_back(node->GetLayoutStyle());
    for (int i = 0; i < node->SegmentCount(); ++i) {
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      node->SegmentAt(i)->Start(x1, y1);
      node->SegmentAt(i)->End(x2, y2);
      values.insert(values.end(), {x1, y1, x2, y2, double(node->SegmentAt(i)->AutoHide())});
    }
  }
  return values;
}

// Lays the chart out twice: each box lies inside the chart's extent, and the second layout
// repeats the first.
void ExpectSoundLayout(CZTChart& chart, const std::string& label) {
  LayOutChart(chart);
  const CDRect chartExtent = ExtentsOf(*chart.GetRootGroupBox(), true);
  const double eps = 1e-9;
  const std::vector<CZTBox*> shown = ShownBoxes(chart);
  ASSERT_FALSE(shown.empty()) << label;
  for (CZTBox* box : shown) {
    // Each box was measured from its content.
    ASSERT_TRUE(box->GetBoxLayoutInfo()) << label;
    const CDRect r = ExtentsOf(*box, false);
    EXPECT_GT(r.Width(), 0) << label;
    EXPECT_GT(r.Height(), 0) << label;
    ASSERT_TRUE(std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom)) << label;
    // Free-form boxes keep the places their users gave them.
    if (box->IsFreeFormOrChild()) continue;
    EXPECT_TRUE(r.left >= chartExtent.left - eps && r.right <= chartExtent.right + eps && r.top >= chartExtent.top - eps &&
                r.bottom <= chartExtent.bottom + eps)
        << label << ": box " << box->GetXPosition()->GetId();
  }
  const std::vector<double> first = Snapshot(chart);
  LayOutChart(chart);
  EXPECT_TRUE(Snapshot(chart) == first) << label;
}

// With every box shown, no two boxes overlap and every connector piece is shown.
void ExpectBoxesApart(CZTChart& chart, const std::string& label) {
  LayOutChart(chart);
  for (CZTGroupBox* node : AllNodes(chart, 0)) {
    // The root's own line leads from no box.
    if (node->IsRoot()) continue;
    for (int i = 0; i < node->SegmentCount(); ++i)
      EXPECT_FALSE(node->SegmentAt(i)->AutoHide()) << label << ": a line of " << node->GetXPosition()->GetId();
  }
  const std::vector<CZTBox*> shown = ShownBoxes(chart);
  const double eps = 1e-9;
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const CDRect a = ExtentsOf(*shown[i], false);
      const CDRect b = ExtentsOf(*shown[j], false);
      const bool apart = a.right <= b.left + eps || b.right <= a.left + eps || a.bottom <= b.top + eps || b.bottom <= a.top + eps;
      EXPECT_TRUE(apart) << label << ": boxes " << shown[i]->GetXPosition()->GetId() << " and "
                         << shown[j]->GetXPosition()->GetId();
    }
}

// How many boxes of each kind the chart shows, and how many are collapsed.
struct CKinds {
  int assistants = 0, coManagers = 0, collapsed = 0;
};
CKinds KindsOf(CZTChart& chart) {
  CKinds kinds;
  for (CZTGroupBox* node : AllNodes(chart, kWalkCollapsed)) {
    kinds.assistants += node->GetPositionKind() == CZTGroupBox::kAssistant;
    kinds.coManagers += node->GetPositionKind() == CZTGroupBox::kCoManager;
    kinds.collapsed += node->IsCollapsed();
  }
  return kinds;
}

class ChartLayoutTest : public ChartLayoutFixture {};

TEST_F(ChartLayoutTest, TheMakersLayOutARealProjectOf200Boxes) {
  CProjectGenerator generator(*this, person, 33);
  generator.Grow(200);
  Fill(generator.Boxes());
  {
    CZTChart built(subChart);
    built.Init(nullptr, nullptr);
    const CKinds kinds = KindsOf(built);
    EXPECT_GT(kinds.assistants, 5);
    EXPECT_GT(kinds.coManagers, 5);
    EXPECT_GT(kinds.collapsed, 2);
    ExpectSoundLayout(built, "every style");
  }
  generator.RestyleAsTrees();
  CZTChart trees(subChart);
  trees.Init(nullptr, nullptr);
  ExpectSoundLayout(trees, "trees");
  ExpectBoxesApart(trees, "trees");
}

// The makers' own properties, over the boxes of one generated project per seed.
class ChartLayoutProperty : public ChartLayoutFixture, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(ChartLayoutProperty, GeneratedProjectsLayOutSoundly) {
  const uint32_t seed = GetParam();
  CProjectGenerator generator(*this, person, seed);
  generator.Grow(8 + seed % 40);
  Fill(generator.Boxes());
  {
    CZTChart built(subChart);
    built.Init(nullptr, nullptr);
    ExpectSoundLayout(built, "every style");
  }
  generator.RestyleAsTrees();
  CZTChart trees(subChart);
  trees.Init(nullptr, nullptr);
  ExpectBoxesApart(trees, "trees");
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChartLayoutProperty, ::testing::Range(1u, 25u));

}  // namespace
