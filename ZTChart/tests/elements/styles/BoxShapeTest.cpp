#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/support/SpyDevice.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTChart/elements/styles/CZTShape.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GraphicsPath.h"
#include "platform/gdi/ResourceImages.h"

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

void ExpectRect(const CDRect& got, const CDRect& want) {
  EXPECT_NEAR(got.left, want.left, 1e-9);
  EXPECT_NEAR(got.top, want.top, 1e-9);
  EXPECT_NEAR(got.right, want.right, 1e-9);
  EXPECT_NEAR(got.bottom, want.bottom, 1e-9);
}

std::vector<PointF> Points(const GraphicsPath& path) { return path.Points(); }

void ExpectPoints(const GraphicsPath& path, std::vector<PointF> want) {
  const std::vector<PointF> got = Points(path);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].X, want[i].X, 1e-4) << i;
    EXPECT_NEAR(got[i].Y, want[i].Y, 1e-4) << i;
  }
}

}  // namespace

TEST(BoxShape, UnknownValuesAreRectanglesAndPickersOfferNine) {
  const CZTShape* rect = CZTShape::GetShape(SHAPE_RECTANGLE);
  EXPECT_EQ(CZTShape::GetShape(EBoxShape(0)), rect);
  for (int v : {10, 99, 101, -1}) EXPECT_EQ(CZTShape::GetShape(EBoxShape(v)), rect) << v;
  const CZTShape* comment = CZTShape::GetShape(CZTShape::kCommentShape);
  EXPECT_NE(comment, rect);
  EXPECT_EQ(comment->GetNameID(), -1);
  EXPECT_EQ(CZTShape::GetShape(SHAPE_INV_TRIANGLE_IN_RECTANGLE)->GetNameID(), 3034);

  std::vector<EBoxShape> offered;
  CZTShape::GetShapesArray(offered);
  EXPECT_EQ(offered, (std::vector<EBoxShape>{EBoxShape(1), EBoxShape(2), EBoxShape(3), EBoxShape(4), EBoxShape(5),
                                             EBoxShape(6), EBoxShape(7), EBoxShape(8), EBoxShape(9)}));
  EXPECT_EQ(CZTShape::GetShapesNumber(), 9);
}

TEST(BoxShape, OuterAndInnerRectangles) {
  struct Case {
    EBoxShape shape;
    CDRect outer;  // of the content (0, 0, 2, 1)
  };
  const double k = 0.41421356237309515;
  const Case cases[] = {
      {SHAPE_RECTANGLE, {0, 0, 2, 1}},
      {SHAPE_ROUND_RECTANGLE, {-0.042893218813452476, -0.042893218813452476, 2.042893218813452476, 1.042893218813452476}},
      {SHAPE_OCTAGON, {-1.0 / 6, -1.0 / 6, 2 + 1.0 / 6, 1 + 1.0 / 6}},
      {SHAPE_TRIANGLE, {-1, -1, 3, 1}},
      {SHAPE_CIRCLE, {-k, -k / 2, 2 + k, 1 + k / 2}},
      {SHAPE_INV_TRIANGLE_IN_RECTANGLE, {-1, 0, 3, 2}},
      {CZTShape::kCommentShape, {-0.125, 0, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.shape));
    CDRect r(0, 0, 2, 1);
    CZTShape::MakeOuter(c.shape, r);
    ExpectRect(r, c.outer);
  }
  // These shapes go back exactly; the rounded rectangle grows by more than it shrinks.
  for (EBoxShape s : {SHAPE_OCTAGON, SHAPE_TRIANGLE, SHAPE_CIRCLE, SHAPE_CIRCLE_IN_TRIANGLE,
                      SHAPE_INV_TRIANGLE_IN_RECTANGLE, CZTShape::kCommentShape}) {
    SCOPED_TRACE(int(s));
    CDRect r(0.5, 0.25, 2.5, 1.25);
    CZTShape::MakeOuter(s, r);
    CZTShape::MakeInner(s, r);
    ExpectRect(r, CDRect(0.5, 0.25, 2.5, 1.25));
  }
  CDRect round(0, 0, 2, 1);
  CZTShape::MakeOuter(SHAPE_ROUND_RECTANGLE, round);
  CZTShape::MakeInner(SHAPE_ROUND_RECTANGLE, round);
  EXPECT_NEAR(round.left, 0.03661165235168156 - 0.042893218813452476, 1e-12);
}

