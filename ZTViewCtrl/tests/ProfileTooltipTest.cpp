// The profile callout's geometry: the room its shadow takes, the centring of low content, and the
// blur that softens its shadow.
#include <gtest/gtest.h>

#include <QImage>

#include "panels/tooltips/ProfileTooltip.h"

namespace {

// Content of a fixed size, no profile: no border and the default shadow style.
class CFixedContentTooltip : public CProfileTooltip {
public:
  explicit CFixedContentTooltip(CSize content) : m_content(content) {}
  void getContentSize(CSize& size) override { size = m_content; }

private:
  CSize m_content;
};

TEST(ProfileTooltipTest, ShadowMarginsByKindAndDirection) {
  // Offsets of 0.1 by 0.05 inch at 100 dpi: 10 by 5 pixels.
  const struct {
    EShadowStyle style;
    EShadowDir direction;
    CRect margin;
  } cases[] = {
      {SHADOW_POINT_LIGHT_DROP, SHADOW_RIGHT_DOWN, CRect(10, 0, -10, -5)},
      {SHADOW_POINT_LIGHT_DROP, SHADOW_LEFT_UP, CRect(10, 5, -10, 0)},
      {SHADOW_RAISED, SHADOW_RIGHT_DOWN, CRect(10, 5, -10, -5)},
      {SHADOW_SUNKEN_LINE, SHADOW_RIGHT_DOWN, CRect(20, 10, -20, -10)},
      {SHADOW_DROP, SHADOW_RIGHT_DOWN, CRect(0, 0, -9, -4)},
      {SHADOW_DROP, SHADOW_LEFT_DOWN, CRect(9, 0, 0, -4)},
      {SHADOW_DROP, SHADOW_LEFT_UP, CRect(9, 4, 0, 0)},
      {SHADOW_DROP, SHADOW_RIGHT_UP, CRect(0, 4, -9, 0)},
  };
  for (const auto& c : cases) {
    CShadowStyle shadow;
    shadow.style = c.style;
    shadow.direction = c.direction;
    shadow.offsetHorizontal = 0.1;
    shadow.offsetVertical = 0.05;
    EXPECT_EQ(CProfileTooltip::ShadowMargin(shadow, 100, 100), c.margin) << c.style << " " << c.direction;
  }
}

TEST(ProfileTooltipTest, ContentLowerThanTwoPointersIsCentredInTheirHeight) {
  // Without a shadow offset the default shadow still takes one pixel right and below.
  const struct {
    int height, margin, total;
  } cases[] = {{10, 10, 31}, {20, 5, 31}, {29, 0, 30}, {30, 0, 31}, {50, 0, 51}};
  for (const auto& c : cases) {
    CFixedContentTooltip tooltip(CSize(40, c.height));
    CSize size;
    tooltip.getSizeForRendering(size);
    EXPECT_EQ(tooltip.GetVerticalMargin(), c.margin) << c.height;
    EXPECT_EQ(size, CSize(40 + 1 + 15, c.total)) << c.height;
  }
}

TEST(ProfileTooltipTest, BorderInsetOfEachBorderKind) {
  const int expected[] = {0, 0, 1, 2, 3, 4, 4, 5, 6, 7, 5, 6, 7, 0};
  for (int style = 0; style < int(std::size(expected)); ++style)
    EXPECT_EQ(CProfileTooltip::BorderInset(style), expected[style]) << style;
}

TEST(ProfileTooltipTest, TheBlurAveragesTheSquareCutAtTheEdges) {
  QImage image(9, 9, QImage::Format_ARGB32);
  image.fill(Qt::white);
  image.setPixel(4, 4, qRgb(0, 0, 0));
  ASSERT_TRUE(CProfileTooltip::Blur(image, 4));
  EXPECT_EQ(image.pixel(4, 4), qRgba(48 * 255 / 49, 48 * 255 / 49, 48 * 255 / 49, 0));
  // A corner takes a 4 x 4 square, which does not reach the black pixel; (1, 1) takes 5 x 5.
  EXPECT_EQ(image.pixel(0, 0), qRgba(255, 255, 255, 0));
  EXPECT_EQ(image.pixel(1, 1), qRgba(24 * 255 / 25, 24 * 255 / 25, 24 * 255 / 25, 0));
  // Not 32-bit: left as it is.
  QImage grey(3, 3, QImage::Format_Grayscale8);
  grey.fill(7);
  EXPECT_FALSE(CProfileTooltip::Blur(grey, 4));
  EXPECT_EQ(grey.constScanLine(1)[1], 7);
}

}  // namespace
