#include <gtest/gtest.h>

#include <vector>

#include "HtmlOut/HtmlText.h"
#include "ContextFixture.h"
#include "chart/CHtmlChartContext.h"
#include "photos/CBoxPhotoKeeper.h"

namespace {

struct CContextFixture : ::testing::Test {
  CBoxPhotoKeeper keeper;
  std::vector<LONGLONG> published{5, 9};
  CHtmlChartContext Context(int32_t profileId, bool index) {
    return CHtmlChartContext(u"/site/", nullptr, keeper, published, profileId, index, false, false, 0, 2, false, false);
  }
};

}  // namespace

TEST_F(CContextFixture, EveryBoxShapeIsAPath) {
  CHtmlChartContext context = Context(-1, false);
  const CDRect box(1.0, 1.0, 2.0, 1.5);  // 200..400 by 200..300
  const struct {
    int shape;
    const WCHAR* path;
    DWORD use;
  } cases[] = {
      {0, u"M 200 200 L 400 200 L 400 300 L 200 300 Z", 0},
      {1, u"M 200 200 L 400 200 L 400 300 L 200 300 Z", 0},
      {2, u"M 225 200 L 375 200 A 25 25 0 0 1 400 225 L 400 275 A 25 25 0 0 1 375 300 L 225 300 A 25 25 0 0 1 200 275 "
          u"L 200 225 A 25 25 0 0 1 225 200 Z", 0},
      {3, u"M 200 225 L 225 200 L 375 200 L 400 225 L 400 275 L 375 300 L 225 300 L 200 275 Z",
       CHtmlChartContext::kUsesOctagon},
      {4, u"M 300 200 L 400 300 L 200 300 Z", CHtmlChartContext::kUsesTriangle},
      {5, u"M 200 250 A 100 50 0 0 1 400 250 A 100 50 0 0 1 200 250 Z", 0},
      {6, u"M 200 200 L 400 200 L 400 300 L 200 300 Z", 0},
      {7, u"M 200 200 L 400 200 L 400 300 L 200 300 Z", 0},
      {8, u"M 300 200 L 400 300 L 200 300 Z", CHtmlChartContext::kUsesTriangle},
      {9, u"M 200 200 L 400 200 L 400 300 L 200 300 Z", 0},
      {10, u"M 300 200 L 400 250 L 300 300 L 200 250 Z", 0},
      {100, u"M 200 200 L 400 200 L 400 300 L 200 300 Z", 0},
  };
  for (const auto& c : cases) {
    CHtmlChartContext fresh = Context(-1, false);
    EXPECT_EQ(fresh.ShapePath(EBoxShape(c.shape), box), CString(c.path)) << c.shape;
    fresh.NoteShapeUse(EBoxShape(c.shape));
    EXPECT_EQ(fresh.GetShapeUse(), c.use) << c.shape;
  }
  // A box smaller than two corner radii keeps its corners inside it.
  EXPECT_EQ(context.ShapePath(SHAPE_ROUND_RECTANGLE, CDRect(0, 0, 0.1, 0.1)),
            CString(u"M 10 0 L 10 0 A 10 10 0 0 1 20 10 L 20 10 A 10 10 0 0 1 10 20 L 10 20 A 10 10 0 0 1 0 10 "
                    u"L 0 10 A 10 10 0 0 1 10 0 Z"));
}

TEST_F(CContextFixture, PositionsTakeTheOriginShift) {
  CHtmlChartContext context = Context(-1, false);
  EXPECT_EQ(context.RectAttributes(CDRect(1, 1, 2.5, 1.75)), CString(u"x='200' y='200' width='300' height='150'"));
  context.SetOriginShift(true, {0.5, 0.25});
  EXPECT_EQ(context.RectAttributes(CDRect(1, 1, 2.5, 1.75)), CString(u"x='100' y='150' width='300' height='150'"));
  EXPECT_EQ(context.ToVmlPoint({1.0, 1.0}).x, 100);
  EXPECT_EQ(context.ToVmlPoint({1.0, 1.0}).y, 150);
}

TEST_F(CContextFixture, InteractivePagesMakeBoxesClickable) {
  CString indent, attributes;
  Context(-1, false).GetElementPrefix(indent, attributes, false, false);
  EXPECT_TRUE(attributes.IsEmpty());

  CHtmlChartContext profiled = Context(3, false);
  EXPECT_TRUE(profiled.IsInteractive());
  EXPECT_TRUE(Context(-1, true).IsInteractive());
  profiled.GetElementPrefix(indent, attributes, false, true);
  EXPECT_EQ(attributes, CString(u" onclick='onClickSubBox()' selectable='true' "));
  EXPECT_TRUE(indent.IsEmpty());
  profiled.SetOriginShift(true);
  profiled.ShapeAttributes(indent, attributes, SHAPE_TRIANGLE, CDRect(0, 0, 1, 1), false);
  EXPECT_EQ(indent, CString(u"\t"));
  EXPECT_EQ(attributes, CString(u" onclick='onClickGroup()' selectable='true'  d='M 100 0 L 200 200 L 0 200 Z'"));
}

TEST_F(CContextFixture, KnowsThePublishedSubcharts) {
  CHtmlChartContext context = Context(-1, false);
  EXPECT_TRUE(context.IsPublishedSubchart(9));
  EXPECT_FALSE(context.IsPublishedSubchart(6));
  EXPECT_FALSE(context.SaveChartPicture(u"/nowhere.jpg"));  // no chart
  EXPECT_EQ(CHtmlChartContext::FormatGroupId(nullptr), CString(u"Group0"));
}
