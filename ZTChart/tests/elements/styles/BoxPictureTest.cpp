// Pictures in frames: sizes, fitting and alignment, and drawing frame and picture in order.
#include <gtest/gtest.h>

#include "tests/support/FrameDrawingFixture.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "platform/gdi/CDC.h"

namespace {

const CDRect kFrame(1, 1, 3, 2);  // 2 x 1 inches

CZtImageStyle ImageStyle(int sizeMode, bool keepAspect, BYTE align, EBorderStyle border = BORDER_NONE) {
  CZtImageStyle style(CZtImageStyle::kAllMembers);
  style.sizeMode = sizeMode;
  style.keepAspectRatio = keepAspect;
  style.align = align;
  style.style = border;
  style.lineColor = 0x00FF00;
  return style;
}

}  // namespace

TEST(BoxPicture, AspectRatioRectIsPlacedByTheAlignment) {
  struct Case {
    CDRect frame;
    BYTE align;
    bool styled;
    Gdiplus::RectF expected;
  };
  const CDRect wide(0, 0, 2, 1), tall(0, 0, 1, 2);
  const Case cases[] = {
      {wide, 0x6, true, {0.5f, 0, 1, 1}},  {wide, 0x2, true, {1, 0, 1, 1}},   {wide, 0x0, true, {0, 0, 1, 1}},
      {wide, 0x2, false, {0.5f, 0, 1, 1}}, {tall, 0x18, true, {0, 0.5f, 1, 1}}, {tall, 0x8, true, {0, 1, 1, 1}},
      {tall, 0x0, true, {0, 0, 1, 1}},     {tall, 0x0, false, {0, 0.5f, 1, 1}}, {CDRect(0, 0, 3, 3), 0x2, true, {0, 0, 3, 3}},
  };
  for (const Case& c : cases) {
    const CZtImageStyle style = ImageStyle(0, true, c.align);
    EXPECT_EQ(CZTBoxStyle::GetAspectRatioRect(c.frame, CDSize(1, 1), c.styled ? &style : nullptr), c.expected)
        << int(c.align) << " " << c.styled << " " << c.frame.Width();
  }
}

TEST(BoxPicture, SizesWithoutImageBordersAndShadows) {
  CZtImageStyle style = ImageStyle(1, false, 0);
  style.scale = {50, 50};
  double w = 0, h = 0;
  CZTBoxStyle::GetPictureSize(style, w, h);
  EXPECT_DOUBLE_EQ(w, 0.1388888888888889);
  EXPECT_DOUBLE_EQ(h, 0.1736111111111111);

  // Measuring a frame ignores the percentages and adds the border on both sides.
  style.style = BORDER_DOUBLE;
  CDSize frame, picture;
  CDPoint offset(9, 9);
  CZTBoxStyle::GetPictureSizes(nullptr, style, nullptr, frame, picture, offset);
  EXPECT_DOUBLE_EQ(picture.cx, 20.0 / 72 + 4.0 / 72);
  EXPECT_DOUBLE_EQ(picture.cy, 25.0 / 72 + 4.0 / 72);
  EXPECT_EQ(frame, picture);
  EXPECT_EQ(offset, CDPoint());

  // A drop shadow down and right grows the frame, not the offset; one up and left moves the picture.
  CFakeImage image;
  image.styleWidth = 1, image.styleHeight = 0.5;
  style.style = BORDER_NONE;
  struct Case {
    EShadowDir direction;
    CDPoint offset;
  };
  for (const Case& c : {Case{SHADOW_RIGHT_DOWN, {0, 0}}, Case{SHADOW_LEFT_UP, {0.05, 0.05}}}) {
    CShadowStyle shadow(CShadowStyle::kAllMembers);
    shadow.style = SHADOW_DROP;
    shadow.offsetHorizontal = shadow.offsetVertical = 0.05;
    shadow.direction = c.direction;
    CZTBoxStyle::GetPictureSizes(&image, style, &shadow, frame, picture, offset);
    EXPECT_DOUBLE_EQ(picture.cx, 1);
    EXPECT_DOUBLE_EQ(frame.cx, 1.05);
    EXPECT_DOUBLE_EQ(frame.cy, 0.55);
    EXPECT_DOUBLE_EQ(offset.x, c.offset.x);
    EXPECT_DOUBLE_EQ(offset.y, c.offset.y);
  }
}

