// Rich text conversions and field tags on the thread's hidden rich text, with the values of a
// real project's sub-chart.
#include <gtest/gtest.h>

#include <QTextBlock>

#include <cstring>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/CFixedLocaleInfo.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "richtext/RichFormats.h"
#include "ZTChart/richtext/RichHelper.h"
#include "richtext/RtfFormats.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "platform/OleDate.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace {

class CLocaleHost : public CNullHost {
public:
  XLocaleInfo* getLocaleInfo() const override { return &locale; }
  mutable CFixedLocaleInfo locale;
};

double FixedNow() {
  COleDateParts p;
  p.year = 2005, p.month = 3, p.day = 4;
  return PartsToOleDate(p);
}

CString Tag(EAutoTextTag kind) {
  CString tag;
  GetTagString(kind, tag);
  return tag;
}

CString FormatTag(unsigned short code) {
  CString tag;
  CHFTarget::GetTagFormat(tag, code);
  return tag;
}

// Plain text through the RTF writer, so that the tags stand inside real rich text.
CString Rich(const char* rtf) { return CString(std::u16string(rtf, rtf + std::strlen(rtf))); }

CString Rich(const CString& text) {
  CString rtf = text;
  CTextStyle style(CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT | CTextStyle::M_WEIGHT);
  style.SetFaceName(u"Arial");
  style.font.lfHeight = -10;
  style.font.lfWeight = 700;
  CRichHelper::ConvertTextToRTF(rtf, style);
  return rtf;
}

std::u16string Plain(CString rtf) {
  CRichHelper::ConvertRTFToText(rtf);
  return rtf.str();
}

class RichHelperTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XCreateProject(&project, &host, false, nullptr), 0);
    project->BeginUpdate(0, 0, false);
    XPtr<XChScenario> scenario;
    project->CreateScenario(&scenario, nullptr);
    scenario->CreateChart(&chart, nullptr, nullptr, u"Company", false);
    ASSERT_TRUE(chart && chart->GetMainSubChart(&main) && main);
    project->EndUpdate(0, false);
    SetOleDateClock(FixedNow);
  }
  void TearDown() override {
    SetOleDateClock(nullptr);
    CRichHelper::ReleaseRichEdit();
  }

  CLocaleHost host;
  XPtr<XProject> project;
  XPtr<XChart> chart;
  XPtr<XChSubChart> main;
};

}  // namespace

TEST_F(RichHelperTest, PublishTagsReplaceDatesAndKeepPageTags) {
  CString rtf = Rich(CString(u"Page ") + Tag(aatPageNumber) + u", " + Tag(aatToday) + FormatTag(0) + u" / " + Tag(aatToday));
  ASSERT_TRUE(CRichHelper::IsRTFTextContainsDateTags(rtf, GetHFTargetList()));
  ASSERT_TRUE(CRichHelper::ExposePublishTags(rtf, main.get(), GetHFTargetList()));
  EXPECT_EQ(Plain(rtf), (CString(u"Page ") + Tag(aatPageNumber) + u", 3/4/2005 / 3/4/2005").str());
  EXPECT_FALSE(CRichHelper::IsRTFTextContainsDateTags(rtf, GetHFTargetList()));
  // The values keep the tag's formatting.
  CAuxRichEdit& edit = CRichHelper::GetAuxiliaryRichWnd(false);
  edit.SetRTFText(rtf);
  QTextCursor at(&edit.Document());
  at.setPosition(Tag(aatPageNumber).GetLength() + 8);
  EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
  EXPECT_EQ(at.charFormat().fontPointSize(), 10);
}