TEST(BoxShape, BorderWidthEntersInnerAndOuterRectangles) {
  CBoxStyle style;
  style.shape = SHAPE_CIRCLE_IN_RECTANGLE;
  style.style = BORDER_SINGLE_SINGLE;  // 4 points, doubled for a shape with an inner outline
  const CDRect inner(0, 0, 2, 1);
  CDRect expected = inner;
  CZTShape::MakeOuter(SHAPE_CIRCLE_IN_RECTANGLE, expected);
  expected.InflateRect(8.0 / 72, 8.0 / 72);
  const CDRect outer = CZTShape::GetOuterRect(style, inner);
  ExpectRect(outer, expected);
  ExpectRect(CZTShape::GetInnerRect(style, outer), inner);
  style.shape = SHAPE_RECTANGLE;
  style.style = BORDER_HAIR;  // no width
  ExpectRect(CZTShape::GetOuterRect(style, inner), inner);
}

TEST(BoxShape, NamesComeFromTheStringTable) {
  struct Case {
    EBoxShape shape;
    const char16_t* name;  // null: the shape has none
  };
  for (const Case& c : {Case{EBoxShape(0), u"Rectangle"}, Case{SHAPE_RECTANGLE, u"Rectangle"},
                        Case{SHAPE_ROUND_RECTANGLE, u"Round Rectangle"}, Case{SHAPE_CIRCLE_IN_RECTANGLE, u"Circle in Rectangle"},
                        Case{CZTShape::kCommentShape, nullptr}}) {
    CString name;
    EXPECT_EQ(CZTShape::GetShapeName(c.shape, name), c.name != nullptr) << int(c.shape);
    if (c.name) EXPECT_EQ(name, CString(c.name)) << int(c.shape);
  }
}

// Each shape offered, and value 0, has an icon of its own from the library's resources at the
// asked size: the shape is drawn at its centre, the corners stay clear. The comment shape has none.
TEST(BoxShape, IconsComeFromTheLibrarysResources) {
  std::vector<QImage> drawn;
  for (int value = 0; value <= 9; ++value) {
    HICON icon = CZTShape::GetIcon(EBoxShape(value), 20, 16, LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr) << value;
    const QImage shown = icon->Picture();
    DestroyIcon(icon);
    EXPECT_EQ(shown.size(), QSize(20, 16)) << value;
    EXPECT_EQ(qAlpha(shown.pixel(10, 8)), 255) << value;
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0) << value;
    for (size_t other = 0; other < drawn.size(); ++other)
      EXPECT_EQ(drawn[other] == shown, value == 1 && other == 0) << value << " " << other;
    drawn.push_back(shown);
  }
  HICON own = CZTShape::GetIcon(SHAPE_CIRCLE, 0, 0, LR_DEFAULTCOLOR);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->Picture().size(), QSize(32, 32));
  DestroyIcon(own);
  EXPECT_EQ(CZTShape::GetIcon(CZTShape::kCommentShape, 16, 16, LR_DEFAULTCOLOR), nullptr);
}

// The shape leaves room for the border exactly as wide as the box style draws it, for every
// border style, the values no style names included.
TEST(BoxShape, TheInnerRectangleLeavesTheDrawnBorderWidth) {
  CBoxStyle style;
  style.shape = SHAPE_RECTANGLE;
  const CDRect outer(0, 0, 2, 1);
  for (int border = -1; border <= 14; ++border) {
    style.style = EBorderStyle(border);
    const double width = CZTBoxStyle::GetBorderWidth(style.style);
    EXPECT_NEAR(CZTShape::GetInnerRect(style, outer).left, width, 1e-12) << border;
    EXPECT_NEAR(CZTShape::GetBorderWidth(style), width, 1e-12) << border;
  }
}

TEST(BoxShape, OutlinePaths) {
  // A rounded rectangle 0.2 inch high has corners of 0.1 inch.
  GraphicsPath round;
  CZTShape::GetGraphicPath(SHAPE_ROUND_RECTANGLE, RectF(1, 1, 2, 0.2f), round, Gdiplus::UnitInch);
  ASSERT_GT(Points(round).size(), 4u);
  EXPECT_NEAR(Points(round)[3].X, 1.1f, 1e-6);  // the end of the first corner
  EXPECT_NEAR(Points(round)[3].Y, 1.0f, 1e-6);

  GraphicsPath octagon;
  CZTShape::GetGraphicPath(SHAPE_OCTAGON, RectF(0, 0, 4, 2), octagon, Gdiplus::UnitInch);
  ExpectPoints(octagon, {{0.5f, 0}, {3.5f, 0}, {4, 0.5f}, {4, 1.5f}, {3.5f, 2}, {0.5f, 2}, {0, 1.5f}, {0, 0.5f}});

  GraphicsPath triangle;
  CZTShape::GetGraphicPath(SHAPE_CIRCLE_IN_TRIANGLE, RectF(0, 0, 4, 2), triangle, Gdiplus::UnitInch);
  ExpectPoints(triangle, {{0, 2}, {2, 0}, {4, 2}});

  // The comment's pointer scales with the unit: 48 pixels.
  GraphicsPath comment;
  CZTShape::GetGraphicPath(CZTShape::kCommentShape, RectF(0, 0, 200, 100), comment, Gdiplus::UnitPixel);
  ExpectPoints(comment, {{12, 0}, {200, 0}, {200, 100}, {12, 100}, {12, 72}, {0, 60}, {12, 48}});
}

