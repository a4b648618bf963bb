// Background fills: solid colours, gradients with their variants and bands, textures and
// pictures, and fading.
#include <gtest/gtest.h>

#include "tests/support/FrameDrawingFixture.h"
#include "PictureFakes.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "platform/gdi/LinearGradientBrush.h"
#include "platform/gdi/PathGradientBrush.h"
#include "platform/gdi/SolidBrush.h"

using Gdiplus::ARGB;
using Gdiplus::LinearGradientBrush;
using Gdiplus::PathGradientBrush;

namespace {

constexpr COLORREF kRed = 0x0000FF, kBlue = 0xFF0000;
constexpr ARGB kOpaqueRed = 0xFFFF0000, kOpaqueBlue = 0xFF0000FF;

CBackground Gradient(int style, int variant) {
  CBackground b;
  b.style = CBackground::STYLE_GRADIENT;
  b.color = kRed;
  b.gradColor2 = kBlue;
  b.gradStyle = style;
  b.gradVar = uint8_t(variant);
  return b;
}

// The first and second colour of a fill's brush: a linear gradient's ends, or a path gradient's
// centre and its first surrounding colour.
std::pair<ARGB, ARGB> Colours(const CFrameSpy& spy, size_t i) {
  if (const auto* linear = spy.BrushAt<LinearGradientBrush>(i))
    return {linear->Color1().GetValue(), linear->Color2().GetValue()};
  if (const auto* path = spy.BrushAt<PathGradientBrush>(i))
    return {path->CenterColor().GetValue(), path->SurroundColors().at(0).GetValue()};
  const auto* solid = spy.BrushAt<Gdiplus::SolidBrush>(i);
  return {solid ? solid->GetColorValue().GetValue() : 0, 0};
}

class PictureWithImage : public picturefakes::CNullPicture {
public:
  explicit PictureWithImage(IZtImage* image) : m_image(image) {}
  IZtImage* GetImage() override { return m_image; }

private:
  IZtImage* m_image;
};

const CDRect kOuter(1, 1, 3, 2);

}  // namespace

TEST(BoxBackground, GradientVariantsChooseColoursBandsAndShapes) {
  struct Case {
    int style, variant;
    size_t fills;
    bool linear;
    ARGB first, second;  // of the first fill
  };
  const Case cases[] = {
      {0x000, 0, 1, true, kOpaqueRed, kOpaqueBlue},   // top to bottom
      {0x000, 1, 1, true, kOpaqueBlue, kOpaqueRed},   // swapped
      {0x000, 2, 2, true, kOpaqueRed, kOpaqueBlue},   // bands: first colour at both ends
      {0x000, 3, 2, true, kOpaqueBlue, kOpaqueRed},   // bands, swapped
      {0x100, 1, 1, true, kOpaqueBlue, kOpaqueRed},
      {0x200, 0, 1, true, kOpaqueRed, kOpaqueBlue},
      {0x200, 2, 1, true, kOpaqueBlue, kOpaqueRed},   // diagonal styles swap on 2 and 3
      {0x200, 1, 1, false, kOpaqueBlue, kOpaqueRed},  // bands: centre in the second colour
      {0x300, 3, 1, false, kOpaqueRed, kOpaqueRed},   // swapped: centre and first corner in red
      {0x400, 3, 1, false, kOpaqueRed, kOpaqueBlue},  // a corner never swaps
      {0x500, 0, 1, false, kOpaqueRed, kOpaqueBlue},
      {0x500, 2, 1, false, kOpaqueBlue, kOpaqueRed},
      {0x600, 0, 0, false, 0, 0},                     // no such gradient: nothing
  };
  for (const Case& c : cases) {
    CInchSurface s;
    EXPECT_TRUE(CZTBoxStyle::DrawBackground(&s.g, Gradient(c.style, c.variant), kOuter, kOuter, nullptr));
    const std::string label = std::to_string(c.style) + "/" + std::to_string(c.variant);
    ASSERT_EQ(s.spy.ops.size(), c.fills) << label;
    if (!c.fills) continue;
    EXPECT_EQ(s.spy.BrushAt<LinearGradientBrush>(0) != nullptr, c.linear) << label;
    EXPECT_EQ(Colours(s.spy, 0), std::make_pair(c.first, c.second)) << label;
  }
}

TEST(BoxBackground, BandedGradientHalvesOverlapWithoutSeam) {
  CInchSurface s;
  ASSERT_TRUE(CZTBoxStyle::DrawBackground(&s.g, Gradient(0x000, 2), kOuter, kOuter, nullptr));
  ASSERT_EQ(s.spy.ops.size(), 2u);
  const Gdiplus::RectF upper = s.spy.Bounds(0), lower = s.spy.Bounds(1);
  // 96 to 192 pixels high; each half reaches 2 pixels past the centre line at 144.
  EXPECT_FLOAT_EQ(upper.Y, 96);
  EXPECT_FLOAT_EQ(upper.GetBottom(), 146);
  EXPECT_FLOAT_EQ(lower.Y, 142);
  EXPECT_FLOAT_EQ(lower.GetBottom(), 192);
  EXPECT_EQ(Colours(s.spy, 1), std::make_pair(kOpaqueBlue, kOpaqueRed));
}