TEST_F(RichHelperTest, HeaderFieldsOfARichTextTakeTheListsDefaultsAndKeepTheFormatting) {
  const CString rtf = Rich(CString(u"Page ") + Tag(aatPageNumber) + u" of " + Tag(aatChart));
  CHFTargetList list;
  list.SetDefaultValue(aatPageNumber, u"7");
  CString listed = rtf, global = rtf;
  ASSERT_TRUE(list.DoRTF(listed, main.get()));
  EXPECT_EQ(Plain(listed), u"Page 7 of Company");
  ASSERT_TRUE(ExposeAutoTextRTF(global, main.get()));
  EXPECT_EQ(Plain(global), u"Page 1 of Company");
  CAuxRichEdit& edit = CRichHelper::GetAuxiliaryRichWnd(false);
  edit.SetRTFText(listed);
  QTextCursor at(&edit.Document());
  at.setPosition(6);  // after the value "7"
  EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(RichHelperTest, TagsAreRemovedOrReplacedLaterOneFirst) {
  CString rtf = Rich(Tag(aatChart) + Tag(aatChart) + u" x");
  CString removed = rtf;
  EXPECT_TRUE(CRichHelper::ExposeTag(removed, aatChart, nullptr, true, GetHFTargetList()));
  EXPECT_EQ(Plain(removed), u" x");
  EXPECT_TRUE(CRichHelper::ExposeTag(rtf, aatChart, main.get(), false, GetHFTargetList()));
  EXPECT_EQ(Plain(rtf), u"CompanyCompany x");
  EXPECT_FALSE(CRichHelper::ExposeTag(rtf, aatChart, main.get(), false, GetHFTargetList()));
}

TEST_F(RichHelperTest, DateFormatsAreFoundAndSet) {
  const CString modified = Tag(aatModified) + FormatTag(7), today = Tag(aatToday) + FormatTag(12);
  CString rtf = Rich(CString(u"abcde") + today + u"0123456" + modified);
  WORD format = 99;
  ASSERT_TRUE(CRichHelper::GetFirstDateFormat(rtf, format, GetHFTargetList()));
  EXPECT_EQ(format, 12);
  EXPECT_FALSE(CRichHelper::GetFirstDateFormat(Rich(u"none"), format, GetHFTargetList()));

  CString same = Rich(today);
  EXPECT_FALSE(CRichHelper::FormatDateTags(same, 12, GetHFTargetList()));
  CString formatted = Rich(Tag(aatToday) + u" " + today + u" " + Tag(aatCreated));
  ASSERT_TRUE(CRichHelper::FormatDateTags(formatted, 3, GetHFTargetList()));
  EXPECT_EQ(Plain(formatted), (Tag(aatToday) + FormatTag(3) + u" " + Tag(aatToday) + FormatTag(3) + u" " + Tag(aatCreated) + FormatTag(3)).str());
}

TEST_F(RichHelperTest, ConversionsKeepParagraphsStyleAndConcatenate) {
  CTextStyle style(CTextStyle::M_COLOR | CTextStyle::M_ALIGN | CTextStyle::M_ITALIC);
  style.color = 0x0000FF;
  style.align = 6;
  style.font.lfItalic = 1;
  CString rtf = u"one\r\ntwo\vthree";
  CRichHelper::ConvertTextToRTF(rtf, style);
  EXPECT_EQ(Plain(rtf), u"one\r\ntwo\vthree");
  CString both;
  CRichHelper::ConcatenateRTF(rtf, Rich(u" more"), both);
  EXPECT_EQ(Plain(both), u"one\r\ntwo\vthree more");
  CString same;
  CRichHelper::ConcatenateRTF(CString(), rtf, same);
  EXPECT_EQ(same, rtf);
  CRichHelper::ConcatenateRTF(rtf, CString(), same);
  EXPECT_EQ(same, rtf);

  CAuxRichEdit& edit = CRichHelper::GetAuxiliaryRichWnd(false);
  edit.SetRTFText(both);
  CTextStyle read;
  QTextCursor first(&edit.Document());
  first.setPosition(1);
  SetFromRichFormats(read, first.charFormat(), first.blockFormat().alignment());
  EXPECT_EQ(read.color, 0x0000FFu);
  EXPECT_EQ(read.align, 6 | 0x18);
  EXPECT_EQ(read.font.lfItalic, 1);
  EXPECT_EQ(read.font.lfHeight, -12);
  // Rich text is stored in 7-bit form: raw characters beyond one byte in it lose their high byte.
  EXPECT_EQ(Plain(CString(u"{\\rtf1 rich \u0141}")), u"rich A");
}

// Text that is not RTF is plain text, converted and appended with every character it holds.
TEST_F(RichHelperTest, PlainTextKeepsCharactersBeyondOneByte) {
  for (const char16_t* text : {u"plain \u0141", u"Главный бухгалтер", u"Διευθυντής", u"営業部長\r\n총무"}) {
    EXPECT_EQ(Plain(CString(text)), text);
    CString both;
    CRichHelper::ConcatenateRTF(Rich(u"Title: "), CString(text), both);
    EXPECT_EQ(Plain(both), u"Title: " + std::u16string(text));
  }
}

TEST(RichFormats, StyleMaskLimitsWhatIsRead) {
  QTextCharFormat format = GetDefaultCharFormat();
  format.setFontPointSize(20);
  format.setFontWeight(QFont::Bold);
  CTextStyle some(CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT);
  SetFromRichFormats(some, format, Qt::AlignRight);
  EXPECT_EQ(some.members, CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT);
  EXPECT_EQ(some.font.lfHeight, -20);
  EXPECT_EQ(some.font.lfWeight, 0);
  CTextStyle all;
  SetFromRichFormats(all, format, Qt::AlignRight);
  EXPECT_EQ(all.members, 0x1FF & ~CTextStyle::M_STRIKE_OUT);  // the default format leaves strike-out open
  EXPECT_EQ(all.font.lfWeight, 700);
  EXPECT_EQ(all.align, 2 | 0x18);
  EXPECT_EQ(GetRichFormats(all).character.fontPointSize(), 20);
}

TEST(RichHelper, WrappingIsRemadeOnlyWhenItChanges) {
  CAuxRichEdit& plain = CRichHelper::GetAuxiliaryRichWnd(false);
  plain.SetText(u"kept");
  EXPECT_EQ(&CRichHelper::GetAuxiliaryRichWnd(false), &plain);
  CAuxRichEdit& wrapping = CRichHelper::GetAuxiliaryRichWnd(true);
  EXPECT_TRUE(wrapping.GetWordWrap());
  EXPECT_EQ(&CRichHelper::GetCurrentAuxiliaryRichWnd(), &wrapping);
  CRichHelper::ReleaseRichEdit();
}

TEST_F(RichHelperTest, RunsMarkTagsEvenInTheSurroundingFormat) {
  const CString rtf = Rich(CString(u"Page ") + Tag(aatPageNumber) + u" of all");
  std::vector<CRichHelper::CRichRange> ranges;
  CRichHelper::GetRichRangeList(rtf, ranges, GetHFTargetList());
  ASSERT_EQ(ranges.size(), 3u);
  EXPECT_FALSE(ranges[0].bTag);
  EXPECT_TRUE(ranges[1].bTag);
  EXPECT_EQ(ranges[1].cpMin, 5);
  EXPECT_EQ(ranges[1].cpMax, 5 + Tag(aatPageNumber).GetLength());
  EXPECT_EQ(ranges[2].style.font.lfWeight, 700);

  std::vector<CRichHelper::CRichRange> italic = {{CTextStyle(CTextStyle::M_ITALIC), 2, 4, false}};
  italic[0].style.font.lfItalic = 1;
  CString built;
  CRichHelper::CreateRichTextFromRichRangeList(built, u"abcdef", CTextStyle(), italic);
  std::vector<CRichHelper::CRichRange> read;
  CRichHelper::GetRichRangeList(built, read, GetHFTargetList());
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[1].cpMin, 2);
  EXPECT_EQ(read[1].style.font.lfItalic, 1);
}

