// The CDC front-end: mapping modes, objects and GDI drawing on a memory context.
#include <gtest/gtest.h>

#include "platform/gdi/CDC.h"

namespace {
QRgb At(CBitmap& bitmap, int x, int y) { return bitmap.Pixels().pixel(x, y); }
}  // namespace

TEST(GdiDeviceContext, MappingModesConvertBetweenLogicalAndDeviceUnits) {
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(100, 100));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  dc.SelectObject(&bitmap);
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
  EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 100);
  dc.SetMapMode(MM_HIMETRIC);
  POINT p{2540, -1270};
  dc.LPtoDP(&p);
  EXPECT_EQ(p, (POINT{96, 48}));
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(1000, 1000);
  dc.SetViewportExt(100, 50);
  dc.SetViewportOrg(10, 20);
  POINT q{500, 500};
  dc.LPtoDP(&q);
  EXPECT_EQ(q, (POINT{60, 45}));
  dc.DPtoLP(&q);
  EXPECT_EQ(q, (POINT{500, 500}));
  const int saved = dc.SaveDC();
  dc.SetMapMode(MM_TEXT);
  POINT r{5, 5};
  dc.LPtoDP(&r);
  EXPECT_EQ(r, (POINT{15, 25}));
  dc.RestoreDC(saved);
  EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
}

// Sizes take the scale of the mapping but neither its origin nor the direction of its axes.
TEST(GdiDeviceContext, SizesConvertByTheScaleAlone) {
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(100, 100));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  dc.SelectObject(&bitmap);
  dc.SetMapMode(MM_HIMETRIC);
  SIZE s{2540, 1270};
  dc.LPtoDP(&s);
  EXPECT_EQ(s, (SIZE{96, 48}));
  dc.DPtoLP(&s);
  EXPECT_EQ(s, (SIZE{2540, 1270}));
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(1000, 1000);
  dc.SetViewportExt(100, -50);
  dc.SetViewportOrg(10, 20);
  SIZE t{500, 500};
  dc.LPtoDP(&t);
  EXPECT_EQ(t, (SIZE{50, 25}));
  dc.DPtoLP(&t);
  EXPECT_EQ(t, (SIZE{500, 500}));
}

TEST(GdiDeviceContext, ShapesUseTheSelectedPenAndBrush) {
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(60, 40));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, 60, 40, RGB(255, 255, 255));
  CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
  CBrush brush(RGB(255, 0, 0));
  CPen* oldPen = dc.SelectObject(&pen);
  CBrush* oldBrush = dc.SelectObject(&brush);
  dc.Rectangle(5, 5, 25, 25);
  LOGBRUSH solid{BS_SOLID, RGB(0, 160, 0), 0};
  CPen geometric(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 4, &solid);
  dc.SelectObject(&geometric);
  dc.MoveTo(30, 10);
  dc.LineTo(55, 10);
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
  dc.SelectObject(static_cast<CBitmap*>(nullptr));
  EXPECT_EQ(At(bitmap, 15, 15), qRgb(255, 0, 0));
  EXPECT_EQ(At(bitmap, 5, 15), qRgb(0, 0, 255));
  EXPECT_EQ(At(bitmap, 40, 9), qRgb(0, 160, 0));
  EXPECT_EQ(At(bitmap, 40, 13), qRgb(255, 255, 255));
  EXPECT_EQ(At(bitmap, 57, 10), qRgb(255, 255, 255));  // flat end
}

TEST(GdiDeviceContext, TextIsDrawnAndMeasuredInLogicalUnits) {
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(80, 30));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, 80, 30, RGB(255, 255, 255));
  CFont font;
  LOGFONT lf{};
  lf.lfHeight = -20;
  lf.lfWeight = FW_NORMAL;
  SetFixedText(lf.lfFaceName, u"Arial");
  font.CreateFontIndirect(&lf);
  dc.SelectObject(&font);
  const CSize size = dc.GetTextExtent(u"00", 2);
  EXPECT_EQ(size.cx, 22);  // 2 x 1139/2048 x 20
  EXPECT_EQ(size.cy, 22);  // (1854 + 434)/2048 x 20
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.ExtTextOut(2, 2, 0, nullptr, u"00", 2);  // top-aligned: the glyphs hang below y = 2
  bool ink = false;
  for (int y = 2; y < 24; ++y)
    for (int x = 2; x < 24; ++x) ink = ink || qGray(At(bitmap, x, y)) < 128;
  EXPECT_TRUE(ink);
  EXPECT_EQ(At(bitmap, 60, 15), qRgb(255, 255, 255));
}

TEST(GdiDeviceContext, BitmapsAboveThePictureLimitAreRefused) {
  CBitmap huge;
  EXPECT_FALSE(huge.CreateBitmap(40000, 100));
  EXPECT_FALSE(huge.CreateBitmap(20000, 20000));
  EXPECT_FALSE(huge.CreateBitmap(0, 10));
}
