// Drawings that show rich text, through the chart library's rich-text service.
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/richtext/RichTextImpl.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "tests/charts/DrawingFakes.h"

using drawfakes::DrawingTest;
using vlx::CDrawing;

TEST_F(DrawingTest, CurrentFilesKeepTheTagsOfARichText) {
  CRichTextImpl service{GetHFTargetList()};
  host.richText = service;
  auto drawing = MakeDrawing(1);
  SetKind(drawing.get(), CDrawing::kRichText);
  Set(drawing.get(), CDrawing::kSubChartValue, kChartId);
  const std::u16string text = u"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\b Page &[SubchartNum\\u1?] of &[Refreshed\\u1?]}";
  Step([&] { drawing->SetValueById(CDrawing::kTextValue, text.c_str(), static_cast<LONG>(text.size())); });
  CRecordingWriter writer(0x601F2);
  drawing->EnumValues(&writer);
  std::u16string written;
  for (const auto& value : writer.values)
    if (value.id == CDrawing::kTextValue)
      written.assign(reinterpret_cast<const char16_t*>(value.bytes.data()), value.bytes.size() / 2);
  EXPECT_EQ(written, text);
  XVariant shown;
  ASSERT_TRUE(drawing->GetPlainText(shown, nullptr));
  EXPECT_EQ(std::u16string(shown.GetText()), u"Page &[SubchartNum\u0001] of &[Refreshed\u0001]");
  CRichHelper::ReleaseRichEdit();
}

TEST_F(DrawingTest, OlderFilesGetTheValuesOfTheTagsTheyDoNotKnow) {
  CRichTextImpl service{GetHFTargetList()};
  host.richText = service;
  auto drawing = MakeDrawing(1);
  SetKind(drawing.get(), CDrawing::kRichText);
  Set(drawing.get(), CDrawing::kSubChartValue, kChartId);
  const std::u16string text = u"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\b Page &[SubchartNum\\u1?] of &[Refreshed\\u1?]}";
  Step([&] { drawing->SetValueById(CDrawing::kTextValue, text.c_str(), static_cast<LONG>(text.size())); });
  struct Case {
    DWORD version;
    std::u16string plain;
  };
  for (const Case& c : {Case{0x600F2, u"Page 1 of &[Refreshed\u0001]"}, Case{0x111F2, u"Page 1 of "}}) {
    CRecordingWriter writer(c.version);
    drawing->EnumValues(&writer);
    std::u16string written;
    for (const auto& value : writer.values)
      if (value.id == CDrawing::kTextValue)
        written.assign(reinterpret_cast<const char16_t*>(value.bytes.data()), value.bytes.size() / 2);
    service.SetRichText(CTextStyle(), written.c_str(), nullptr);
    std::u16string plain;
    service.GetTextAndRelease(plain);
    EXPECT_EQ(plain, c.plain) << std::hex << c.version;
  }
  XVariant kept;
  ASSERT_TRUE(drawing->GetValue(kept));
  EXPECT_EQ(std::u16string(kept.GetText()), text);
  CRichHelper::ReleaseRichEdit();
}

TEST_F(DrawingTest, RichTextAndCommentDrawingsShowTheirRichText) {
  CRichTextImpl service{GetHFTargetList()};
  host.richText = service;
  const std::u16string text = u"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\i Note\\par \\u1055?\\u1088?}";
  for (const int16_t kind : {CDrawing::kRichText, CDrawing::kComment}) {
    auto drawing = MakeDrawing(kind);
    SetKind(drawing.get(), kind);
    Step([&] { drawing->SetValueById(CDrawing::kTextValue, text.c_str(), static_cast<LONG>(text.size())); });
    XVariant plain, rich;
    ASSERT_TRUE(drawing->GetPlainText(plain, nullptr));
    EXPECT_EQ(std::u16string(plain.GetText()), u"Note\r\nПр") << kind;
    ASSERT_TRUE(drawing->GetRichText(rich, nullptr));
    service.SetRichText(CTextStyle(), rich.GetText(), nullptr);
    CTextStyle style;
    std::u16string first;
    ASSERT_TRUE(service.GetCharOrRelease(0, style, first));
    EXPECT_EQ(style.font.lfItalic, 1) << kind;
    service.GetTextAndRelease(first);
  }
  CRichHelper::ReleaseRichEdit();
}
