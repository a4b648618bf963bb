#include <gtest/gtest.h>

#include "ContextFixture.h"
#include "HtmlOut/HtmlText.h"
#include "VLZtxx/records/CLineStyle.h"

using htmltest::BoxStyle;
using htmltest::Count;
using htmltest::CPageContext;

namespace {

const CDRect kBox(1.0, 1.0, 2.0, 1.5);

CTextStyle LabelStyle() {
  CTextStyle style(0x1FF);
  SetFixedText(style.font.lfFaceName, u"Arial");
  style.font.lfHeight = -10;
  style.font.lfWeight = 400;
  return style;
}

}  // namespace

TEST(ChartFills, EachFillKindPaintsTheShape) {
  CPageContext page;
  CString out;
  CZTBoxStyle solid = BoxStyle(SHAPE_RECTANGLE, CBackground::STYLE_SIMPLE, 0x0000FF);
  ASSERT_TRUE(page.context.WriteFill(out, &solid, kBox, nullptr));
  EXPECT_EQ(out, CString(u"<path d='M 200 200 L 400 200 L 400 300 L 200 300 Z' fill='#ff0000'/>\n"));

  CZTBoxStyle corner = BoxStyle(SHAPE_OCTAGON, CBackground::STYLE_GRADIENT, 0x0000FF);
  corner.background.gradStyle = 0x400;
  corner.background.gradVar = 3;
  corner.background.gradColor2 = 0xFF0000;
  corner.background.fillFlags = CBackground::kAlignToField;
  ASSERT_TRUE(page.context.WriteFill(out, &corner, kBox, nullptr));
  EXPECT_EQ(Count(out, u"<radialGradient id='fill1' gradientUnits='userSpaceOnUse' cx='400' cy='300' r='224'>"), 1)
      << ToUtf8(out.str());
  EXPECT_EQ(Count(out, u"<stop offset='0' stop-color='#ff0000'/><stop offset='1' stop-color='#0000ff'/>"), 1);
  EXPECT_EQ(Count(out, u"fill='url(#fill1)'"), 1);
  EXPECT_EQ(page.context.GetShapeUse(), DWORD(CHtmlChartContext::kUsesOctagon));

  CZTBoxStyle banded = BoxStyle(SHAPE_RECTANGLE, CBackground::STYLE_GRADIENT, 0x000000);
  banded.background.gradStyle = 0x100;
  banded.background.gradVar = 3;  // reversed and banded
  banded.background.gradColor2 = 0xFFFFFF;
  banded.background.fillFlags = CBackground::kAlignToField;
  page.context.WriteFill(out, &banded, kBox, nullptr);
  EXPECT_EQ(Count(out, u"x1='200' y1='200' x2='400' y2='200'"), 1) << ToUtf8(out.str());
  EXPECT_EQ(Count(out, u"<stop offset='0' stop-color='#ffffff'/><stop offset='0.5' stop-color='#000000'/>"
                       u"<stop offset='1' stop-color='#ffffff'/>"), 1);

  // A picture that cannot be had paints nothing, and the box is still written.
  CZTBoxStyle picture = BoxStyle(SHAPE_RECTANGLE, CBackground::STYLE_PICTURE, 0x00FF00);
  page.context.WriteFill(out, &picture, kBox, nullptr);
  EXPECT_EQ(Count(out, u"fill='none'"), 1);
}

TEST(ChartFills, UnfilledBoxesAreClickTargetsOnlyOnInteractivePages) {
  CZTBoxStyle empty = BoxStyle(SHAPE_CIRCLE, CBackground::STYLE_NONE, CBackground::kNoColor);
  CString out;
  CPageContext plain;
  plain.context.SetOriginShift(true);
  ASSERT_TRUE(plain.context.WriteFill(out, &empty, kBox, nullptr));
  EXPECT_TRUE(out.IsEmpty());
  CPageContext interactive(2);
  interactive.context.SetOriginShift(true);
  interactive.context.WriteFill(out, &empty, kBox, nullptr);
  EXPECT_EQ(Count(out, u"fill-opacity='0' name='SelectTranspRect'"), 1);
  EXPECT_EQ(Count(out, u"onclick='onClickGroup()'"), 1);

  interactive.context.WriteIntermediateMark(out, SHAPE_RECTANGLE, kBox);
  EXPECT_EQ(Count(out, u"fill='#909090' fill-opacity='.7'"), 1);
  EXPECT_FALSE(interactive.context.WriteFill(out, nullptr, kBox, nullptr));
}

