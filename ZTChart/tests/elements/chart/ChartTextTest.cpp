// Measuring and drawing chart texts: line heights, wrapping at the widest word, string formats,
// font styles a face lacks, and the copies a text shadow draws.
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/SpyDevice.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/StringFormat.h"

using namespace Gdiplus;

namespace {

CTextStyle Style(const char16_t* face = u"Arial", uint8_t wordWrap = 0, uint8_t align = 0) {
  CTextStyle style;
  style.SetFaceName(face);
  style.font.lfHeight = -10;
  style.font.lfWeight = 400;
  style.wordWrap = wordWrap;
  style.align = align;
  return style;
}

TEST(ChartText, AnEmptyTextIsOneLineAsHighAsAZero) {
  const CTextStyle style = Style();
  const CDSize zero = CZTChart::GetTextSize(CString(u"0"), style, 0);
  int lines = 0;
  const CDSize empty = CZTChart::GetTextSize(CString(), style, 0, &lines);
  EXPECT_EQ(lines, 1);
  EXPECT_DOUBLE_EQ(empty.cy, zero.cy);
  // Width: "0" is its own width plus 0.4 of it; nothing is the extra alone.
  EXPECT_NEAR(empty.cx, zero.cx * 0.4 / 1.4, 1e-6);
  EXPECT_GT(empty.cx, 0.0);
}

TEST(ChartText, WrappedTextIsNeverNarrowerThanItsWidestWord) {
  const CTextStyle wrap = Style(u"Arial", 1);
  const CString text(u"ab cd extraordinarily ef");
  const CDSize word = CZTChart::GetTextSize(CString(u"extraordinarily"), Style(), 0);
  const CDSize extra = CZTChart::GetTextSize(CString(), Style(), 0);
  int lines = 0;
  const CDSize narrow = CZTChart::GetTextSize(text, wrap, 0.1, &lines);
  EXPECT_GE(lines, 2);
  EXPECT_NEAR(narrow.cx, word.cx - extra.cx, 1e-3);  // the word itself, on its own line
  EXPECT_GT(narrow.cy, 1.5 * extra.cy);
  int oneLine = 0;
  const CDSize wide = CZTChart::GetTextSize(text, wrap, 10.0, &oneLine);
  EXPECT_EQ(oneLine, 1);
  EXPECT_GT(wide.cx, narrow.cx);
}

TEST(ChartText, RightAlignedTextNeverMeasuresTrailingSpaces) {
  struct Case {
    uint8_t wordWrap, align;
    bool allowWrap, metafile;
    int32_t flags;
    StringAlignment horizontal;
  } cases[] = {
      {0, 0, true, false, StringFormatFlagsMeasureTrailingSpaces, StringAlignmentNear},
      {0, 2, true, false, StringFormatFlagsNoClip, StringAlignmentFar},
      {0, 6, true, false, StringFormatFlagsMeasureTrailingSpaces, StringAlignmentCenter},
      {1, 0, true, false, StringFormatFlagsNoClip, StringAlignmentNear},
      {0, 4, false, false, StringFormatFlagsNoWrap, StringAlignmentNear},
      {0, 2, false, true, StringFormatFlagsNoClip, StringAlignmentFar},
  };
  for (const Case& c : cases) {
    CViewInfo info;
    info.SetDCMetafile(c.metafile, false);
    const std::unique_ptr<StringFormat> format(
        CZTChart::GetStringFormat(Style(u"Arial", c.wordWrap, c.align), &info, c.allowWrap, -1, false));
    EXPECT_EQ(format->GetFlags(), c.flags) << int(c.align) << " " << c.allowWrap;
    EXPECT_EQ(format->GetAlignment(), c.horizontal) << int(c.align);
  }
  const std::unique_ptr<StringFormat> bottom(CZTChart::GetStringFormat(Style(u"Arial", 0, 8), nullptr, true, -1, true));
  EXPECT_EQ(bottom->GetLineAlignment(), StringAlignmentFar);
  EXPECT_EQ(bottom->GetTrimming(), StringTrimmingEllipsisCharacter);
  const std::unique_ptr<StringFormat> given(CZTChart::GetStringFormat(Style(u"Arial", 0, 8), nullptr, true, 1, false));
  EXPECT_EQ(given->GetLineAlignment(), StringAlignmentCenter);
}

TEST(ChartText, AStyleTheFaceLacksFallsBackToTheFirstItOffers) {
  LOGFONT font{};
  font.lfWeight = 700;
  SetFixedText(font.lfFaceName, std::u16string_view(u"Arial"));
  EXPECT_EQ(CZTChart::GetFontStyle(font), FontStyleBold);
  font.lfUnderline = 1;
  EXPECT_EQ(CZTChart::GetFontStyle(font), FontStyleBold | FontStyleUnderline);
  // Z003 comes in italic alone.
  font.lfUnderline = 0;
  SetFixedText(font.lfFaceName, std::u16string_view(u"Z003"));
  EXPECT_EQ(CZTChart::GetFontStyle(font), FontStyleItalic);
  // A face the system lacks keeps the style asked for.
  SetFixedText(font.lfFaceName, std::u16string_view(u"No Such Face"));
  EXPECT_EQ(CZTChart::GetFontStyle(font), FontStyleBold);
}

// Keeps where each text run is drawn.
class CTextSpy : public CSpyDevice {
public:
  std::vector<CTextRun> runs;
  void DrawText(const CTextRun& run) override { runs.push_back(run); }
};

TEST(ChartText, AShadowDrawsACopyPerPixelOfItsOffset) {
  struct Case {
    EShadowStyle kind;
    size_t copies;
    Gdiplus::ARGB firstColour;
  } cases[] = {
      {SHADOW_DROP, 1, 0xFF0000FF},
      {SHADOW_DIFFUSE_LIGHT_DROP, 5, 0xFF00FF00},
      {SHADOW_RAISED, 10, 0xFF0000FF},
      {SHADOW_SUNKEN, 10, 0xFF00FF00},
  };
  for (const Case& c : cases) {
    CTextSpy spy;
    Graphics g(&spy);
    g.SetPageUnit(UnitInch);
    CShadowStyle shadow;
    shadow.style = c.kind;
    shadow.offsetHorizontal = 0.05;
    shadow.shadowColor = 0xFF0000;  // blue
    shadow.hiliteColor = 0x00FF00;  // green
    CTextStyle style = Style();
    style.color = 0x0000FF;
    CZTChart::DrawTextW(&g, nullptr, CString(u"Text"), RectF(1, 1, 2, 1), style, &shadow, true, -1, false, nullptr);
    ASSERT_EQ(spy.runs.size(), c.copies + 1) << c.kind;
    EXPECT_EQ(spy.runs.front().color.GetValue(), c.firstColour) << c.kind;
    EXPECT_EQ(spy.runs.back().color.GetValue(), 0xFFFF0000u) << c.kind;  // the text, red, last
    if (c.kind == SHADOW_DIFFUSE_LIGHT_DROP) {
      // 4.8 pixels in five steps of 0.05 / 4.8 inch.
      // 4.8 pixels in five steps of 0.05 / 4.8 inch; the device gets the runs in points.
      for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(spy.runs[i].x - spy.runs.back().x, (i + 1) * 0.05 / 4.8 * 72, 1e-3) << i;
    }
    if (c.kind == SHADOW_RAISED) EXPECT_LT(spy.runs[5].x, spy.runs[0].x);  // the second pass on the other side
  }
}

}  // namespace
