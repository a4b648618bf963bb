// Where the parts of a box lie in a chart built from a real project: rectangles, symbols, edges
// and the first points of auxiliary lines.
#include "tests/support/ElementFixture.h"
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

#include "VLZtxx/records/CChartStyle.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"

namespace {

TEST_F(BoxGeometryTest, ADrilledBoxCoversItsDrillMarkOnTheSideTheChartRunsTo) {
  chart->SetMultiSubCharts(true);
  XPtr<XChSubChart> below;
  ASSERT_TRUE(leaf->CreateSubChart(&below, true) && below);
  struct Case {
    int orientation;
    CDRect grown;  // left, top, right, bottom
  };
  // The default drill mark is 0.25 wide and 0.22 high; the drill label is 0.1 high.
  for (const Case& test : {Case{0, {0, 0, 0, 0.22}}, Case{1, {0, 0, 0.25, 0}}, Case{2, {0.25, 0, 0, 0}}, Case{3, {0, 0.22, 0, 0}}}) {
    SetStyle<CChartStyle>(chart.get(), XP_CHART, CChartStyle::M_MAP_ORIENTATION,
                          [&](CChartStyle& style) { style.mapOrientation = test.orientation; });
    CZTChart again(subChart);
    again.Init(nullptr, nullptr);
    CZTBox* plain = BoxOf(again, top);
    CZTBox* drilled = BoxOf(again, leaf);
    for (CZTBox* b : {plain, drilled}) {
      b->Layout(nullptr);
      b->Extents(1, 2, 3, 3);
    }
    ASSERT_TRUE(drilled->IsDownDrill());
    drilled->SetDrillLabelHeight(0.1);
    const CDRect base = plain->GetDrawRect();
    const CDRect rect = drilled->GetDrawRect();
    EXPECT_NEAR(base.left - rect.left, test.grown.left, 1e-12) << test.orientation;
    EXPECT_NEAR(base.top - rect.top, test.grown.top, 1e-12) << test.orientation;
    EXPECT_NEAR(rect.right - base.right, test.grown.right, 1e-12) << test.orientation;
    EXPECT_NEAR(rect.bottom - base.bottom, test.grown.bottom, 1e-12) << test.orientation;
  }
}

TEST_F(BoxGeometryTest, SymbolsShareTheBottomRightCornerAndArrowStyleThreeTakesTheLeft) {
  const double line = CZTBoxStyle(box, false).GetBorderWidth() + built.GetSingleLineWidth();
  const double w0 = CZTBox::GetSymbolRectSize(estExpandCollapse).cx;
  const double w2 = CZTBox::GetSymbolRectSize(estDrillArrow).cx;
  struct Case {
    int arrowStyle;
    SymbolType type;
    double x;
  };
  // The box (1, 2) to (3, 3) has children.
  for (const Case& test : {Case{0, estExpandCollapse, 3 - line}, Case{0, estDotReport, 3 - line - 1.3 * w0},
                           Case{3, estDrillArrow, 1 + line + built.GetSingleLineWidth() + w2},
                           Case{4, estDrillArrow, 3 - line - 1.3 * w2}}) {
    SetStyle<CChartStyle>(chart.get(), XP_CHART, CChartStyle::M_ARROW_STYLE,
                          [&](CChartStyle& style) { style.arrowStyle = test.arrowStyle; });
    const CDPoint point = box->GetSymbolPoint(false, test.type);
    EXPECT_NEAR(point.x, test.x, 1e-12) << test.arrowStyle << " " << test.type;
    EXPECT_NEAR(point.y, 3 - line, 1e-12) << test.arrowStyle << " " << test.type;
  }
}

}  // namespace

#include "VLZtxx/records/CBoxStyle.h"
#include "ZTChart/elements/styles/CZTShape.h"

namespace {

TEST_F(BoxGeometryTest, TheCommentMarkSitsInTheTopRightCornerInsideTheShape) {
  const CDRect mark = box->GetCommentRect(nullptr);
  CBoxStyle look;
  top->GetBoxStyle(look, 1);
  const CDRect inner = CZTShape::GetInnerRect(look, box->GetBorderRect(false));
  EXPECT_DOUBLE_EQ(mark.right, inner.right);
  EXPECT_DOUBLE_EQ(mark.top, inner.top);
  EXPECT_DOUBLE_EQ(mark.Width(), 0.10000000149011612);
  EXPECT_DOUBLE_EQ(mark.Height(), 0.10000000149011612);
}

}  // namespace

#include "ZTChart/view/CZTView.h"
#include "platform/gdi/CDC.h"

namespace {

// Below half size a view still shows the symbols of a box it draws at least 20 pixels each way.
TEST_F(BoxGeometryTest, BelowHalfSizeOnlyALargeBoxKeepsItsSymbols) {
  CZTView view;
  view.SetOwnRenderObjects(false);
  view.AddRenderObject(&built);
  const CSize dpi = CZTChart::GetDCResolution();
  struct Case {
    double zoom, logicalHeight;
    bool visible;
  };
  for (const Case& c : {Case{0.4, 50, true}, Case{0.4, 49, false}, Case{0.25, 80, true}, Case{0.25, 79, false}}) {
    view.SetZoom(c.zoom);
    box->SetAdjustedSize(2.0, c.logicalHeight / dpi.cy);
    CViewInfo info(&view);
    EXPECT_EQ(box->IsSymbolRectVisible(&info, estExpandCollapse), c.visible) << c.zoom << " " << c.logicalHeight;
  }
  CViewInfo withoutView(0.4, nullptr);
  EXPECT_FALSE(box->IsSymbolRectVisible(&withoutView, estExpandCollapse));
}

TEST_F(BoxGeometryTest, ABoxUnderSixPixelsEachWayIsSmallOnScreenOnly) {
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(20, 20));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  dc.SelectObject(&bitmap);
  dc.SetMapMode(MM_ANISOTROPIC);
  const CSize dpi = CZTChart::GetDCResolution();
  struct Case {
    double width, height;  // logical units
    int magnify;
    bool metafile, small;
  };
  for (const Case& c : {Case{5, 5, 1, false, true}, Case{5, 6, 1, false, false}, Case{6, 2, 1, false, false},
                        Case{3, 3, 2, false, false}, Case{5, 5, 1, true, false}}) {
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(c.magnify, c.magnify);
    box->SetAdjustedSize(c.width / dpi.cx, c.height / dpi.cy);
    CViewInfo info;
    info.SetDCMetafile(c.metafile, false);
    EXPECT_EQ(box->IsSmallBox(&dc, &info), c.small) << c.width << " x " << c.height << " at " << c.magnify;
  }
}

}  // namespace
