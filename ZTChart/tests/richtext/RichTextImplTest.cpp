// The engine's rich-text service: texts built piece by piece, read character by character, and
// their field tags.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/richtext/RichTextImpl.h"
#include "ZTChart/text/HeaderFooterFields.h"

namespace {

CTextStyle ArialBold10() {
  CTextStyle style(CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT | CTextStyle::M_WEIGHT | CTextStyle::M_ALIGN);
  style.SetFaceName(u"Arial");
  style.font.lfHeight = -10;
  style.font.lfWeight = 700;
  style.align = 6;
  return style;
}

struct ReadChar {
  char16_t ch;
  CTextStyle style;
};

// Reads every character, as the engine does, until the service releases the text.
std::vector<ReadChar> ReadAll(CRichTextImpl& service) {
  std::vector<ReadChar> out;
  for (int at = 0;; ++at) {
    CTextStyle style;
    std::u16string text;
    if (!service.GetCharOrRelease(at, style, text)) break;
    out.push_back({text.at(0), style});
  }
  return out;
}

class RichTextImplTest : public testing::Test {
protected:
  void TearDown() override { CRichHelper::ReleaseRichEdit(); }
  CRichTextImpl service{GetHFTargetList()};
};

// A list of one date field, tagged "<date>".
class COneDateField : public IFieldTagList, public IFieldTag {
public:
  const IFieldTag* GetTag(EAutoTextTag kind) const override { return kind == aatToday ? this : nullptr; }
  EAutoTextTag GetType() const override { return aatToday; }
  void GetTag(CString& tag) const override { tag = u"<date>"; }
  void GetTagValue(CString& value, unsigned short, XChSubChart*) const override { value = u"today"; }
  bool IsFormattingSupported() const override { return true; }
  unsigned short GetDefaultFormat() const override { return 5; }
};

}  // namespace

TEST_F(RichTextImplTest, BuiltTextReadsBackCharacterByCharacter) {
  service.SetTextW(u"Hello world", ArialBold10());
  service.SetTextFlags(6, 0x400);
  service.SetTextColor(6, 0x0000FF);
  service.SetTextSize(8, 14);
  service.SetTextFontW(u"!", u"Courier New");
  CTextStyle style;
  std::u16string rtf;
  service.GetRichTextAndRelease(style, rtf);
  EXPECT_EQ(std::u16string(style.font.lfFaceName), u"Arial");
  EXPECT_EQ(style.align, 6 | 0x18);

  service.SetRichText(CTextStyle(), rtf.c_str(), nullptr);
  const std::vector<ReadChar> chars = ReadAll(service);
  ASSERT_EQ(chars.size(), 12u);
  EXPECT_EQ(chars[0].ch, u'H');
  EXPECT_EQ(chars[0].style.font.lfWeight, 700);
  EXPECT_EQ(chars[0].style.font.lfStrikeOut, 0);
  EXPECT_EQ(chars[0].style.font.lfHeight, -10);
  EXPECT_EQ(chars[0].style.align, 6 | 0x18);
  EXPECT_EQ(chars[6].style.font.lfWeight, 400);
  EXPECT_EQ(chars[6].style.font.lfStrikeOut, 1);
  EXPECT_EQ(chars[6].style.color, 0x0000FFu);
  EXPECT_EQ(chars[8].style.font.lfHeight, -14);
  EXPECT_EQ(chars[11].ch, u'!');
  EXPECT_EQ(std::u16string(chars[11].style.font.lfFaceName), u"Courier New");
  std::u16string after;
  service.GetTextAndRelease(after);
  EXPECT_EQ(after, u"") << "the last read released the text";
}

TEST_F(RichTextImplTest, InnerParagraphMarkIsACharacterAndTheFinalOneEndsTheReading) {
  service.SetTextW(u"a\r\nb", CTextStyle());
  const std::vector<ReadChar> chars = ReadAll(service);
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(chars[1].ch, u'\r');
}

TEST_F(RichTextImplTest, CodePageTextTakesTheDefaultCharacterSet) {
  CTextStyle face(CTextStyle::M_FACE_NAME);
  face.SetFaceName(u"Times New Roman");
  service.SetTextA("caf\xE9", face);
  std::u16string text;
  service.GetTextAndRelease(text);
  EXPECT_EQ(text, u"café");
  CTextStyle cyrillic(CTextStyle::M_FACE_NAME | CTextStyle::M_CHAR_SET);
  cyrillic.SetFaceName(u"Arial");
  cyrillic.font.lfCharSet = 204;
  service.SetTextA("\xCF\xF0", cyrillic);
  CTextStyle read;
  std::string narrow;
  ASSERT_TRUE(service.GetCharOrRelease(0, read, narrow));
  EXPECT_EQ(narrow, "\xCF");
  EXPECT_EQ(read.font.lfCharSet, 204);
  service.GetTextAndRelease(text);
  EXPECT_EQ(text, u"Пр");
}

