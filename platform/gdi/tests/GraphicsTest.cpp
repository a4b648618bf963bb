// The Graphics front-end: units, transforms, state, clipping and the pens it lowers.
#include <gtest/gtest.h>

#include "platform/gdi/AdjustableArrowCap.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/GraphicsPath.h"
#include "platform/gdi/SolidBrush.h"

using namespace Gdiplus;

namespace {
ARGB PixelAt(Bitmap& bitmap, int x, int y) {
  Color c;
  bitmap.GetPixel(x, y, &c);
  return c.GetValue();
}
constexpr ARGB kRed = 0xFFFF0000, kNone = 0;
}  // namespace

TEST(GdiGraphics, PageUnitsScaleAndTransformsPlaceDrawing) {
  struct Case {
    const char* what;
    void (*setup)(Graphics&);
    int inside, outside;  // pixel columns on row 5
  };
  const Case cases[] = {
      {"inch", [](Graphics& g) { g.SetPageUnit(UnitInch); }, 47, 49},
      {"point", [](Graphics& g) { g.SetPageUnit(UnitPoint); g.SetPageScale(72); }, 47, 49},
      {"scale", [](Graphics& g) { g.SetPageUnit(UnitInch); g.SetPageScale(0.5f); }, 23, 25},
      {"translate", [](Graphics& g) { g.SetPageUnit(UnitInch); g.TranslateTransform(0.25f, 0); }, 71, 73},
  };
  for (const Case& c : cases) {
    Bitmap bitmap(100, 100);
    bitmap.SetResolution(96, 96);
    {
      Graphics g(&bitmap);
      c.setup(g);
      SolidBrush red{Color(kRed)};
      g.FillRectangle(&red, 0.0f, 0.0f, 0.5f, 0.5f);
    }
    EXPECT_EQ(PixelAt(bitmap, c.inside, 5), kRed) << c.what;
    EXPECT_EQ(PixelAt(bitmap, c.outside, 5), kNone) << c.what;
  }
}

TEST(GdiGraphics, ClipsCombineAndRestoreWithTheState) {
  Bitmap bitmap(40, 40);
  {
    Graphics g(&bitmap);
    const GraphicsState state = g.Save();
    g.SetClip(RectF(0, 0, 20, 40));
    g.ExcludeClip(RectF(0, 0, 10, 10));
    EXPECT_FALSE(g.IsVisible(RectF(2, 2, 5, 5)));
    EXPECT_TRUE(g.IsVisible(RectF(12, 2, 5, 5)));
    EXPECT_FALSE(g.IsVisible(RectF(25, 2, 5, 5)));
    SolidBrush red{Color(kRed)};
    g.FillRectangle(&red, 0.0f, 0.0f, 40.0f, 20.0f);
    g.Restore(state);
    EXPECT_TRUE(g.IsVisible(RectF(25, 2, 5, 5)));
    SolidBrush blue{Color(0xFF0000FF)};
    g.FillRectangle(&blue, 0.0f, 30.0f, 40.0f, 10.0f);
  }
  EXPECT_EQ(PixelAt(bitmap, 5, 5), kNone);
  EXPECT_EQ(PixelAt(bitmap, 15, 5), kRed);
  EXPECT_EQ(PixelAt(bitmap, 30, 5), kNone);
  EXPECT_EQ(PixelAt(bitmap, 30, 35), 0xFF0000FFu);
}

