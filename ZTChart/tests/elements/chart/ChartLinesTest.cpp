#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/SpyDevice.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Graphics.h"

namespace {

constexpr COLORREF kLine = RGB(0, 0, 255), kShadow = RGB(100, 100, 100), kHilite = RGB(255, 255, 255);

CLineStyle Line(ELineStyle kind = LINE_SOLID, double width = 0.02) {
  CLineStyle style;
  style.style = kind;
  style.width = width;
  style.color = kLine;
  return style;
}

CShadowStyle Shadow(EShadowStyle kind) {
  CShadowStyle shadow;
  shadow.style = kind;
  shadow.offsetHorizontal = shadow.offsetVertical = 0.05;
  shadow.shadowColor = kShadow;
  shadow.hiliteColor = kHilite;
  return shadow;
}

Gdiplus::ARGB Argb(COLORREF c) { return Gdiplus::Color(GetRValue(c), GetGValue(c), GetBValue(c)).GetValue(); }

struct Drawn {
  CSpyDevice device;
  Gdiplus::Graphics g{&device};
  explicit Drawn(Gdiplus::Unit unit = Gdiplus::UnitInch) { g.SetPageUnit(unit); }
  void Line(CDPoint a, CDPoint b, CLineStyle style, CShadowStyle* shadow = nullptr, ERender render = erLineAndShadow,
            CViewInfo* vi = nullptr, bool extend = false) {
    CZTChart::DrawLine(&g, vi, a, b, style, shadow, render, extend, extend);
  }
  std::vector<Gdiplus::ARGB> Colors() const {
    std::vector<Gdiplus::ARGB> colors;
    for (const CSpyDevice::Op& op : device.ops) colors.push_back(op.color);
    return colors;
  }
};

}  // namespace

TEST(ChartLines, NoLineDrawsOnlyItsShadow) {
  CShadowStyle drop = Shadow(SHADOW_DROP);
  Drawn both;
  both.Line({1, 1}, {2, 1}, Line(LINE_NONE), &drop);
  EXPECT_EQ(both.Colors(), std::vector{Argb(kShadow)});
  Drawn lineOnly;
  lineOnly.Line({1, 1}, {2, 1}, Line(LINE_NONE), &drop, erLineOnly);
  EXPECT_TRUE(lineOnly.device.ops.empty());
  Drawn withoutShadow;
  withoutShadow.Line({1, 1}, {2, 1}, Line(LINE_NONE));
  EXPECT_TRUE(withoutShadow.device.ops.empty());
  Drawn shadowOnly;
  shadowOnly.Line({1, 1}, {2, 1}, Line(), &drop, erShadowOnly);
  EXPECT_EQ(shadowOnly.Colors(), std::vector{Argb(kShadow)});
}

