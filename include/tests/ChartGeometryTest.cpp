#include <gtest/gtest.h>

#include "vlx/ChartGeometry.h"

TEST(ChartGeometry, PointTestIsHalfOpen) {
  const CDRect r(1.0, 2.0, 3.0, 4.0);
  struct Case {
    CDPoint p;
    bool in;
  };
  for (const Case& c : {Case{{1.0, 2.0}, true}, Case{{2.999, 3.999}, true}, Case{{3.0, 3.0}, false},
                        Case{{2.0, 4.0}, false}, Case{{0.999, 3.0}, false}, Case{{2.0, 1.999}, false}}) {
    EXPECT_EQ(r.PtInRect(c.p), c.in) << c.p.x << ", " << c.p.y;
  }
}

TEST(ChartGeometry, RectangleOperations) {
  CDRect r(1.0, 2.0, 4.0, 6.0);
  EXPECT_EQ(r.Size(), CDSize(3.0, 4.0));
  EXPECT_EQ(r.CenterPoint(), CDPoint(2.5, 4.0));
  r.InflateRect(0.5, 1.0);
  EXPECT_EQ(r, CDRect(0.5, 1.0, 4.5, 7.0));
  r.InflateRect(0.5, 1.0, -0.5, -2.0);
  EXPECT_EQ(r, CDRect(0.0, 0.0, 4.0, 5.0));
  r.OffsetRect(CDPoint(1.0, -1.0));
  EXPECT_EQ(r, CDRect(1.0, -1.0, 5.0, 4.0));
  CDRect u;
  u.UnionRect(r, CDRect(-2.0, 0.0, 3.0, 8.0));
  EXPECT_EQ(u, CDRect(-2.0, -1.0, 5.0, 8.0));
  EXPECT_TRUE(CDRect(1.0, 1.0, 1.0, 2.0).IsRectEmpty());
  EXPECT_FALSE(u.IsRectEmpty());
}
