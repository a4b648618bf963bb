#include <gtest/gtest.h>

#include "tests/support/ElementFixture.h"
#include "ModelFakes.h"
#include "layout/ChartGrid.h"

using P = CChartGrid::CDPoint;

TEST(ChartGrid, EmptyGridPricesNothing) {
  CChartGrid grid;
  EXPECT_FALSE(grid.WasInit());
  EXPECT_EQ(grid.GetLinePrice({0, 0}, {10, 0}), 0);
  P out;
  EXPECT_FALSE(grid.GetNextPointData({0, 0}, 0, &out, nullptr));
}

TEST(ChartGrid, CrossingAtTheEndOfAnEdgeCountsAtItsStartNot) {
  CChartGrid grid;
  grid.AddVergeData({5, 0}, {5, 10}, 200);  // a vertical box edge from y 0 to 10
  EXPECT_EQ(grid.GetLinePrice({0, 10}, {10, 10}), 200);
  EXPECT_EQ(grid.GetLinePrice({0, 0}, {10, 0}), 0);
  EXPECT_EQ(grid.GetLinePrice({0, 5}, {4, 5}), 0);
  grid.AddVergeData({6, 2}, {6, 8}, 100);
  EXPECT_EQ(grid.GetLinePrice({10, 5}, {0, 5}), 300);
  grid.ClearGrid();
  EXPECT_FALSE(grid.WasInit());
  EXPECT_EQ(grid.GetCountLines(true), 0);
}

TEST(ChartGrid, ReversedEndsAreStoredNormalised) {
  CChartGrid grid;
  grid.AddVergeData({10, 3}, {2, 3}, 100);
  EXPECT_EQ(grid.GetCountLines(false), 1);
  EXPECT_EQ(grid.GetLinePrice({5, 0}, {5, 6}), 100);  // from 2 to 10 covers x = 5
}

TEST(ChartGrid, NextPointGoesJustPastTheNextLine) {
  CChartGrid grid;
  grid.AddVergeData({5, 0}, {5, 10}, 200);
  grid.AddVergeData({8, 0}, {8, 4}, 100);
  P out;
  int price = -1;
  ASSERT_TRUE(grid.GetNextPointData({0, 6}, 0, &out, &price));
  EXPECT_DOUBLE_EQ(out.x, 5 + 1e-6);
  EXPECT_EQ(price, 200);
  ASSERT_TRUE(grid.GetNextPointData({5.5, 6}, 0, &out, &price));
  EXPECT_EQ(price, 0);  // the line at 8 ends above y 6
  ASSERT_TRUE(grid.GetNextPointData({6, 6}, CChartGrid::kBackwards, &out, &price));
  EXPECT_DOUBLE_EQ(out.x, 5 - 1e-6);
  EXPECT_FALSE(grid.GetNextPointData({4, 6}, CChartGrid::kBackwards, &out, &price));
  EXPECT_FALSE(grid.GetNextPointData({0, 6}, CChartGrid::kAlongY, &out, &price));
}

TEST(ChartGrid, MiddlePoint) {
  CChartGrid grid;
  for (double x : {1.0, 3.0, 7.0})
    grid.AddVergeData({x, 0}, {x, 10}, 200);
  struct Case {
    double x, expected;
  } cases[] = {{9, 9.1}, {0.5, 0.4}, {5, 5.0}, {2, 2.0}, {6, 5.0}};
  for (const Case& c : cases) {
    P p{c.x, 0};
    grid.SetMidlePoint(&p, 0);
    EXPECT_DOUBLE_EQ(p.x, c.expected) << c.x;
  }
  grid.SetMidlePoint(nullptr, 0);
  CChartGrid empty;
  P p{4, 4};
  empty.SetMidlePoint(&p, 0);
  EXPECT_DOUBLE_EQ(p.x, 4);
}