TEST_F(RichHelperTest, HeaderRunsGiveTagValuesForTheSubChart) {
  std::vector<CRichHelper::CHFTag> tags;
  CRichHelper::FillHFTagsArray(tags, Rich(CString(u"Chart: ") + Tag(aatChart) + u"!"), main.get(), GetHFTargetList());
  ASSERT_EQ(tags.size(), 3u);
  EXPECT_EQ(tags[0].text.str(), u"Chart: ");
  EXPECT_EQ(tags[0].tag, -1);
  EXPECT_EQ(tags[1].text.str(), u"Company");
  EXPECT_EQ(tags[1].tag, aatChart);
  EXPECT_EQ(tags[1].style.font.lfWeight, 700);
  EXPECT_EQ(tags[2].text.str(), u"!");
}

TEST_F(RichHelperTest, SimplifiedTextKeepsBoxFormattingOnly) {
  CString rtf = Rich("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\\qc\\f0\\fs21\\b\\strike\\cf1 Re\\u1?d\\par}");
  ASSERT_TRUE(CRichHelper::GetSimplifiedRTFText(rtf, false, 0));
  CAuxRichEdit& edit = CRichHelper::GetAuxiliaryRichWnd(false);
  edit.SetRTFText(rtf);
  EXPECT_EQ(edit.Document().toPlainText(), "Red");
  QTextCursor at(&edit.Document());
  at.setPosition(1);
  EXPECT_EQ(at.charFormat().fontPointSize(), 10);
  EXPECT_TRUE(at.charFormat().fontWeight() >= QFont::Bold);
  EXPECT_FALSE(at.charFormat().fontStrikeOut());
  EXPECT_EQ(at.charFormat().foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(at.blockFormat().alignment(), Qt::AlignHCenter);
  CString controls = Rich("{\\rtf1 \\u1?\\u2?}");
  const CString before = controls;
  EXPECT_FALSE(CRichHelper::GetSimplifiedRTFText(controls, true, 2));
  EXPECT_EQ(controls, before);
}