TEST(ChartWriters, LinesWithDashesAndArrowHeads) {
  CPageContext page;
  CString out;
  page.context.WriteLine(out, {1, 1}, {2, 1}, LINE_SOLID, 0.01, 0, false, false);
  EXPECT_EQ(out, CString(u"<line x1='200' y1='200' x2='400' y2='200' stroke='#000000' stroke-width='2'/>\n"));
  page.context.WriteLine(out, {1, 1}, {2, 1}, LINE_NONE, 0.01, 0, false, false);
  EXPECT_TRUE(out.IsEmpty());
  page.context.WriteLine(out, {1, 1}, {1, 2}, LINE_DOTTED, 0.01, 0xFF, false, true);
  EXPECT_EQ(out, CString(u"<line x1='200' y1='200' x2='200' y2='400' stroke='#ff0000' stroke-width='2' "
                         u"stroke-dasharray='2 2' marker-end='url(#arrow1)'/>\n"));
  page.context.WriteLine(out, {1, 1}, {1, 2}, LINE_DASHED, 0.01, 0xFF, true, true);
  EXPECT_EQ(Count(out, u"marker-start='url(#arrow1)' marker-end='url(#arrow1)'"), 1);
  // One arrow head per colour.
  EXPECT_EQ(Count(page.context.GetMarkerDefinitions(), u"<marker "), 1);
  EXPECT_EQ(Count(page.context.GetMarkerDefinitions(), u"fill='#ff0000'"), 1);

  const CDPoint points[] = {{0, 0}, {1, 0.5}};
  page.context.WritePolyline(out, points, 2, LINE_SOLID, 0.005, 0, 0xFFFFFF);
  EXPECT_EQ(out, CString(u"<polyline stroke='#000000' stroke-width='1' fill='#ffffff' points='0 0 200 100'/>\n"));
  page.context.WriteDirectionTriangle(out, CDRect(0, 0, 1, 1), 0, 0);
  EXPECT_EQ(out, CString(u"<path d='M 0 0 L 200 0 L 100 200 Z' fill='#000000'/>\n"));
}

TEST(ChartWriters, FramedShapesDrawTheirInnerFigure) {
  CPageContext page;
  CString out;
  page.context.WriteInnerFigure(out, SHAPE_TRIANGLE_IN_RECTANGLE, CDRect(0, 0, 1, 1), CString(), 0, 0.01, CString(), 0, 0);
  EXPECT_EQ(out, CString(u"<polyline points='1 199 100 2 199 199' fill='none' stroke='#000000' stroke-width='2'/>\n"));
  page.context.WriteInnerFigure(out, SHAPE_CIRCLE_IN_RECTANGLE, CDRect(0, 0, 1, 1), CString(), 0, 0.01, CString(), 0, 0);
  EXPECT_EQ(out, CString(u"<ellipse cx='100' cy='100' rx='98' ry='98' fill='none' stroke='#000000' stroke-width='2'/>\n"));
  page.context.WriteInnerFigure(out, SHAPE_CIRCLE, CDRect(0, 0, 1, 1), CString(), 0, 0.01, CString(), 0, 0);
  EXPECT_TRUE(out.IsEmpty());
}