TEST(ChartLines, ShadowKindsChooseColoursAndSides) {
  struct Case {
    EShadowStyle kind;
    std::vector<Gdiplus::ARGB> colors;  // in drawing order, the line last
    bool filled;
  };
  const Case cases[] = {
      {SHADOW_RAISED, {Argb(kShadow), Argb(kHilite), Argb(kLine)}, true},
      {SHADOW_SUNKEN, {Argb(kHilite), Argb(kShadow), Argb(kLine)}, true},
      {SHADOW_CONTINUOUS_DROP, {Argb(kShadow), Argb(kLine)}, true},
      {SHADOW_RAISED_LINE, {Argb(kShadow), Argb(kHilite), Argb(kLine)}, false},
      {SHADOW_LINE, {Argb(kShadow), Argb(kHilite), Argb(kLine)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    CShadowStyle shadow = Shadow(c.kind);
    Drawn d;
    d.Line({1, 1}, {3, 2}, Line(), &shadow);
    EXPECT_EQ(d.Colors(), c.colors);
    ASSERT_GE(d.device.ops.size(), 2u);
    EXPECT_EQ(d.device.ops[0].stroke, !c.filled);
  }
  // A raised shadow extrudes the first colour towards the offset and the second away from it.
  CShadowStyle raised = Shadow(SHADOW_RAISED);
  Drawn d;
  d.Line({1, 1}, {3, 1}, Line(), &raised);
  const auto lowest = [](const CSpyDevice::Op& op) {
    return std::ranges::max(op.points, {}, &Gdiplus::PointF::Y).Y;
  };
  EXPECT_GT(lowest(d.device.ops[0]), 96 + 0.04 * 96);
  EXPECT_LT(lowest(d.device.ops[1]), 96 + 0.011 * 96);
}

TEST(ChartLines, SizesAtTheScreen) {
  CViewInfo vi(1.0, nullptr);
  Drawn tiny;
  tiny.Line({0, 0}, {0.005, 0.009}, Line(), nullptr, erLineAndShadow, &vi);
  EXPECT_TRUE(tiny.device.ops.empty());
  Drawn seen;
  seen.Line({0, 0}, {0.005, 0.01}, Line(), nullptr, erLineAndShadow, &vi);
  EXPECT_EQ(seen.device.ops.size(), 1u);
  // In pixels, a hairline of 0.48 pixels is drawn 1.1 pixels wide.
  Drawn pixels(Gdiplus::UnitPixel);
  pixels.Line({10, 10}, {100, 10}, Line(LINE_SOLID, 0.005));
  ASSERT_EQ(pixels.device.ops.size(), 1u);
  EXPECT_FLOAT_EQ(pixels.device.ops[0].width, 1.1f);
}

TEST(ChartLines, EndsReachOverByHalfTheWidthExceptInGdiMetafiles) {
  const auto rightmost = [](const Drawn& d) { return std::ranges::max(d.device.ops[0].points, {}, &Gdiplus::PointF::X).X; };
  CViewInfo emf(1.0, nullptr), wmf(1.0, nullptr);
  emf.SetDCMetafile(true, false);
  wmf.SetDCMetafile(true, true);
  struct Case {
    ELineStyle kind;
    CViewInfo* vi;
    bool extended;
  };
  for (const Case& c : {Case{LINE_SOLID, nullptr, true}, Case{LINE_SOLID, &emf, true}, Case{LINE_SOLID, &wmf, false},
                        Case{LINE_DASHED, nullptr, true}, Case{LINE_DASHED, &emf, false}}) {
    Drawn d;
    d.Line({1, 1}, {2, 1}, Line(c.kind, 0.1), nullptr, erLineAndShadow, c.vi, true);
    ASSERT_FALSE(d.device.ops.empty());
    EXPECT_NEAR(rightmost(d), c.extended ? 2.05 * 96 : 2 * 96, 0.5) << int(c.kind) << (c.vi == &wmf);
  }
}

TEST(ChartLines, GdiArrowheads) {
  CSpyDevice device;
  CDC dc(&device);
  // A line of 12 units at width 1: fitted, the arrow is 4 long instead of 10.
  CZTChart::DrawArrows(&dc, CPoint(0, 0), CPoint(12, 0), 1, kLine, 2, true);
  ASSERT_EQ(device.ops.size(), 1u);
  const float tail = std::ranges::min(device.ops[0].points, {}, &Gdiplus::PointF::X).X;
  EXPECT_NEAR(tail, 12 - int(std::cos(std::asin(0.5)) * 4), 1e-3);
  device.ops.clear();
  CZTChart::DrawArrows(&dc, CPoint(0, 0), CPoint(12, 0), 1, kLine, 3, false);
  ASSERT_EQ(device.ops.size(), 2u);
  EXPECT_NEAR(std::ranges::max(device.ops[0].points, {}, &Gdiplus::PointF::X).X, 8, 1e-3);  // int(cos 30 * 10)
  EXPECT_EQ(CZTChart::GetDashStyle(LINE_DOTTED), Gdiplus::DashStyleDot);
  EXPECT_EQ(CZTChart::GetDashStyle(ELineStyle(7)), Gdiplus::DashStyleSolid);
}

TEST(ChartLines, PreviewOnADeviceContextInInches) {
  CSpyDevice device;
  CDC dc(&device);
  CDPoint a(96, 96), b(192, 96);
  CLineStyle style = Line();
  CZTChart::DrawLineGdiplus(&dc, nullptr, a, b, style, nullptr, true);
  EXPECT_EQ(a, CDPoint(1, 1));
  EXPECT_EQ(b, CDPoint(2, 1));
  ASSERT_EQ(device.ops.size(), 1u);
}

TEST(ChartLines, GdiPensOfPageLinesStayWithinTheClip) {
  CSpyDevice device;
  Gdiplus::Graphics g(&device);
  CZTChart chart;
  chart.SetPageMargins(CDRect(1, 0.5, 1, 0.5));
  chart.InitGraphics(g, nullptr, nullptr);
  Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0), 0.02f);
  pen.SetDashStyle(Gdiplus::DashStyleDash);
  const CRect clip(0, 0, 500, 500);
  CZTChart::DrawGDILine(&g, pen, CDPoint(0, 0), CDPoint(10, 1), &clip);
  ASSERT_EQ(device.ops.size(), 1u);
  const CSpyDevice::Op& line = device.ops[0];
  EXPECT_TRUE(line.stroke);
  EXPECT_EQ(line.dash, Gdiplus::DashStyleDash);
  ASSERT_EQ(line.points.size(), 2u);
  EXPECT_EQ(line.points[0], Gdiplus::PointF(96, 48));
  EXPECT_EQ(line.points[1], Gdiplus::PointF(500, 144));
  EXPECT_EQ(g.GetPageUnit(), Gdiplus::UnitInch);

  device.ops.clear();
  CZTChart::DrawGDIRectangle(&g, pen, CDRect(0, 0, 10, 1), &clip);
  ASSERT_EQ(device.ops.size(), 1u);
  const auto& pts = device.ops[0].points;
  EXPECT_EQ(std::ranges::max(pts, {}, &Gdiplus::PointF::X).X, 500);
  EXPECT_EQ(std::ranges::min(pts, {}, &Gdiplus::PointF::X).X, 96);
}