// A character read in its font's code page comes with every byte it takes there: two in the
// double-byte code pages. A line break reads as a vertical tab, a character the code page lacks as "?".
TEST_F(RichTextImplTest, CodePageCharactersComeWithAllTheirBytes) {
  struct Case {
    const char* rtf;
    std::vector<std::string> bytes;
  } cases[] = {
      {"{\\rtf1{\\fonttbl{\\f0\\fcharset128 MS Gothic;}}\\f0 \\u26085?\\line x}", {"\x93\xFA", "\v", "x"}},
      {"{\\rtf1{\\fonttbl{\\f0\\fcharset129 Gulim;}}\\f0 \\u-10916?a}", {"\xC7\xD1", "a"}},
      {"{\\rtf1{\\fonttbl{\\f0\\fcharset161 Arial;}}\\f0 \\u945?}", {"\xE1"}},
      {"{\\rtf1{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0 \\u26085?}", {"?"}},
  };
  for (const Case& c : cases) {
    const std::u16string rtf(c.rtf, c.rtf + std::char_traits<char>::length(c.rtf));
    service.SetRichText(CTextStyle(), rtf.c_str(), nullptr);
    std::vector<std::string> read;
    CTextStyle style;
    for (std::string character; service.GetCharOrRelease(static_cast<int>(read.size()), style, character);)
      read.push_back(character);
    EXPECT_EQ(read, c.bytes) << c.rtf;
  }
}

// Plain text given as rich text keeps every character.
TEST_F(RichTextImplTest, PlainTextGivenAsRichTextKeepsItsCharacters) {
  service.SetRichText(ArialBold10(), u"Главный бухгалтер 営業部長", nullptr);
  std::u16string text;
  service.GetTextAndRelease(text);
  EXPECT_EQ(text, u"Главный бухгалтер 営業部長");
}

TEST_F(RichTextImplTest, TagsAreInsertedWithTheirFormatAndRemoved) {
  service.SetTextW(u"Page  of ", CTextStyle());
  service.InsertTag(9, aatToday);
  service.InsertTag(5, aatPageNumber);
  EXPECT_TRUE(service.RemoveTag(aatPageNumber, nullptr));
  EXPECT_FALSE(service.RemoveTag(aatPageNumber, nullptr));
  std::u16string text;
  service.GetTextAndRelease(text);
  CString today, format;
  GetTagString(aatToday, today);
  CHFTarget::GetTagFormat(format, GetTag(aatToday)->GetDefaultFormat());
  EXPECT_EQ(text, (CString(u"Page  of ") + today + format).str());
}

TEST_F(RichTextImplTest, TagsComeFromTheListTheServiceIsGiven) {
  COneDateField fields;
  CRichTextImpl own(fields);
  own.SetTextW(u"a", CTextStyle());
  own.InsertTag(1, aatToday);
  own.InsertTag(0, aatPageNumber);  // not in the list
  std::u16string text;
  own.GetTextAndRelease(text);
  EXPECT_EQ(text, u"a<date>&[00005\u0001]");

  own.SetTextW(u"b<date>&[00005\u0001]c", CTextStyle());
  EXPECT_TRUE(own.RemoveTag(aatToday, nullptr));
  EXPECT_FALSE(own.RemoveTag(aatPageNumber, nullptr));
  own.GetTextAndRelease(text);
  EXPECT_EQ(text, u"bc");
}

TEST_F(RichTextImplTest, FlagsAreAllWrittenAndAnEmptyTextStillGivesItsStyle) {
  service.SetTextW(u"xy", ArialBold10());
  service.SetTextFlags(0, 0x400);
  CTextStyle style;
  service.GetTextStyleAndRelease(style);
  EXPECT_EQ(style.font.lfWeight, 400);
  EXPECT_EQ(style.font.lfStrikeOut, 1);
  EXPECT_EQ(style.font.lfItalic, 0);

  service.SetRichText(ArialBold10(), nullptr, nullptr);
  CTextStyle empty;
  std::u16string rtf = u"before";
  service.GetRichTextAndRelease(empty, rtf);
  EXPECT_EQ(rtf, u"");
  EXPECT_EQ(empty.font.lfWeight, 700);
  EXPECT_EQ(empty.font.lfHeight, -10);
}

// A paragraph whose rich text names no alignment is aligned as the style says; one that names
// its own keeps it, whatever the style.
TEST_F(RichTextImplTest, ParagraphsNamingNoAlignmentTakeTheStyles) {
  constexpr uint8_t kLeft = 0, kRight = 2, kCentre = 6;
  struct Case {
    const char16_t* rtf;
    uint8_t style;
    std::vector<uint8_t> paragraphs;
  } cases[] = {
      {u"{\\rtf1\\b Title\\b0\\par Subtitle}", kCentre, {kCentre, kCentre}},
      {u"{\\rtf1 Title}", kRight, {kRight}},
      {u"{\\rtf1\\ql Title}", kCentre, {kLeft}},
      {u"{\\rtf1\\qc Title}", kRight, {kCentre}},
      {u"{\\rtf1\\qr Title}", kCentre, {kRight}},
      {u"{\\rtf1\\qr a\\par b}", kCentre, {kRight, kRight}},  // a paragraph's format carries on
      {u"{\\rtf1\\qr a\\par\\pard b}", kCentre, {kRight, kCentre}},
  };
  for (const Case& c : cases) {
    const std::string rtf(c.rtf, c.rtf + std::char_traits<char16_t>::length(c.rtf));
    CTextStyle style = ArialBold10();
    style.align = c.style;
    service.SetRichText(style, c.rtf, nullptr);
    std::vector<uint8_t> paragraphs;
    bool starts = true;
    for (const ReadChar& read : ReadAll(service)) {
      if (starts) paragraphs.push_back(read.style.align & 6);
      starts = read.ch == u'\r';
    }
    EXPECT_EQ(paragraphs, c.paragraphs) << rtf;
    if (std::adjacent_find(paragraphs.begin(), paragraphs.end(), std::not_equal_to<>()) != paragraphs.end()) continue;
    service.SetRichText(style, c.rtf, nullptr);
    CTextStyle whole;
    service.GetTextStyleAndRelease(whole);
    EXPECT_EQ(whole.align & 6, c.paragraphs.front()) << rtf;
  }
}