// Rectangles are tested against a rectangular clip and the surface by their corners; any other
// clip outline goes through its path. Both must agree, also where edges only touch.
TEST(GdiGraphics, VisibilityOfRectanglesIsTheSameForEveryOutlineOfTheClip) {
  struct Case {
    const char* what;
    RectF rect;
    bool visible;
  };
  const Case cases[] = {
      {"inside", RectF(12, 12, 4, 4), true},
      {"across the clip's edge", RectF(5, 12, 10, 4), true},
      {"touching the clip's left", RectF(2, 12, 8, 4), true},
      {"apart", RectF(1, 1, 5, 5), false},
      {"past the surface", RectF(41, 12, 5, 5), false},
      {"touching the surface's edge", RectF(40, 12, 5, 5), false},
      {"a line apart", RectF(2, 2, 0, 4), false},
  };
  // The clip 10..30 both ways: as four corners, and with an extra point on its top edge.
  GraphicsPath corners;
  corners.AddRectangle(RectF(10, 10, 20, 20));
  GraphicsPath outline;
  const PointF points[5] = {{10, 10}, {20, 10}, {30, 10}, {30, 30}, {10, 30}};
  outline.AddPolygon(points, 5);
  for (const Case& c : cases) {
    for (const GraphicsPath* clip : {&corners, &outline}) {
      Bitmap bitmap(40, 40);
      Graphics g(&bitmap);
      g.SetClip(clip);
      EXPECT_EQ(g.IsVisible(c.rect) != FALSE, c.visible) << c.what << (clip == &corners ? ", corners" : ", outline");
    }
  }
  // Turned, the rectangle is no longer reckoned by its corners.
  Bitmap bitmap(40, 40);
  Graphics g(&bitmap);
  g.RotateTransform(45);
  EXPECT_TRUE(g.IsVisible(RectF(10, -5, 10, 10)));
  EXPECT_FALSE(g.IsVisible(RectF(-20, -5, 10, 10)));
}

TEST(GdiGraphics, CompoundPensDrawSeparateLines) {
  Bitmap bitmap(40, 20);
  {
    Graphics g(&bitmap);
    Pen pen(Color(kRed), 9);
    const REAL compound[4] = {0, 1.0f / 3, 2.0f / 3, 1};
    pen.SetCompoundArray(compound, 4);
    g.DrawLine(&pen, 0.0f, 10.0f, 40.0f, 10.0f);
  }
  // 9 pixels wide: three above, a gap of three, three below.
  EXPECT_EQ(PixelAt(bitmap, 20, 7), kRed);
  EXPECT_EQ(PixelAt(bitmap, 20, 10), kNone);
  EXPECT_EQ(PixelAt(bitmap, 20, 13), kRed);
}

TEST(GdiGraphics, ArrowCapsAreFilledAtTheLineEnd) {
  Bitmap bitmap(60, 30);
  {
    Graphics g(&bitmap);
    AdjustableArrowCap cap(4, 3);
    Pen pen(Color(kRed), 4);
    pen.SetCustomEndCap(&cap);
    g.DrawLine(&pen, 2.0f, 15.0f, 50.0f, 15.0f);
  }
  EXPECT_EQ(PixelAt(bitmap, 20, 15), kRed);
  EXPECT_EQ(PixelAt(bitmap, 20, 11), kNone);  // the line is 4 wide
  EXPECT_EQ(PixelAt(bitmap, 40, 11), kRed);   // the head is 12 wide
  EXPECT_EQ(PixelAt(bitmap, 52, 15), kNone);  // and ends at the end point
}

TEST(GdiGraphics, ZeroWidthPensDrawOneDevicePixel) {
  Bitmap bitmap(40, 20);
  {
    Graphics g(&bitmap);
    g.SetPageUnit(UnitInch);
    Pen hairline(Color(kRed), 0);
    g.DrawLine(&hairline, 0.0f, 0.1f, 0.4f, 0.1f);
  }
  int inked = 0;
  for (int y = 0; y < 20; ++y) inked += (PixelAt(bitmap, 20, y) >> 24) > 0x80;
  EXPECT_EQ(inked, 1);
}

TEST(GdiGraphics, ImagesDrawWithTheirFade) {
  Bitmap source(4, 4);
  {
    Graphics g(&source);
    SolidBrush red{Color(kRed)};
    g.FillRectangle(&red, 0.0f, 0.0f, 4.0f, 4.0f);
  }
  Bitmap target(8, 8);
  {
    Graphics g(&target);
    ImageAttributes fade;
    ColorMatrix matrix{};
    for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1;
    matrix.m[3][3] = 0.5f;
    fade.SetColorMatrix(&matrix);
    g.DrawImage(&source, RectF(0, 0, 8, 8), 0, 0, 4, 4, UnitPixel, &fade);
  }
  Color c;
  target.GetPixel(4, 4, &c);
  EXPECT_NEAR(c.GetA(), 128, 2);
  EXPECT_EQ(c.GetR(), 255);
}
