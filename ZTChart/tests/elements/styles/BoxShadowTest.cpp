// Box shadows: which kinds draw, where and in which colours.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/FrameDrawingFixture.h"
#include "elements/styles/CZTBoxShadow.h"

namespace {

constexpr COLORREF kRed = 0x0000FF, kBlue = 0xFF0000;
constexpr Gdiplus::ARGB kOpaqueRed = 0xFFFF0000, kOpaqueBlue = 0xFF0000FF;
const CDRect kBox(1, 1, 3, 2);

CShadowStyle Shadow(int kind, double dx = 0.05, double dy = 0.05) {
  CShadowStyle shadow(CShadowStyle::kAllMembers);
  shadow.style = EShadowStyle(kind);
  shadow.SetDisplacement(dx, dy);
  shadow.shadowColor = kRed;
  shadow.hiliteColor = kBlue;
  return shadow;
}

// Draws a rectangle box's shadow and answers what reached the device.
CFrameSpy DrawShadow(CShadowStyle shadow, CViewInfo* vi = nullptr, Gdiplus::Unit unit = Gdiplus::UnitInch,
                     const CDRect& box = kBox) {
  CFrameSpy spy;
  Gdiplus::Graphics g(&spy);
  g.SetPageUnit(unit);
  CBoxStyle style(CBoxStyle::kAllMembers);
  CZTBoxShadow drawing(&g, vi, &style, &shadow, box, false);
  EXPECT_TRUE(drawing.Draw(&g, vi));
  EXPECT_EQ(spy.depth, 0);
  return spy;
}

bool HasPoint(const CSpyDevice::Op& op, float x, float y) {
  for (const auto& p : op.points)
    if (std::abs(p.X - x) < 1e-3f && std::abs(p.Y - y) < 1e-3f) return true;
  return false;
}

}  // namespace

TEST(BoxShadow, KindsWithoutADrawingDrawNothing) {
  for (const int kind : {0, 10, 42}) EXPECT_TRUE(DrawShadow(Shadow(kind)).ops.empty()) << kind;
}

TEST(BoxShadow, OuterShadowsKeepOutOfTheBox) {
  for (const int kind : {1, 2, 3, 4, 7, 8}) {
    const CFrameSpy spy = DrawShadow(Shadow(kind));
    ASSERT_FALSE(spy.ops.empty()) << kind;
    ASSERT_FALSE(spy.clips.empty()) << kind;
    EXPECT_EQ(spy.clips.front(), Gdiplus::CombineModeExclude) << kind;
  }
}

TEST(BoxShadow, DropShadowOffsetBecomesPixelsForDeviceUnits) {
  // 0.05 inch is 4.8 pixels at 96 dots per inch.
  const CFrameSpy spy = DrawShadow(Shadow(1), nullptr, Gdiplus::UnitPixel, CDRect(10, 10, 110, 60));
  ASSERT_EQ(spy.ops.size(), 1u);
  const Gdiplus::RectF r = spy.Bounds(0);
  EXPECT_NEAR(r.X, 14.8, 1e-4);
  EXPECT_NEAR(r.Y, 14.8, 1e-4);
  EXPECT_NEAR(r.Width, 100, 1e-4);
  EXPECT_EQ(spy.ops[0].color, kOpaqueRed);
}

TEST(BoxShadow, FramesGiveColourOneToTheHalfTheOffsetPointsTo) {
  struct Case {
    int kind;
    double dx, dy;
    float cornerX, cornerY;  // device pixels of the outer corner on colour 1's side
  };
  // The frame spans 1 - 0.05 to 3 + 0.05 inches across and 1 - 0.05 to 2 + 0.05 down.
  const float l = 91.2f, t = 91.2f, r = 292.8f, b = 196.8f;
  const Case cases[] = {{7, 0.05, -0.05, r, t}, {7, 0.05, 0.05, r, b}, {7, -0.05, -0.05, l, t}, {7, -0.05, 0.05, l, b},
                        {8, 0.05, -0.05, l, b}};
  for (const Case& c : cases) {
    CViewInfo vi;
    vi.SetDCMetafile(true, false);  // triangles reach the device as they are
    const CFrameSpy spy = DrawShadow(Shadow(c.kind, c.dx, c.dy), &vi);
    ASSERT_EQ(spy.ops.size(), 2u) << c.kind << " " << c.dx << " " << c.dy;
    for (size_t i = 0; i < 2; ++i) {
      const bool first = spy.ops[i].color == kOpaqueRed;
      EXPECT_TRUE(first || spy.ops[i].color == kOpaqueBlue);
      const bool holdsCorner = HasPoint(spy.ops[i], c.cornerX, c.cornerY) &&
                               !HasPoint(spy.ops[i], c.cornerX == l ? r : l, c.cornerY == t ? b : t);
      EXPECT_EQ(holdsCorner, first) << c.kind << " " << c.dx << " " << c.dy << " op " << i;
    }
  }
}

TEST(BoxShadow, DiffuseLightShadowShrinksToNothingNotPastIt) {
  // A sideways offset of 1.5 inches on a 2-inch box: the far edge stops at the box's middle.
  const CFrameSpy spy = DrawShadow(Shadow(3, 1.5, 0.25));
  ASSERT_FALSE(spy.ops.empty());
  for (size_t i = 0; i < spy.ops.size(); ++i) {
    const Gdiplus::RectF r = spy.Bounds(i);
    EXPECT_GE(r.X, 96 - 1e-3) << i;
    EXPECT_LE(r.GetRight(), 288 + 1e-3) << i;
  }
}

TEST(BoxShadow, SunkenKindsExchangeTheColours) {
  for (const auto& [raised, sunken] : {std::pair(5, 6), std::pair(7, 8)}) {
    const CFrameSpy a = DrawShadow(Shadow(raised)), b = DrawShadow(Shadow(sunken));
    ASSERT_EQ(a.ops.size(), b.ops.size());
    for (size_t i = 0; i < a.ops.size(); ++i) {
      EXPECT_EQ(a.ops[i].points, b.ops[i].points) << raised << " op " << i;
      EXPECT_EQ(a.ops[i].color == kOpaqueRed, b.ops[i].color == kOpaqueBlue) << raised << " op " << i;
    }
  }
}

TEST(BoxShadow, DimmedShadowsAreTranslucentOnScreenAndGreyOnPaper) {
  for (const bool paper : {false, true}) {
    CViewInfo vi;
    vi.SetFadedDrawing(true);
    vi.SetPrinting(paper);
    const CFrameSpy spy = DrawShadow(Shadow(1), &vi);
    ASSERT_EQ(spy.ops.size(), 1u);
    EXPECT_EQ(spy.ops[0].color, paper ? 0xFFA0A0A0u : 0x20FF0000u);
  }
}

TEST(BoxShadow, LineShadowStrokesTheOutlineOnePixelWide) {
  const CFrameSpy spy = DrawShadow(Shadow(9));
  ASSERT_EQ(spy.ops.size(), 1u);
  EXPECT_TRUE(spy.ops[0].stroke);
  EXPECT_EQ(spy.ops[0].width, 0.0f);
  EXPECT_TRUE(spy.clips.empty());
}