namespace {

// The chart fills its grid with the sides of its visible boxes and their connector pieces.
class ChartGridFillTest : public elements::ElementTest {
protected:
  // A boss over subordinates, every box 1 x 0.5 where the layout put it.
  CZTChart& Built(int subordinates) {
    XChPosition* boss = Add(root, "Boss");
    for (int i = 0; i < subordinates; ++i) Add(boss, "S");
    chart_ = std::make_unique<CZTChart>(subChart.get());
    chart_->Init(nullptr, nullptr);
    chart_->ForEachBox(
        [](CZTGroupBox* node, void*) {
          if (auto* box = dynamic_cast<CZTBox*>(node)) box->SetAdjustedSize(1.0, 0.5);
        },
        0, nullptr);
    return *chart_;
  }
  std::unique_ptr<CZTChart> chart_;
};

TEST_F(ChartGridFillTest, BoxesGiveTheirSidesAndConnectorPieces) {
  CZTChart& built = Built(2);
  CZTBox* boss = dynamic_cast<CZTBox*>(built.GetRootGroupBox()->GetChildList().GetHead());
  ASSERT_NE(boss, nullptr);
  boss->SetAdjustedSize(0.0, 0.5);  // no sides, but its connector pieces still count
  int pieces = 0;
  built.ForEachBox(
      [](CZTGroupBox* node, void* count) {
        if (!dynamic_cast<CZTBox*>(node)) return;  // group boxes add nothing
        for (int i = 0; i < node->GetConnector().SegmentCount(); ++i)
          if (node->GetConnector().GetAt(i)) ++*static_cast<int*>(count);
      },
      0, &pieces);
  ASSERT_GT(pieces, 0);
  built.DoBuildChartGrid(false);
  CChartGrid* grid = built.GetChartGrid();
  EXPECT_TRUE(grid->WasInit());
  EXPECT_EQ(grid->GetCountLines(true) + grid->GetCountLines(false), 2 * 4 + pieces);
  // A built grid is kept unless forced.
  boss->SetAdjustedSize(1.0, 0.5);
  built.DoBuildChartGrid(false);
  EXPECT_EQ(grid->GetCountLines(true) + grid->GetCountLines(false), 2 * 4 + pieces);
  built.DoBuildChartGrid(true);
  EXPECT_EQ(grid->GetCountLines(true) + grid->GetCountLines(false), 3 * 4 + pieces);
  EXPECT_FALSE(built.RecordBoxVerges(boss, nullptr));
  EXPECT_TRUE(built.RecordBoxVerges(built.GetRootGroupBox(), grid));  // no box: nothing to add
}

// A box with leaf subordinates, of stand-in positions: the engine makes thousands of boxes
// too slowly for a test.
class CFlatPosition : public NullPosition {
public:
  LONG GetKind() override { return CZTGroupBox::kOrdinary; }
  void EnumLayoutChildren(XIterator** children) override { EnumChildren(children); }
  void EnumChildren(XIterator** children) override {
    XPtr<CStdListIterator> list(new CStdListIterator);
    for (const XPtr<CFlatPosition>& child : m_children) list->emplace_back(static_cast<XChPosition*>(child.get()));
    *children = list.get();
    list->AddRef();
  }
  std::vector<XPtr<CFlatPosition>> m_children;
};

TEST(ChartGridFill, FromFiveThousandBoxesTheGridStaysEmpty) {
  for (const int boxes : {4999, 5000}) {
    XPtr<CFlatPosition> boss(new CFlatPosition);
    for (int i = 1; i < boxes; ++i) boss->m_children.emplace_back(new CFlatPosition);
    XPtr<NullSubChart> subChart(new NullSubChart);
    CZTChart built(subChart.get());
    built.Init(boss.get(), nullptr);
    CZTBoxList visible(false);
    built.GetBoxList(&visible, 0);
    ASSERT_EQ(visible.GetCount(), boxes);
    for (CZTBox* box : visible) box->SetAdjustedSize(1.0, 0.5);
    built.DoBuildChartGrid(true);
    EXPECT_EQ(built.GetChartGrid()->WasInit(), boxes < 5000) << boxes;
    EXPECT_EQ(built.GetChartGrid()->GetCountLines(true) >= 2 * boxes, boxes < 5000) << boxes;
  }
}

}  // namespace
