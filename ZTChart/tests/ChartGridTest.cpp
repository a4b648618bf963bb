#include <gtest/gtest.h>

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