TEST(ChartWriters, LabelsHaveOneLinePerLineAndTheirShadows) {
  const CTextStyle style = LabelStyle();
  CString out;
  CPageContext page;
  page.context.WriteLabel(out, u"First line\r\nSecond <line>", CDRect(0, 0, 3, 1), &style, nullptr, false, 4, u"L1");
  EXPECT_EQ(Count(out, u"<tspan "), 2) << ToUtf8(out.str());
  EXPECT_EQ(Count(out, u">Second &lt;line&gt;</tspan>"), 1);
  EXPECT_EQ(Count(out, u"onmouseenter='ShowHSProfile(4, true);'"), 1);
  EXPECT_EQ(Count(out, u"id='L1'"), 1);
  EXPECT_EQ(Count(out, u"font-size:27.78px"), 1);  // 10 points in drawing units

  // Lines start where the chart puts them: at the rectangle's left, one baseline below its top.
  page.context.WriteLabel(out, u"A\nB", CDRect(1, 1, 3, 2), &style, nullptr, true, -1, CString());
  const int first = out.Find(u"<tspan x='"), second = out.Find(u"<tspan x='", first + 1);
  ASSERT_GE(second, 0);
  const int x = std::stoi(ToUtf8(out.Mid(first + 10).str()));
  const int y1 = std::stoi(ToUtf8(out.Mid(out.Find(u"y='", first) + 3).str()));
  const int y2 = std::stoi(ToUtf8(out.Mid(out.Find(u"y='", second) + 3).str()));
  EXPECT_NEAR(x, 200, 2);
  EXPECT_GT(y1, 210);
  EXPECT_LT(y1, 240);
  EXPECT_NEAR(y2 - y1, 32, 4);  // one line of a 10-point font

  // An address is a link and carries no handlers.
  page.context.WriteLabel(out, u"http://host/it's", CDRect(0, 0, 3, 1), &style, nullptr, false, 4, u"L2");
  EXPECT_EQ(Count(out, u"<a href='http://host/it&#39;s' target='_blank'>"), 1) << ToUtf8(out.str());
  EXPECT_EQ(Count(out, u"ShowHSProfile"), 0);

  CShadowStyle shadow;
  shadow.style = SHADOW_CONTINUOUS_DROP;
  const struct {
    double distance;
    int texts;
  } cases[] = {{0.02, 4}, {0.021, 5}};
  for (const auto& c : cases) {
    shadow.offsetHorizontal = shadow.offsetVertical = c.distance;
    page.context.WriteLabel(out, u"Text", CDRect(0, 0, 3, 1), &style, &shadow, false, -1, CString());
    EXPECT_EQ(Count(out, u"<text "), c.texts) << c.distance;
  }
  CPageContext optimized(-1, true);
  optimized.context.WriteLabel(out, u"Text", CDRect(0, 0, 3, 1), &style, &shadow, false, -1, CString());
  EXPECT_EQ(Count(out, u"<text "), 1);
}

TEST(ChartWriters, PicturesAreCutToWhatIsVisible) {
  CPageContext page;
  CString out;
  page.context.WriteImage(out, u"Img1_a.png", CDRect(0, 0, 1, 1), CDRect(-1, -1, 2, 2), -1, CString());
  EXPECT_EQ(out, CString(u"<image href='Img1_a.png' x='0' y='0' width='200' height='200' preserveAspectRatio='none'/>\n"));
  page.context.WriteImage(out, u"Img1_a.png", CDRect(0, 0, 1, 1), CDRect(0.5, 0, 2, 2), 3, u"P");
  EXPECT_EQ(Count(out, u"<svg x='100' y='0' width='100' height='200' viewBox='100 0 100 200'"), 1) << ToUtf8(out.str());
  EXPECT_EQ(Count(out, u"id='P'"), 1);
}

TEST(ChartWriters, PageBackgrounds) {
  CPageContext page;
  CBackground fill;
  CString css;
  fill.SetStyle(CBackground::STYLE_SIMPLE);
  fill.color = 0x00FF00;
  EXPECT_TRUE(page.context.PageBackgroundCss(fill, css));
  EXPECT_EQ(css, CString(u"background: #00ff00;"));
  fill.SetStyle(CBackground::STYLE_GRADIENT);
  fill.color = 0;
  fill.gradColor2 = 0xFFFFFF;
  fill.gradStyle = 0x100;
  EXPECT_TRUE(page.context.PageBackgroundCss(fill, css));
  EXPECT_EQ(css, CString(u"background: linear-gradient(to right, #000000, #ffffff);"));
  fill.SetStyle(CBackground::STYLE_PICTURE);
  EXPECT_FALSE(page.context.PageBackgroundCss(fill, css));
}
