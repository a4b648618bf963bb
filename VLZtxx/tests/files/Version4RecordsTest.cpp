// The style and format records of version-4 files as the engine's styles make them.
#include <gtest/gtest.h>

#include <vector>

#include "VLZtsm/CZT4QXColor.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "files/earliest/Version4Records.h"

namespace {

WORD WordAt(const ZTX::CFixedRecord& record, size_t at) {
  return static_cast<WORD>(record.Bytes()[at] | record.Bytes()[at + 1] << 8);
}

TEST(Version4RecordsTest, ShapesMapToTheirCodes) {
  struct CCase {
    int shape;
    WORD box, chart;
  } cases[] = {{0, 0, 0}, {1, 10, 10}, {2, 1, 1}, {6, 4, 4}, {12, 24, 24}, {13, 1, 0}};
  for (const CCase& c : cases) {
    EXPECT_EQ(ZTX::ShapeCode(c.shape, false), c.box) << c.shape;
    EXPECT_EQ(ZTX::ShapeCode(c.shape, true), c.chart) << c.shape;
  }
}

TEST(Version4RecordsTest, BoxFramesCarryFrameBorderAndLineColour) {
  CBoxStyle style(0x1F);
  style.shape = SHAPE_ROUND_RECTANGLE;
  style.style = BORDER_DOUBLE;
  style.lineStyle = LINE_DOTTED;
  style.lineColor = 0x00112233;
  const ZTX::CFixedRecord box = ZTX::BoxFrame(style, false), chart = ZTX::BoxFrame(style, true);
  EXPECT_EQ(WordAt(box, 0), 16);
  EXPECT_EQ(WordAt(box, 2), 1);
  EXPECT_EQ(WordAt(box, 4), 2);
  EXPECT_EQ(WordAt(chart, 4), 0);  // the chart's own frame style is never written
  EXPECT_EQ(WordAt(box, 8), 3);
  // Red, blue, green.
  EXPECT_EQ(box.Bytes()[10], 0x33);
  EXPECT_EQ(box.Bytes()[11], 0x11);
  EXPECT_EQ(box.Bytes()[12], 0x22);
}

TEST(Version4RecordsTest, ShadowOffsetsTakeTheirSignsFromTheDirection) {
  const CZT4QXColor palette;
  struct CCase {
    EShadowDir direction;
    double first, second;
    int16_t atSix, atFour;
  } cases[] = {
      {SHADOW_RIGHT_DOWN, 0.5, 0.25, 72, 36},
      {SHADOW_LEFT_DOWN, 0.5, 0.25, -72, 36},
      {SHADOW_LEFT_UP, 0.5, 0.25, -72, -36},
      {SHADOW_RIGHT_UP, 0.5, 0.25, 72, -36},
      {SHADOW_RIGHT_DOWN, -0.5, 0.0, -72, 0},  // a negative offset stays as it is
  };
  for (const CCase& c : cases) {
    CShadowStyle shadow(0x3F);
    shadow.style = SHADOW_DROP;
    shadow.direction = c.direction;
    shadow.offsetHorizontal = c.first, shadow.offsetVertical = c.second;
    const ZTX::CFixedRecord record = ZTX::Shadow(shadow, palette);
    EXPECT_EQ(static_cast<int16_t>(WordAt(record, 6)), c.atSix) << c.direction;
    EXPECT_EQ(static_cast<int16_t>(WordAt(record, 4)), c.atFour) << c.direction;
  }
  CShadowStyle unknown(0x3F);
  unknown.style = static_cast<EShadowStyle>(12);
  EXPECT_EQ(WordAt(ZTX::Shadow(unknown, palette), 2), 0);
}

TEST(Version4RecordsTest, BranchStylesGiveCodeAndVariant) {
  struct CCase {
    int style;
    int32_t first;
    WORD code, variant;
  } cases[] = {{0, 0, 0, 0}, {1, 0, 0, 2}, {2, 0, 0, 1}, {4, 10, 1, 0xFFFF}, {7, 10, 15, 0}, {20, 0, 34, 0}, {24, 0, 16, 0}, {99, 0, 0, 0}};
  for (const CCase& c : cases) {
    const auto [code, variant] = ZTX::BranchCodes(c.style, c.first);
    EXPECT_EQ(code, c.code) << c.style;
    EXPECT_EQ(variant, c.variant) << c.style;
  }
  EXPECT_EQ(ZTX::AssistantCode(0x35), 29);
  EXPECT_EQ(ZTX::AssistantCode(0xF5), 33);
  EXPECT_EQ(ZTX::AssistantCode(7), 29);
}

TEST(Version4RecordsTest, FontFlagsAndArrowsFollowTheirRules) {
  CTextStyle style(0x7FF);
  style.font.lfWeight = 549;
  EXPECT_EQ(ZTX::FontFlags(style), 0u);
  style.font.lfWeight = 550;
  style.font.lfItalic = 1;
  style.font.lfStrikeOut = 1;
  EXPECT_EQ(ZTX::FontFlags(style), 0x403u);
  style.font.lfHeight = -14;
  EXPECT_EQ(ZTX::FontSize(style), 14u);
  for (int d = 1; d <= 8; ++d) {
    const bool start = d == 4 || d == 6 || d == 7 || d == 8;
    EXPECT_EQ(WordAt(ZTX::Arrow(true, d), 8), start ? 1 : 0) << d;
    EXPECT_EQ(WordAt(ZTX::Arrow(false, d), 8), start ? 0 : 1) << d;
  }
}

}  // namespace
