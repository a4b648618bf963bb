// Multi-line GDI text: counting lines, breaking them, placing origins and drawing with shadows,
// seen through the text runs that reach the device. A fixed-pitch font keeps widths simple.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/SpyDevice.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "ZTChart/text/GdiText.h"
#include "platform/FixedText.h"
#include "platform/gdi/CDC.h"

namespace {

class CTextSpy : public CSpyDevice {
public:
  void DrawText(const CTextRun& run) override { runs.push_back(run); }
  std::vector<CTextRun> runs;
};

class GdiTextTest : public ::testing::Test {
protected:
  GdiTextTest() : dc(&device) {
    LOGFONT lf{};
    lf.lfHeight = -20;
    lf.lfWeight = FW_NORMAL;
    SetFixedText(lf.lfFaceName, u"Courier New");
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    charWidth = dc.GetTextExtent(u"0", 1).cx;
    lineHeight = dc.GetTextExtent(u"0", 1).cy;
  }

  std::vector<std::u16string> Texts() const {
    std::vector<std::u16string> texts;
    for (const CTextRun& run : device.runs) texts.push_back(run.text);
    return texts;
  }

  CTextSpy device;
  CDC dc;
  CFont font;
  int charWidth = 0;
  int lineHeight = 0;
};

TEST_F(GdiTextTest, LinesBreakAtTheStylesPlaces) {
  struct Case {
    const char16_t* text;
    int chars;  // width in characters
    TruncateStyle style;
    int breakPos;  // -1: a text of several lines, which is never broken whole
    int lines;
  };
  const Case cases[] = {
      {u"abc def ghi", 7, TRUNCATE_AT_SPACES, 7, 2},
      {u"abc def ghi", 5, TRUNCATE_AT_SPACES, 3, 3},
      {u"abcdefghij", 5, TRUNCATE_AT_SPACES, 5, 2},  // no space: any character
      {u"ab,cd,ef", 4, TRUNCATE_AT_PUNCTUATION, 3, 3},
      {u"ab,cd,ef", 4, TRUNCATE_AT_SPACES, 4, 2},
      {u"ab,cd,ef", 4, TRUNCATE_SINGLE_LINE, 3, 3},
      {u"ab\"cd", 4, TRUNCATE_AT_PUNCTUATION, 4, 2},  // not after a quote
      {u"abcdefghij", 0, TRUNCATE_ANY_CHARACTER, 0, 0},  // nothing fits: the line is dropped
      {u"  abc  ", 3, TRUNCATE_AT_SPACES, 1, 1},  // counted trimmed
      {u"word\r\n", 5, TRUNCATE_AT_SPACES, -1, 2},     // a trailing break adds an empty line
      {u"a\n\nb", 5, TRUNCATE_AT_SPACES, -1, 2},       // the second line feed is skipped
      {u"a\r\rb", 5, TRUNCATE_AT_SPACES, -1, 3},
  };
  for (const Case& c : cases) {
    const int width = c.chars * charWidth;
    if (c.breakPos >= 0) EXPECT_EQ(GetBreakPos(&dc, c.text, width, c.style), c.breakPos) << c.chars;
    EXPECT_EQ(GetCountString(&dc, c.text, width, c.style), c.lines) << c.chars;
  }
}

TEST_F(GdiTextTest, OriginsFollowAlignmentAndDirection) {
  const CRect rect(10, 20, 110, 70);
  struct Case {
    UINT align;
    ELSTextDir dir;
    CPoint origin;
  };
  const Case cases[] = {
      {0, TEXTDIR_HORIZONTAL, {10, 20}},   {4 | 16, TEXTDIR_HORIZONTAL, {10, 20}},
      {2, TEXTDIR_HORIZONTAL, {110, 20}},  {6, TEXTDIR_HORIZONTAL, {60, 20}},
      {8, TEXTDIR_HORIZONTAL, {10, 70}},   {24, TEXTDIR_HORIZONTAL, {10, 40}},
      {0, TEXTDIR_DOWNWARDS, {110, 20}},   {2, TEXTDIR_DOWNWARDS, {110, 70}},
      {6, TEXTDIR_DOWNWARDS, {110, 45}},   {8, TEXTDIR_DOWNWARDS, {10, 20}},
      {24, TEXTDIR_DOWNWARDS, {65, 20}},   {0, TEXTDIR_UPWARDS, {10, 70}},
      {2, TEXTDIR_UPWARDS, {10, 20}},      {8, TEXTDIR_UPWARDS, {110, 70}},
      {6 | 24, TEXTDIR_UPWARDS, {55, 45}},
  };
  for (const Case& c : cases) {
    dc.SetTextAlign(c.align);
    const CPoint origin = GetMultiTextOrigin(&dc, c.align, 10, c.dir, rect);
    EXPECT_EQ(origin.x, c.origin.x) << c.align << " " << c.dir;
    EXPECT_EQ(origin.y, c.origin.y) << c.align << " " << c.dir;
    // Vertical centring is done by the origin, so the context keeps only the horizontal bits.
    EXPECT_EQ(dc.GetTextAlign(), (c.align & 24) == 24 ? c.align & 6 : c.align);
  }
}

TEST_F(GdiTextTest, ShadowsDrawTheirCopiesBeforeTheText) {
  struct Copy {
    int dx, dy;
    BYTE grey;
  };
  struct Case {
    EShadowStyle kind;
    const CDSize* offset;
    std::vector<Copy> copies;  // the text itself last
  };
  const CDSize stepped(3, 1), flat(2, 0), rounded(-2.5, 0.4);
  constexpr BYTE first = 0x20, second = 0xc0, text = 0x50;
  const Case cases[] = {
      {SHADOW_CONTINUOUS_DROP, &stepped, {{1, 0, first}, {2, 0, first}, {3, 1, first}, {0, 0, text}}},
      {SHADOW_RAISED,
       &stepped,
       {{1, 0, first}, {2, 0, first}, {3, 1, first}, {-1, 0, second}, {-2, 0, second}, {-3, -1, second}, {0, 0, text}}},
      {SHADOW_SUNKEN, &flat, {{1, 0, second}, {2, 0, second}, {-1, 0, first}, {-2, 0, first}, {0, 0, text}}},
      {SHADOW_DROP, &rounded, {{-3, 0, first}, {0, 0, text}}},
      {SHADOW_DROP, nullptr, {{0, 0, first}, {0, 0, text}}},
      {SHADOW_CONTINUOUS_DROP, nullptr, {{0, 0, text}}},
      {SHADOW_NONE, &stepped, {{0, 0, text}}},
  };
  for (const Case& c : cases) {
    CShadowStyle shadow;
    shadow.style = c.kind;
    shadow.shadowColor = RGB(first, first, first);
    shadow.hiliteColor = RGB(second, second, second);
    dc.SetTextColor(RGB(text, text, text));
    device.runs.clear();
    DrawWithShadow(&dc, CPoint(40, 40), CRect(0, 0, 200, 100), u"ab", &shadow, c.offset, true);
    ASSERT_EQ(device.runs.size(), c.copies.size()) << c.kind;
    const CTextRun& main = device.runs.back();
    for (size_t i = 0; i < c.copies.size(); ++i) {
      EXPECT_DOUBLE_EQ(device.runs[i].x - main.x, c.copies[i].dx) << c.kind << " copy " << i;
      EXPECT_DOUBLE_EQ(device.runs[i].y - main.y, c.copies[i].dy) << c.kind << " copy " << i;
      EXPECT_EQ(device.runs[i].color.GetR(), c.copies[i].grey) << c.kind << " copy " << i;
    }
    EXPECT_EQ(dc.GetTextColor(), RGB(text, text, text));
  }
}

TEST_F(GdiTextTest, LowRectanglesDrawTheFirstParagraphWhole) {
  const CString text(u"first paragraph that is long\nsecond");
  CRect low(0, 0, 5 * charWidth, 2 * lineHeight - lineHeight / 3 - 1);
  DrawMultiText(&dc, text, low, 0, TEXTDIR_HORIZONTAL, TRUNCATE_AT_SPACES, nullptr, nullptr, false);
  EXPECT_EQ(Texts(), std::vector<std::u16string>{u"first paragraph that is long"});
  device.runs.clear();
  CRect single(0, 0, 100 * charWidth, 10 * lineHeight);
  DrawMultiText(&dc, text, single, 0, TEXTDIR_HORIZONTAL, TRUNCATE_SINGLE_LINE, nullptr, nullptr, false);
  EXPECT_EQ(Texts(), std::vector<std::u16string>{u"first paragraph that is long"});
}

TEST_F(GdiTextTest, MultiLineTextBreaksIntoBandsThatStopAtTheRectangle) {
  struct Case {
    const char16_t* text;
    int lines;  // rectangle height in lines
    UINT align;
    ELSTextDir dir;
    std::vector<std::u16string> drawn;
    std::vector<int> bands;  // the band of each line drawn
    int top;  // of the rectangle afterwards, in lines (horizontal) or its left edge (upwards)
  };
  const Case cases[] = {
      {u"abc def ghi\nxy", 10, 0, TEXTDIR_HORIZONTAL, {u"abc", u"def", u"ghi", u"xy"}, {0, 1, 2, 3}, 0},
      {u"abc def ghi\nxy", 10, 8, TEXTDIR_HORIZONTAL, {u"abc", u"def", u"ghi", u"xy"}, {0, 1, 2, 3}, 6},
      {u"abc def ghi\nxy", 10, 24, TEXTDIR_HORIZONTAL, {u"abc", u"def", u"ghi", u"xy"}, {0, 1, 2, 3}, 3},
      {u"abc def ghi\nxy", 2, 0, TEXTDIR_HORIZONTAL, {u"abc", u"def"}, {0, 1}, 0},
      {u"abcdefgh ij", 10, 0, TEXTDIR_HORIZONTAL, {u"abcde", u"fgh", u"ij"}, {0, 1, 2}, 0},
      {u"abc\n\ndef", 10, 0, TEXTDIR_HORIZONTAL, {u"abc", u"def"}, {0, 1}, 0},
      {u"abc\r\rdef", 10, 0, TEXTDIR_HORIZONTAL, {u"abc", u"def"}, {0, 2}, 0},  // the empty line takes a band
      {u"abc def", 10, 0, TEXTDIR_UPWARDS, {u"abc", u"def"}, {0, 1}, 0},
  };
  for (const Case& c : cases) {
    device.runs.clear();
    const bool horizontal = c.dir == TEXTDIR_HORIZONTAL;
    const int along = 5 * charWidth, across = c.lines * lineHeight;
    CRect rect = horizontal ? CRect(0, 0, along, across) : CRect(0, 0, across, along);
    dc.SetTextAlign(TA_LEFT);
    DrawMultiText(&dc, c.text, rect, c.align, c.dir, TRUNCATE_AT_SPACES, nullptr, nullptr, false);
    EXPECT_EQ(Texts(), c.drawn) << c.align;
    EXPECT_EQ(horizontal ? rect.top : rect.left, c.top * lineHeight) << c.align;
    EXPECT_EQ(dc.GetTextAlign(), UINT(TA_LEFT));
    ASSERT_EQ(device.runs.size(), c.bands.size());
    for (size_t i = 1; i < device.runs.size(); ++i) {
      const double step = horizontal ? device.runs[i].y - device.runs[0].y : device.runs[i].x - device.runs[0].x;
      EXPECT_DOUBLE_EQ(step, c.bands[i] * lineHeight) << c.align << " line " << i;
    }
  }
}

TEST_F(GdiTextTest, ALineTooNarrowForOneCharacterStillShowsOneAtATime) {
  CRect narrow(0, 0, charWidth / 2, 10 * lineHeight);
  DrawMultiText(&dc, u"ab", narrow, 0xFFFFFFFF, TEXTDIR_HORIZONTAL, TRUNCATE_ANY_CHARACTER, nullptr, nullptr,
                          false);
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"a", u"b"}));
  EXPECT_EQ(GetCountString(&dc, u"ab", charWidth / 2, TRUNCATE_ANY_CHARACTER), 0);
}

}  // namespace
