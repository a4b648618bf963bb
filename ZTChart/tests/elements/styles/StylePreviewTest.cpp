// The format dialogs' samples of box and picture styles: the shadow's offset limited to the
// control, the sample shrunk to leave it room, and the style records unchanged afterwards.
#include <gtest/gtest.h>

#include "VLZtxx/records/CZtImageStyle.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTChart/elements/styles/CZTShape.h"
#include "platform/gdi/CDC.h"

namespace {

constexpr COLORREF kRed = 0x0000FF, kGrey = 0x808080, kGreen = 0x00FF00;

// A control of the size at 96 dots per inch, grey before the sample is drawn.
class CControl {
 public:
  CControl(int width, int height) : rect(0, 0, width, height) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, width, height);
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, width, height, kGrey);
  }
  // 0xRRGGBB of a pixel.
  uint32_t At(int x, int y) const { return bitmap.Pixels().pixel(x, y) & 0xFFFFFF; }

  CBitmap bitmap;  // outlives the context that draws into it
  CDC dc{nullptr};
  CRect rect;
};

CBoxStyle RedBox(EBorderStyle border = BORDER_NONE) {
  CBoxStyle style(CBoxStyle::kAllMembers);
  style.shape = SHAPE_RECTANGLE;
  style.background.style = CBackground::STYLE_SIMPLE;
  style.background.color = kRed;
  style.style = border;
  style.lineColor = 0;
  return style;
}

CShadowStyle Shadow(EShadowStyle kind, double offset) {
  CShadowStyle shadow(CShadowStyle::kAllMembers);
  shadow.style = kind;
  shadow.SetDisplacement(offset, offset);
  shadow.shadowColor = kGreen;
  shadow.hiliteColor = kGreen;
  return shadow;
}

}  // namespace

// Drop shadow of 1 inch in a 100 x 60 control: the offset is limited to 50 x 30 pixels, the box
// takes the top-left 50 x 30 and the shadow the rest.
TEST(StylePreview, ADropShadowIsLimitedToHalfTheControl) {
  CControl control(100, 60);
  CBoxStyle style = RedBox();
  CShadowStyle shadow = Shadow(SHADOW_DROP, 1.0);
  CZTBoxStyle::DrawPreview(&control.dc, control.rect, style, &shadow);
  EXPECT_EQ(control.At(25, 15), 0xFF0000u);  // the box
  EXPECT_EQ(control.At(48, 28), 0xFF0000u);
  EXPECT_EQ(control.At(75, 45), 0x00FF00u);  // the shadow, 50 x 30 further
  EXPECT_EQ(control.At(98, 58), 0x00FF00u);
  EXPECT_EQ(control.At(75, 15), 0x808080u);  // neither
  EXPECT_EQ(control.At(25, 45), 0x808080u);
  EXPECT_EQ(shadow.offsetHorizontal, 1.0);
  EXPECT_EQ(shadow.offsetVertical, 1.0);
}

// A raised line in a 100 x 100 control keeps its offset up to a quarter of the control's width
// and 0.26 of its height (0.1 inch is 9.6 pixels) and deflates the sample by it on every side:
// the border runs there, between the two halves of the bevel.
TEST(StylePreview, InnerShadowsDeflateTheSampleByTheirLimitedOffset) {
  struct Case {
    double offset, roomX, roomY;
    uint32_t centre;
  };
  const auto isBorder = [](uint32_t pixel) { return pixel != 0x00FF00 && pixel != 0xFF0000 && pixel != 0x808080; };
  for (const Case& c : {Case{0.1, 9.6, 9.6, 0xFF0000}, Case{1.0, 25.0, 26.0, 0x00FF00}}) {
    CControl control(100, 100);
    CBoxStyle style = RedBox(BORDER_SINGLE);
    CShadowStyle shadow = Shadow(SHADOW_RAISED_LINE, c.offset);
    CZTBoxStyle::DrawPreview(&control.dc, control.rect, style, &shadow);
    const int left = int(c.roomX + 0.5), right = int(99.5 - c.roomX), top = int(c.roomY + 0.5),
              bottom = int(99.5 - c.roomY);
    for (auto [x, y] : {std::pair{left, 50}, {right, 50}, {50, top}, {50, bottom}})
      EXPECT_TRUE(isBorder(control.At(x, y))) << c.offset << ": " << x << "," << y;
    for (auto [x, y] : {std::pair{left - 3, 50}, {left + 3, 50}, {50, top - 3}, {50, top + 3}})
      EXPECT_EQ(control.At(x, y), 0x00FF00u) << c.offset << ": " << x << "," << y;
    EXPECT_EQ(control.At(50, 50), c.centre) << c.offset;
    EXPECT_EQ(shadow.offsetHorizontal, c.offset);
  }
}

TEST(StylePreview, ACommentShapedStyleIsSampledAsARectangleAndKeepsItsShape) {
  CControl control(80, 60);
  CBoxStyle style = RedBox();
  style.shape = CZTShape::kCommentShape;
  CZTBoxStyle::DrawPreview(&control.dc, control.rect, style, nullptr);
  EXPECT_EQ(style.shape, CZTShape::kCommentShape);
  for (auto [x, y] : {std::pair{1, 1}, {78, 1}, {1, 58}, {78, 58}, {40, 30}})
    EXPECT_EQ(control.At(x, y), 0xFF0000u) << x << "," << y;
}

TEST(StylePreview, APictureSampleWithoutImageDrawsBackgroundAndBorder) {
  CControl control(40, 40);
  CZtImageStyle style;
  style.background.style = CBackground::STYLE_SIMPLE;
  style.background.color = kRed;
  style.style = BORDER_SINGLE;
  style.lineColor = 0;
  CZTBoxStyle::DrawPreview(&control.dc, control.rect, style, nullptr, nullptr);
  EXPECT_EQ(control.At(20, 20), 0xFF0000u);
  EXPECT_EQ(control.At(0, 20), 0x000000u);
  EXPECT_EQ(control.At(20, 39), 0x000000u);
}