TEST(BoxShape, InnerAreas) {
  RectF out;
  CZTShape::GetInnerGraphicRect(SHAPE_RECTANGLE, RectF(0, 0, 2, 1), out, 0.1f, 0.02f);
  EXPECT_NEAR(out.X, 0.08f, 1e-6);
  EXPECT_NEAR(out.Width, 1.84f, 1e-6);
  CZTShape::GetInnerGraphicRect(SHAPE_CIRCLE_IN_RECTANGLE, RectF(0, 0, 2, 1), out, 0.1f, 0.02f);
  EXPECT_NEAR(out.X, 0.18f, 1e-6);
  // Zero widths leave a triangle in rectangle its own lower part less nothing.
  CZTShape::GetInnerGraphicRect(SHAPE_TRIANGLE_IN_RECTANGLE, RectF(0, 0, 2, 1), out, 0, 0);
  EXPECT_NEAR(out.Width, 2, 1e-6);
  EXPECT_NEAR(out.Height, 1, 1e-6);
  GraphicsPath inverted;
  CZTShape::GetInnerGraphicPath(SHAPE_INV_TRIANGLE_IN_RECTANGLE, RectF(0, 0, 2, 1), inverted, 0, 0);
  ExpectPoints(inverted, {{0, 0}, {1, 1}, {2, 0}});
}

TEST(BoxShape, OutlineCrossings) {
  double a = 0, b = 0;
  CZTShape::GetHorzBoundIntersect(SHAPE_RECTANGLE, CDRect(0, 0, 2, 1), 0.5, a, b);
  EXPECT_EQ(std::pair(a, b), std::pair(0.0, 2.0));
  CZTShape::GetHorzBoundIntersect(SHAPE_OCTAGON, CDRect(0, 0, 4, 2), 0.1, a, b);
  EXPECT_NEAR(a, 0.4, 1e-12);
  EXPECT_NEAR(b, 3.6, 1e-12);
  CZTShape::GetHorzBoundIntersect(SHAPE_TRIANGLE, CDRect(0, 0, 4, 2), 1, a, b);
  EXPECT_NEAR(a, 1, 1e-12);
  EXPECT_NEAR(b, 3, 1e-12);
  CZTShape::GetHorzBoundIntersect(SHAPE_TRIANGLE, CDRect(0, 1, 4, 1), 1, a, b);
  EXPECT_EQ(std::pair(a, b), std::pair(2.0, 2.0));
  CZTShape::GetVertBoundIntersect(SHAPE_TRIANGLE, CDRect(0, 0, 4, 2), 1, a, b);
  EXPECT_NEAR(a, 1, 1e-12);
  EXPECT_EQ(b, 2);
  CZTShape::GetHorzBoundIntersect(SHAPE_CIRCLE, CDRect(0, 0, 2, 2), 1, a, b);
  EXPECT_NEAR(a, 0, 1e-12);
  EXPECT_NEAR(b, 2, 1e-12);
  CZTShape::GetHorzBoundIntersect(SHAPE_CIRCLE, CDRect(0, 0, 2, 2), 3, a, b);
  EXPECT_EQ(std::pair(a, b), std::pair(1.0, 1.0));
  // On the top edge of a rounded rectangle the line meets the corner's end.
  CZTShape::GetHorzBoundIntersect(SHAPE_ROUND_RECTANGLE, CDRect(0, 0, 2, 1), 0, a, b);
  EXPECT_NEAR(a, 0.125, 1e-12);
  CZTShape::GetHorzBoundIntersect(SHAPE_ROUND_RECTANGLE, CDRect(0, 0, 2, 1), 0.5, a, b);
  EXPECT_EQ(std::pair(a, b), std::pair(0.0, 2.0));
}

