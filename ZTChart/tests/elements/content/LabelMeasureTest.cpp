// How a label measures for its cell: wrapping at the widest word, line
// limits that widen the text beyond the cell, and stretching to the cell's width.
#include <gtest/gtest.h>

#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/content/CZTBoxElement.h"

namespace {

CTextStyle Style(uint8_t wordWrap) {
  CTextStyle style;
  style.SetFaceName(u"Arial");
  style.font.lfHeight = -10;
  style.font.lfWeight = 400;
  style.wordWrap = wordWrap;
  return style;
}

constexpr std::u16string_view kSentence = u"one two three four five six seven eight nine ten eleven twelve";

TEST(LabelMeasure, ALineLimitWidensTheTextBeyondTheCell) {
  CZTLabel label(nullptr, nullptr, 0);
  int free = 0;
  const CDSize unlimited = label.GetTextSize(0.8, kSentence, CString(), Style(1), free);
  ASSERT_GT(free, 4);
  EXPECT_LE(unlimited.cx, 0.8);
  for (uint8_t limit : {2, 3, 4}) {
    int lines = 0;
    const CDSize size = label.GetTextSize(0.8, kSentence, CString(), Style(limit), lines);
    EXPECT_LE(lines, limit) << int(limit);
    EXPECT_GT(size.cx, 0.8) << int(limit);
    EXPECT_LT(size.cy, unlimited.cy) << int(limit);
  }
}

TEST(LabelMeasure, AWordWiderThanTheCellSetsTheWidth) {
  CZTLabel label(nullptr, nullptr, 0);
  int lines = 0;
  constexpr std::u16string_view word = u"extraordinarily";
  const CDSize oneLine = label.GetTextSize(0.0, word, CString(), Style(0), lines);
  const CDSize pad = label.GetTextSize(0.0, u"", CString(), Style(0), lines);
  for (double width : {0.1, 0.0, -1.0}) {
    const CDSize wrapped = label.GetTextSize(width, word, CString(), Style(1), lines);
    EXPECT_EQ(lines, 1) << width;
    EXPECT_NEAR(wrapped.cx, oneLine.cx - pad.cx, 1e-3) << width;
  }
}

TEST(LabelMeasure, ACaptionGoesBeforeTheText) {
  CZTLabel label(nullptr, nullptr, 0);
  int lines = 0;
  const CDSize plain = label.GetTextSize(0.0, u"Text", CString(), Style(0), lines);
  const CDSize captioned = label.GetTextSize(0.0, u"Text", CString(u"Name:"), Style(0), lines);
  EXPECT_GT(label.GetLabelSize().cx, 0.0);
  EXPECT_NEAR(captioned.cx, plain.cx + label.GetLabelSize().cx, 1e-9);
}

TEST(LabelMeasure, SpaceAroundTheTextIsNotMeasured) {
  CZTLabel label(nullptr, nullptr, 0);
  for (uint8_t wordWrap : {0, 1}) {
    int lines = 0;
    const CDSize plain = label.GetTextSize(2.0, u"Two words", CString(), Style(wordWrap), lines);
    for (const char16_t* spaced : {u" Two words", u"Two words\t", u"\r\n Two words \v\f"}) {
      const CDSize size = label.GetTextSize(2.0, spaced, CString(), Style(wordWrap), lines);
      EXPECT_EQ(size.cx, plain.cx) << int(wordWrap);
      EXPECT_EQ(size.cy, plain.cy) << int(wordWrap);
    }
  }
}

TEST(LabelMeasure, ANarrowLabelIsStretchedToItsCell) {
  CZTLabel label(nullptr, nullptr, 0);
  bool multiLine = true;
  const CDSize stretched = label.GetItemSize(multiLine, 3.0, nullptr);
  EXPECT_FALSE(multiLine);
  EXPECT_DOUBLE_EQ(stretched.cx, 3.0);
  EXPECT_DOUBLE_EQ(label.GetTextSize().cx, 3.0);
  label.SetItemRect(CDRect(1.0, 2.0, 2.5, 2.25));
  EXPECT_DOUBLE_EQ(label.GetTextOrigin().x, 1.0);
  EXPECT_DOUBLE_EQ(label.GetTextSize().cx, 1.5);
  label.ExtendHorSize(0.5);
  EXPECT_DOUBLE_EQ(label.GetSize().cx, 2.0);
  label.SetItemHeight(0.5);
  EXPECT_DOUBLE_EQ(label.GetTextSize().cy, 0.5);
}

}  // namespace