TEST(BoxPicture, PicturesAreFittedIntoTheirFrame) {
  struct Case {
    const char* name;
    CZtImageStyle style;
    bool printScaled;
    Gdiplus::RectF picture;
    size_t clips;
  };
  const float pt = 1.0f / 72;
  CZtImageStyle actual = ImageStyle(2, false, 0x6 | 0x18);
  const Case cases[] = {
      // A square picture centred in a 2 x 1-inch frame starts 0.5 inch in.
      {"centred", ImageStyle(0, true, 0x6), false, {1.5f, 1, 1, 1}, 0},
      {"right", ImageStyle(0, true, 0x2), false, {2, 1, 1, 1}, 0},
      {"stretched", ImageStyle(0, false, 0x6), false, {1, 1, 2, 1}, 0},
      // A bordered picture reaches one point under the border, except when printing scaled.
      {"bordered", ImageStyle(0, false, 0, BORDER_SINGLE), false, {1 + pt, 1 + pt, 2 - pt, 1 - pt}, 0},
      {"bordered, printed", ImageStyle(0, false, 0, BORDER_SINGLE), true, {1 + 2 * pt, 1 + 2 * pt, 2 - 4 * pt, 1 - 4 * pt}, 0},
      {"actual size", actual, false, {1.75f, 1.25f, 0.5f, 0.5f}, 0},
  };
  for (const Case& c : cases) {
    CInchSurface s;
    CFakeImage image;
    image.styleWidth = image.styleHeight = 1;
    image.drawnWidth = image.drawnHeight = 0.5;
    CViewInfo vi;
    vi.SetPrinting(c.printScaled);
    if (c.printScaled) vi.SetScale(CDSize(2, 2));
    ASSERT_TRUE(CZTBoxStyle::DrawPicture(&s.g, &vi, kFrame, &image, c.style, nullptr, nullptr)) << c.name;
    ASSERT_EQ(image.calls.size(), 1u) << c.name;
    const Gdiplus::RectF& r = image.calls[0].rect;
    EXPECT_NEAR(r.X, c.picture.X, 1e-5) << c.name;
    EXPECT_NEAR(r.Y, c.picture.Y, 1e-5) << c.name;
    EXPECT_NEAR(r.Width, c.picture.Width, 1e-5) << c.name;
    EXPECT_NEAR(r.Height, c.picture.Height, 1e-5) << c.name;
    EXPECT_EQ(s.spy.clips.size(), c.clips) << c.name;
  }
}

TEST(BoxPicture, ActualSizeClipsOnlyAPictureLargerThanItsPlace) {
  for (const double drawn : {0.5, 1.5}) {
    CInchSurface s;
    CFakeImage image;
    image.styleWidth = image.styleHeight = 1;
    image.drawnWidth = image.drawnHeight = drawn;
    CViewInfo vi;
    ASSERT_TRUE(CZTBoxStyle::DrawPicture(&s.g, &vi, kFrame, &image, ImageStyle(2, false, 0x6), nullptr, nullptr));
    EXPECT_EQ(s.spy.clips.size(), drawn > 1 ? 1u : 0u) << drawn;
    EXPECT_EQ(s.spy.depth, 0);
  }
}

TEST(BoxPicture, FrameShadowPictureAndBorderAreDrawnInOrder) {
  CInchSurface s;
  CFakeImage image;
  image.watched = &s.spy;
  CZtImageStyle style = ImageStyle(0, true, 0x6, BORDER_SINGLE);
  style.background.style = CBackground::STYLE_SIMPLE;
  style.background.color = 0xFF0000;
  CShadowStyle shadow(CShadowStyle::kAllMembers);
  shadow.style = SHADOW_DROP;
  shadow.offsetHorizontal = shadow.offsetVertical = 0.05;
  shadow.shadowColor = 0x0000FF;
  CViewInfo vi;
  ASSERT_TRUE(CZTBoxStyle::DrawPicture(&s.g, &vi, kFrame, &image, style, &shadow, nullptr));
  const auto& ops = s.spy.ops;
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].color, 0xFF0000FFu);  // the background
  EXPECT_EQ(ops[1].color, 0xFFFF0000u);  // the shadow
  ASSERT_EQ(image.calls.size(), 1u);
  EXPECT_EQ(image.calls[0].opsBefore, 2u);  // the picture
  EXPECT_TRUE(ops[2].stroke);               // the border over it
  EXPECT_EQ(vi.GetRenderLayer(), ezrlBoxes);
}

TEST(BoxPicture, AFailedPictureIsReportedWithTheStateRestored) {
  CInchSurface s;
  CFakeImage image;
  image.drawResult = false;
  CViewInfo vi;
  vi.SetFadedDrawing(true);
  EXPECT_FALSE(CZTBoxStyle::DrawPicture(&s.g, &vi, kFrame, &image, ImageStyle(2, false, 0x6), nullptr, nullptr));
  ASSERT_EQ(image.calls.size(), 1u);
  EXPECT_FLOAT_EQ(image.calls[0].fade, 0.8f);
  EXPECT_EQ(s.spy.depth, 0);
}

TEST(BoxPicture, PrintersDrawPicturesInInchesAndScreensInPixels) {
  for (const bool printing : {false, true}) {
    CFrameSpy spy(600);
    CDC dc(&spy, printing);
    CFakeImage image;
    const CDRect pixels(600, 600, 1800, 1200);  // 2 x 1 inches at 600 dots per inch
    ASSERT_TRUE(CZTBoxStyle::DrawPicture(&dc, pixels, &image, ImageStyle(0, true, 0x6), nullptr, nullptr));
    ASSERT_EQ(image.calls.size(), 1u);
    const Gdiplus::RectF expected = printing ? Gdiplus::RectF(1.5f, 1, 1, 1) : Gdiplus::RectF(900, 600, 600, 600);
    EXPECT_EQ(image.calls[0].rect, expected) << printing;
  }
}