TEST(BoxShape, GdiOutlinesAtScreenResolution) {
  CSpyDevice device;
  CDC dc(&device);
  CRect r(0, 0, 200, 100);
  CZTShape::DrawShape(SHAPE_ROUND_RECTANGLE, &dc, r);
  ASSERT_FALSE(device.ops.empty());
  // A corner ellipse of 24 x 24 pixels at 96 dpi: the straight edges start 12 pixels in.
  const auto has = [&](PointF want) {
    return std::ranges::any_of(device.ops, [&](const CSpyDevice::Op& op) {
      return std::ranges::any_of(op.points, [&](PointF p) { return std::abs(p.X - want.X) + std::abs(p.Y - want.Y) < 1e-3f; });
    });
  };
  EXPECT_TRUE(has({12, 0}));
  EXPECT_TRUE(has({188, 0}));
  EXPECT_TRUE(has({0, 12}));
  EXPECT_TRUE(CZTShape::IsEnableDCDrawShape(SHAPE_ROUND_RECTANGLE));
  EXPECT_FALSE(CZTShape::IsEnableDCDrawShape(SHAPE_CIRCLE_IN_RECTANGLE));
  EXPECT_EQ(CZTShape::GetLineJoin(SHAPE_CIRCLE_IN_TRIANGLE), Gdiplus::LineJoinRound);
  EXPECT_TRUE(CZTShape::IsNeedClipForGrid(SHAPE_CIRCLE));
  EXPECT_FALSE(CZTShape::IsRectangle(SHAPE_OCTAGON));
}

TEST(ShapeShadowOutline, Bands) {
  // Straight down: the strip between the two bottom edges.
  GraphicsPath down;
  CZTShape::GetMovePath(SHAPE_RECTANGLE, RectF(0, 0, 2, 1), RectF(0, 0.5f, 2, 1), down, Gdiplus::UnitInch);
  ExpectPoints(down, {{0, 1}, {2, 1}, {2, 1.5f}, {0, 1.5f}});
  // Down and right: a's bottom-left and top-right, b's top-right and bottom-left.
  GraphicsPath diagonal;
  CZTShape::GetMovePath(SHAPE_RECTANGLE, RectF(0, 0, 2, 1), RectF(0.5f, 0.5f, 2, 1), diagonal, Gdiplus::UnitInch);
  ExpectPoints(diagonal, {{0, 1}, {2, 0}, {2.5f, 0.5f}, {0.5f, 1.5f}});
  // Shrink and enlarge bands of the rectangle-like shapes are their move bands.
  for (EBoxShape s : {SHAPE_RECTANGLE, SHAPE_ROUND_RECTANGLE, SHAPE_OCTAGON, CZTShape::kCommentShape}) {
    GraphicsPath move, shrink, enlarge;
    const RectF a(0, 0, 2, 1), b(0.3f, 0.2f, 1.5f, 0.9f);
    CZTShape::GetMovePath(s, a, b, move, Gdiplus::UnitInch);
    CZTShape::GetShrinkPath(s, a, b, shrink, Gdiplus::UnitInch);
    CZTShape::GetEnlargePath(s, a, b, enlarge, Gdiplus::UnitInch);
    EXPECT_EQ(Points(move), Points(shrink)) << int(s);
    EXPECT_EQ(Points(move), Points(enlarge)) << int(s);
  }
  // A circle's shadow straight below: the long sides are vertical at the circle's extremes.
  GraphicsPath circle;
  CZTShape::GetMovePath(SHAPE_CIRCLE, RectF(0, 0, 2, 1), RectF(0, 0.5f, 2, 1), circle, Gdiplus::UnitInch);
  ExpectPoints(circle, {{0, 0.5f}, {2, 0.5f}, {2, 1}, {0, 1}});
}

TEST(ShapeShadowOutline, PerspectiveOutlines) {
  // A triangle's shadow half as wide is half as high and stands on b's bottom edge.
  GraphicsPath shrunk;
  CZTShape::GetShrinkedShapePath(SHAPE_TRIANGLE, RectF(0, 0, 2, 1), RectF(0.5f, 0.5f, 1, 1), shrunk, Gdiplus::UnitInch);
  ExpectPoints(shrunk, {{0.5f, 1.5f}, {1, 1}, {1.5f, 1.5f}});
  GraphicsPath none;
  CZTShape::GetShrinkedShapePath(SHAPE_TRIANGLE, RectF(0, 0, 0, 1), RectF(0, 0, 1, 1), none, Gdiplus::UnitInch);
  CZTShape::GetShrinkedShapePath(SHAPE_CIRCLE, RectF(0, 0, 2, 1), RectF(0, 0, 0, 1), none, Gdiplus::UnitInch);
  EXPECT_TRUE(none.Empty());
  // The enlarged circle is a stadium: two half ellipses and the rectangle between them.
  GraphicsPath stadium;
  CZTShape::GetEnlargedShapePath(SHAPE_CIRCLE, RectF(0, 0, 1, 1), RectF(0, 0, 3, 1), stadium, Gdiplus::UnitInch);
  RectF bounds;
  stadium.GetBounds(&bounds);
  EXPECT_NEAR(bounds.X, 0, 1e-5);
  EXPECT_NEAR(bounds.Width, 3, 1e-5);
  EXPECT_NEAR(bounds.Height, 1, 1e-5);
}
