#include <gtest/gtest.h>

#include "ChartFixture.h"
#include "ContextFixture.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "platform/gdi/GraphicsPath.h"

using htmltest::Count;

namespace {

CBoxStyle Look(EBoxShape shape) {
  CBoxStyle look(CBoxStyle::M_SHAPE | CBoxStyle::M_BACKGROUND | CBoxStyle::M_STYLE);
  look.shape = shape;
  look.background.SetStyle(CBackground::STYLE_SIMPLE);
  look.style = BORDER_SINGLE;
  return look;
}

CBoxStyle Side(COLORREF colour) {
  CBoxStyle side(CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE);
  side.style = BORDER_SINGLE;
  side.lineColor = colour;
  return side;
}

CBoxStyle Fill(COLORREF colour) {
  CBoxStyle fill(CBoxStyle::M_BACKGROUND);
  fill.background.SetStyle(CBackground::STYLE_SIMPLE);
  fill.background.color = colour;
  return fill;
}

struct CCellsTest : ::testing::Test {
  htmltest::CChartProject project;
  std::vector<LONGLONG> published;
  CBoxPhotoKeeper keeper;

  CHtmlChartContext Context() {
    return CHtmlChartContext(u"/nowhere/", project.built.get(), keeper, published, -1, false, false, false, 0, 2, false,
                             false);
  }
  XPtr<vlxl6::ILSBoxLayout> layout;
};

}  // namespace

TEST_F(CCellsTest, CellBackgroundsFollowAnOvalOutline) {
  vlxl6::ILSItem* items[2] = {};
  XChPosition* position = project.Add(project.root);
  project.SetBox(position, Look(SHAPE_CIRCLE));
  layout = project.MakeLayout(1, 2);
  items[0] = project.PlaceText(layout.get(), 0, 0);
  items[1] = project.PlaceText(layout.get(), 0, 1);
  ASSERT_TRUE(items[0] && items[1]);
  items[0]->SetBackground(Fill(0x0000FF));
  CZTBox* box = project.LaidOut(position, layout.get(), {2.0, 1.0});
  ASSERT_NE(box, nullptr);
  CHtmlChartContext::PlaceCells(*box);
  auto* label = dynamic_cast<CZTLabel*>(box->GetBoxLayoutInfo()->Find(items[0]));
  ASSERT_NE(label, nullptr);

  CHtmlChartContext context = Context();
  CString out;
  ASSERT_TRUE(context.WriteCellBackground(out, *label));
  EXPECT_EQ(Count(out, u"fill='#ff0000'"), 1) << ToUtf8(out.str());
  bool touches = false;
  label->GetBackgroundRect(touches, true);
  ASSERT_TRUE(touches);
  // A cell on the outline is clipped to the oval: a path of curves.
  EXPECT_EQ(Count(out, u"<clipPath id="), 1) << ToUtf8(out.str());
  EXPECT_EQ(Count(out, u"clip-path='url(#clip"), 1);
  EXPECT_GT(Count(out, u" C "), 0);
}

TEST_F(CCellsTest, EqualSidesMakeOneRectangleAndRunsMakePolylines) {
  vlxl6::ILSItem* items[2] = {};
  XChPosition* position = project.Add(project.root);
  project.SetBox(position, Look(SHAPE_RECTANGLE));
  layout = project.MakeLayout(1, 2);
  items[0] = project.PlaceText(layout.get(), 0, 0);
  items[1] = project.PlaceText(layout.get(), 0, 1);
  ASSERT_TRUE(items[0] && items[1]);
  for (LONG edge = 1; edge <= 4; ++edge) items[0]->SetEdgeStyle(edge, Side(0x00FF00));
  items[1]->SetEdgeStyle(2, Side(0xFF0000));
  items[1]->SetEdgeStyle(3, Side(0xFF0000));
  // Within the box's margins: the borders go round the cells.
  CL6ItemStyle margins(CL6ItemStyle::M_FLAG16);
  margins.itemFlags = CL6ItemStyle::F_FLAG16_CLEAR;
  for (vlxl6::ILSItem* item : items) ASSERT_TRUE(item->SetStyle(&margins));
  CZTBox* box = project.LaidOut(position, layout.get(), {2.0, 1.0});
  ASSERT_NE(box, nullptr);
  CHtmlChartContext::PlaceCells(*box);

  CHtmlChartContext context = Context();
  CString out;
  context.WriteCellBorders(out, *box);
  EXPECT_EQ(Count(out, u"<rect "), 1) << ToUtf8(out.str());
  EXPECT_EQ(Count(out, u"stroke='#00ff00'"), 1);
  EXPECT_EQ(Count(out, u"<polyline "), 1);
  // The top and the right side of the second cell in one run: three corners.
  EXPECT_EQ(Count(out, u"stroke='#0000ff'"), 1);
  const int points = out.Find(u"<polyline points='");
  ASSERT_GE(points, 0);
  const CString list = out.Mid(points + 18, out.Find(u"'", points + 18) - points - 18);
  EXPECT_EQ(Count(list, u","), 2) << ToUtf8(list.str());
}

TEST(ChartPaths, GraphicsPathsBecomePathData) {
  htmltest::CPageContext page;
  Gdiplus::GraphicsPath path;
  path.AddRectangle(Gdiplus::RectF(0, 0, 1, 0.5));
  EXPECT_EQ(page.context.PathData(path), CString(u"M 0 0 L 200 0 L 200 100 L 0 100 Z"));
  Gdiplus::GraphicsPath curve;
  curve.AddEllipse(Gdiplus::RectF(0, 0, 1, 1));
  const CString d = page.context.PathData(curve);
  EXPECT_EQ(Count(d, u"C "), 4) << ToUtf8(d.str());
  EXPECT_EQ(Count(d, u"Z"), 1);
}

TEST_F(CCellsTest, ConnectorSegmentsReachTheirBoxAndCastLineShadows) {
  project.LaidOut(project.Add(project.root), project.MakeLayout(1, 1).get(), {2.0, 1.0});
  CHtmlChartContext context = Context();
  CLineStyle line;
  line.style = LINE_SOLID;
  line.width = 0.02;
  CString out;
  context.WriteConnectorSegment(out, {1, 1}, {3, 1}, &line, nullptr);
  // Without an arrow the line starts half its weight before its end, so that corners close.
  EXPECT_EQ(out, CString(u"<line x1='198' y1='200' x2='600' y2='200' stroke='#000000' stroke-width='4'/>\n"));

  CShadowStyle shadow;
  shadow.style = SHADOW_CONTINUOUS_DROP;
  shadow.offsetHorizontal = shadow.offsetVertical = 0.04;
  context.WriteConnectorSegment(out, {1, 1}, {3, 1}, &line, &shadow);
  EXPECT_EQ(Count(out, u"<line "), 3);  // two copies of the weight along the shadow, then the line
  CHtmlChartContext optimized(u"/nowhere/", project.built.get(), keeper, published, -1, false, false, true, 0, 2, false,
                              false);
  optimized.WriteConnectorSegment(out, {1, 1}, {3, 1}, &line, &shadow);
  EXPECT_EQ(Count(out, u"<line "), 1);
  context.WriteConnectorSegment(out, {1, 1}, {3, 1}, nullptr, nullptr);
  EXPECT_TRUE(out.IsEmpty());
}
