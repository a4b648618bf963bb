// Where the parts of a box lie in a chart built from a real project: rectangles, symbols, edges
// and the first points of auxiliary lines.
#include "ElementFixture.h"
#include "ZTChart/elements/chart/CViewInfo.h"

using namespace elements;

namespace {

class BoxGeometryTest : public ElementTest {
protected:
  BoxGeometryTest() {
    top = Add(root, "top");
    leaf = Add(top, "leaf");
    built.Init(nullptr, nullptr);
    box = BoxOf(built, top);
    box->SetPosition(1.0, 2.0);
    box->SetAdjustedSize(2.0, 1.0);  // the rectangle (1, 2) to (3, 3)
  }
  XChPosition* top = nullptr;
  XChPosition* leaf = nullptr;
  CZTChart built{subChart};
  CZTBox* box = nullptr;
};

TEST_F(BoxGeometryTest, WithoutFieldsAboveOrBelowTheBorderIsTheBox) {
  for (bool logical : {false, true}) {
    const CDRect rect = box->GetRect(logical);
    const CDRect border = box->GetBorderRect(logical);
    EXPECT_DOUBLE_EQ(border.top, rect.top);
    EXPECT_DOUBLE_EQ(border.bottom, rect.bottom);
  }
  EXPECT_DOUBLE_EQ(box->GetRect(false).right, 3.0);
  EXPECT_DOUBLE_EQ(box->GetRect(false).bottom, 3.0);
}

TEST_F(BoxGeometryTest, SymbolsAreOddSidedAtEveryZoom) {
  struct Case {
    double zoom;
    SymbolType type;
    LONG cx, cy;
  } cases[] = {
      {1.0, estExpandCollapse, 9, 9}, {1.0, estDotReport, 13, 9}, {1.5, estExpandCollapse, 15, 15},
      {0.5, estExpandCollapse, 5, 5}, {2.0, estDrillArrow, 19, 19},
  };
  for (const Case& c : cases) {
    CViewInfo info(c.zoom, nullptr);
    const CSize size = CZTBox::GetSymbolSize(&info, c.type);
    EXPECT_EQ(size.cx, c.cx) << c.zoom << " " << c.type;
    EXPECT_EQ(size.cy, c.cy) << c.zoom << " " << c.type;
  }
  const CSize dpi = CZTChart::GetDCResolution();
  EXPECT_DOUBLE_EQ(CZTBox::GetSymbolRectSize(estDotReport).cx, 13.0 / dpi.cx);
}

TEST_F(BoxGeometryTest, OnlyABoxWithChildrenKeepsRoomForItsExpandMark) {
  CZTBox* below = BoxOf(built, leaf);
  EXPECT_TRUE(box->HasSymbol(estExpandCollapse));
  EXPECT_FALSE(below->HasSymbol(estExpandCollapse));
  EXPECT_TRUE(box->IsControlString(true));
  EXPECT_FALSE(below->IsControlString(true));
  EXPECT_DOUBLE_EQ(box->GetControlStringSize(false), CZTBox::GetSymbolRectSize(estExpandCollapse).cy);
  EXPECT_DOUBLE_EQ(below->GetControlStringSize(false), 0.0);
  EXPECT_DOUBLE_EQ(below->GetControlStringSize(true), box->GetControlStringSize(false));
  CViewInfo small(0.4, nullptr), half(0.5, nullptr);
  EXPECT_TRUE(box->IsSymbolRectVisible(&half, estExpandCollapse));
  EXPECT_FALSE(box->IsSymbolRectVisible(&small, estExpandCollapse));
  EXPECT_FALSE(below->IsSymbolRectVisible(&half, estExpandCollapse));
  EXPECT_FALSE(box->IsSymbolRectVisible(&half, estDrillArrow));
}

TEST_F(BoxGeometryTest, TheNearestEdgeOfAPoint) {
  struct Case {
    CDPoint point;
    EBoxEdge edge;
  } cases[] = {
      {{2.0, 2.5}, ebeCentre}, {{1.25, 2.25}, ebeTop}, {{1.25, 2.75}, ebeBottom},
      {{1.1, 2.5}, ebeLeft},   {{2.9, 2.5}, ebeRight}, {{2.0, 2.05}, ebeTop},
  };
  for (const Case& c : cases) EXPECT_EQ(box->GetEdge(c.point), c.edge) << c.point.x << "," << c.point.y;
  CDPoint point(-7, -7);
  box->GetAuxLinePoint(ebeNone, point);
  EXPECT_DOUBLE_EQ(point.x, -7);
  box->GetAuxLinePoint(ebeBottom, point);
  EXPECT_DOUBLE_EQ(point.x, 2.0);
  EXPECT_DOUBLE_EQ(point.y, 3.0);
  const CDPoint fallback = box->GetAuxPoint(99, false);
  EXPECT_DOUBLE_EQ(fallback.x, 1.0);
  EXPECT_DOUBLE_EQ(fallback.y, 2.5);
}

TEST_F(BoxGeometryTest, AnAuxiliaryLineGoesAroundTheBoxToATargetBehindItsEdge) {
  struct Case {
    EBoxEdge edge;
    CDPoint target;
    int count;
    CDPoint second, third;
  } cases[] = {
      // Behind the right edge, level with the middle: above the box.
      {ebeRight, {0.0, 2.5}, 5, {3.1, 1.9}, {0.0, 1.9}},
      {ebeRight, {0.0, 2.7}, 5, {3.1, 3.1}, {0.0, 3.1}},
      {ebeRight, {5.0, 2.5}, 4, {3.1, 2.5}, {5.0, 2.5}},
      {ebeTop, {2.5, 4.0}, 5, {3.1, 1.9}, {3.1, 4.0}},
      {ebeBottom, {0.0, 5.0}, 4, {0.0, 3.1}, {0.0, 5.0}},
  };
  for (const Case& c : cases) {
    CDPoint points[5];
    ASSERT_EQ(box->GetAuxLinePoints(c.edge, c.target, points), c.count) << c.edge;
    EXPECT_NEAR(points[2].x, c.second.x, 1e-12) << c.edge;
    EXPECT_NEAR(points[2].y, c.second.y, 1e-12) << c.edge;
    EXPECT_NEAR(points[3].x, c.third.x, 1e-12) << c.edge;
    EXPECT_NEAR(points[3].y, c.third.y, 1e-12) << c.edge;
    EXPECT_DOUBLE_EQ(points[c.count - 1].x, c.target.x);
  }
}

TEST_F(BoxGeometryTest, StackingArrangementsOfTheParent) {
  CZTBox* below = BoxOf(built, leaf);
  struct Case {
    int style;
    bool sideBySide;
  } cases[] = {{0, true}, {5, true}, {6, false}, {19, false}, {20, true}, {21, false},
               {22, true}, {53, false}, {245, false}, {54, true}, {277, true}};
  for (const Case& c : cases) {
    box->LayoutStyle(c.style);
    EXPECT_EQ(below->IsHorizontalBeforeAfter(), c.sideBySide) << c.style;
  }
}

TEST_F(BoxGeometryTest, TheMinimumSizeComesFromThePositionLayout) {
  XPtr<XProperty> layout;
  ASSERT_TRUE(XCreateProp(&layout, XP_POS_LAYOUT));
  dynamic_cast<CPosLayout&>(*layout).minSize = {1.5, 0.75};
  layout->SetMembers(CPosLayout::M_MIN_SIZE);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(layout.get()), static_cast<vlx::XObj*>(leaf)));
  CZTChart rebuilt(subChart);
  rebuilt.Init(nullptr, nullptr);
  CZTBox* sized = BoxOf(rebuilt, leaf);
  EXPECT_DOUBLE_EQ(sized->GetMinSize(false).cx, 1.5);
  EXPECT_DOUBLE_EQ(sized->GetMinSize(false).cy, 0.75);
  sized->ClearAutoWidth();
  EXPECT_DOUBLE_EQ(sized->GetMinSize(false).cx, 0.0);
  EXPECT_DOUBLE_EQ(sized->GetMinSize(false).cy, 0.75);
}

}  // namespace