TEST(BoxBackground, CornerGradientCentresOnTheVariantsCorner) {
  const Gdiplus::PointF corners[] = {{1, 1}, {1, 2}, {3, 1}, {3, 2}};
  for (int variant = 0; variant < 4; ++variant) {
    CInchSurface s;
    ASSERT_TRUE(CZTBoxStyle::DrawBackground(&s.g, Gradient(0x400, variant), kOuter, kOuter, nullptr));
    const auto* brush = s.spy.BrushAt<PathGradientBrush>(0);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->CenterPoint(), corners[variant]) << variant;
  }
}

TEST(BoxBackground, FadedFillsAreGreyOnPaperAndTranslucentOnScreen) {
  CBackground solid;
  solid.style = CBackground::STYLE_SIMPLE;
  solid.color = kRed;
  const CBackground fills[] = {solid, Gradient(0x000, 0), Gradient(0x100, 3), Gradient(0x300, 1), Gradient(0x400, 2),
                               Gradient(0x500, 1)};
  for (const bool paper : {true, false}) {
    CViewInfo vi;
    vi.SetFadedDrawing(true);
    vi.SetPrinting(paper);
    for (const CBackground& fill : fills) {
      CInchSurface s;
      ASSERT_TRUE(CZTBoxStyle::DrawBackground(&s.g, fill, kOuter, kOuter, &vi));
      ASSERT_FALSE(s.spy.ops.empty());
      for (size_t i = 0; i < s.spy.ops.size(); ++i) {
        const auto [a, b] = Colours(s.spy, i);
        if (paper) {
          EXPECT_EQ(a, 0xFFD3D3D3u) << fill.gradStyle;
          if (fill.style == CBackground::STYLE_GRADIENT) EXPECT_EQ(b, 0xFFD3D3D3u) << fill.gradStyle;
        } else {
          EXPECT_EQ(a >> 24, 0x20u) << fill.gradStyle;
        }
      }
    }
  }
}

TEST(BoxBackground, PicturesStretchUnlessTheyKeepTheirOwnSizeAndClipOnlyWhenNeeded) {
  CFakeImage image;
  CBackground fill;
  fill.style = CBackground::STYLE_PICTURE;
  fill.picture = XPtr<vlxpu::IPUPicture>(new PictureWithImage(&image));
  const CDRect inner(1.5, 1.25, 2.5, 1.75);
  struct Case {
    DWORD options;
    const CDRect* inner;
    double width, height;
    size_t clips;
  };
  const Case cases[] = {{0, &kOuter, 2, 1, 0}, {0x200, &kOuter, 0, 0, 0}, {0, &inner, 2, 1, 1}};
  for (const Case& c : cases) {
    CInchSurface s;
    image.calls.clear();
    fill.imageFlags = c.options;
    ASSERT_TRUE(CZTBoxStyle::DrawBackground(&s.g, fill, kOuter, *c.inner, nullptr));
    ASSERT_EQ(image.calls.size(), 1u);
    ASSERT_TRUE(image.calls[0].style.has_value());
    EXPECT_DOUBLE_EQ(image.calls[0].style->width, c.width) << c.options;
    EXPECT_DOUBLE_EQ(image.calls[0].style->height, c.height) << c.options;
    EXPECT_EQ(image.calls[0].rect, ToRectF(kOuter));
    EXPECT_EQ(s.spy.clips.size(), c.clips);
    EXPECT_EQ(s.spy.depth, 0);
  }
}

TEST(BoxBackground, TexturesTileFromTheChosenCornerAtOnePixelPerImagePixel) {
  CFakeImage image;
  CBackground fill;
  fill.style = CBackground::STYLE_TEXTURE;
  fill.picture = XPtr<vlxpu::IPUPicture>(new PictureWithImage(&image));
  const CDRect inner(1.5, 1.25, 2.5, 1.75);
  CViewInfo vi;
  for (const DWORD position : {0u, 0x80u}) {
    CInchSurface s;
    image.calls.clear();
    fill.fillFlags = position;
    ASSERT_TRUE(CZTBoxStyle::DrawBackground(&s.g, fill, kOuter, inner, &vi));
    ASSERT_EQ(image.calls.size(), 1u);
    ASSERT_TRUE(image.calls[0].transform.has_value());
    const Gdiplus::Matrix& m = *image.calls[0].transform;
    EXPECT_FLOAT_EQ(m.OffsetX(), position ? 1.5f : 1.0f);
    EXPECT_FLOAT_EQ(m.OffsetY(), position ? 1.25f : 1.0f);
    Gdiplus::REAL e[6];
    m.GetElements(e);
    EXPECT_FLOAT_EQ(e[0], 1.0f / 96);
    EXPECT_EQ(s.spy.clips.size(), 1u);
    EXPECT_EQ(s.spy.depth, 0);
  }
}

TEST(BoxBackground, AFailedPictureIsReportedWithTheStateRestored) {
  CFakeImage image;
  image.drawResult = false;
  CBackground fill;
  fill.style = CBackground::STYLE_PICTURE;
  fill.picture = XPtr<vlxpu::IPUPicture>(new PictureWithImage(&image));
  CInchSurface s;
  EXPECT_FALSE(CZTBoxStyle::DrawBackground(&s.g, fill, kOuter, CDRect(1.5, 1.25, 2.5, 1.75), nullptr));
  EXPECT_EQ(s.spy.depth, 0);
  // Without an image a picture fill paints nothing and has nothing to report.
  fill.picture = XPtr<vlxpu::IPUPicture>(new picturefakes::CNullPicture);
  EXPECT_TRUE(CZTBoxStyle::DrawBackground(&s.g, fill, kOuter, kOuter, nullptr));
}
