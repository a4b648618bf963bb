// Rich texts of titles, comments and drawings through a save and an open, with the chart
// library's rich-text service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/files/CStreamReadBytes.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/richtext/RichHelper.h"
#include "charts/drawings/CDrawing.h"
#include "charts/subcharts/CSubTitle.h"
#include "tests/fixtures/FileFixtures.h"
#include "tests/fixtures/RecordingWriter.h"
#include "tests/integration/fixtures/RichTextHost.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"

using namespace filefixtures;

using richfakes::CRichHost;

namespace {

XPtr<XChDrawing> NewDrawing(XProject* project, XChart* chart, int32_t kind) {
  XPtr<XChDrawing> drawing;
  chart->CreateDrawing(&drawing, nullptr, 0);
  XPtr<CPropT<CDrawingStyle, XP_DRAWING>> style;
  if (drawing && CPropT<CDrawingStyle, XP_DRAWING>::Create(&style)) {
    style->drawingType = kind;
    style->SetMembers(CDrawingStyle::M_DRAWING_TYPE);
    project->ExecuteCommand(XCommand(style.get(), drawing.get()));
  }
  return drawing;
}

std::u16string Text(XVariant& value) { return value.Tag() == XVariant::kText ? value.GetText() : u""; }

struct RichTexts {
  std::u16string title, comment, comment_plain, drawing, drawing_plain;
};

RichTexts TextsOf(XProject* project) {
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  project->GetFirstSubChart(&subChart);
  subChart->GetChart(&chart);
  RichTexts texts;
  XPtr<XChSubTitle> title;
  XVariant value;
  if (subChart->GetSubTitle(0, &title)) title->GetRichText(value, false);
  texts.title = Text(value);
  XPtr<XIterator> drawings;
  chart->EnumDrawings(&drawings);
  if (drawings) drawings->Restart();
  for (XPtr<vlx::XObj> item; drawings && drawings->GetNext(&item) && item;) {
    auto* drawing = dynamic_cast<XChDrawing*>(item.get());
    CDrawingStyle style;
    if (!drawing || !drawing->GetDrawingStyle(style)) continue;
    XVariant rich, plain;
    drawing->GetRichText(rich, nullptr);
    drawing->GetPlainText(plain, nullptr);
    const bool comment = style.drawingType == vlx::CDrawing::kComment;
    (comment ? texts.comment : texts.drawing) = Text(rich);
    (comment ? texts.comment_plain : texts.drawing_plain) = Text(plain);
  }
  return texts;
}

}  // namespace

TEST(ProjectRoundTripTest, RichTextsOfATitleACommentAndADrawingComeBackThroughTheRichTextService) {
  CRichHost host;
  XPtr<XProject> project;
  XCreateProject(&project, &host, true, nullptr);
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  project->GetFirstSubChart(&subChart);
  subChart->GetChart(&chart);
  const std::u16string rich =
      u"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Times New Roman Cyr;}}"
      u"{\\colortbl;\\red200\\green0\\blue0;}\\f0\\b Bold\\b0  \\cf1 red\\cf0  \\f1 \\'cf\\'f0\\'e8 &[Today\\u1?]}";
  XPtr<XChSubTitle> title;
  ASSERT_TRUE(subChart->GetSubTitle(0, &title));
  const XPtr<XChDrawing> comment = NewDrawing(project.get(), chart.get(), vlx::CDrawing::kComment);
  const XPtr<XChDrawing> drawing = NewDrawing(project.get(), chart.get(), vlx::CDrawing::kRichText);
  ASSERT_TRUE(comment && drawing);
  for (vlx::XObj* target : {static_cast<vlx::XObj*>(title.get()), static_cast<vlx::XObj*>(comment.get()),
                            static_cast<vlx::XObj*>(drawing.get())})
    project->ExecuteCommand(XCommand(rich.c_str(), target));
  const RichTexts made = TextsOf(project.get());
  host.service.SetRichText(CTextStyle(), made.title.c_str(), nullptr);
  std::u16string titlePlain;
  host.service.GetTextAndRelease(titlePlain);
  EXPECT_EQ(titlePlain, u"Bold red \u041f\u0440\u0438 &[Today\u0001]");
  EXPECT_EQ(made.drawing_plain, u"Bold red \u041f\u0440\u0438 &[Today\u0001]");
  EXPECT_EQ(made.comment_plain, made.drawing_plain);

  const std::vector<BYTE> saved = SavedStream(dynamic_cast<vlx::CProject*>(project.get()));
  ASSERT_FALSE(saved.empty());
  IStream* stream = CMemoryStream::Create(saved);
  CStreamReadBytes source(stream);
  stream->Release();
  XPtr<XProject> again;
  ASSERT_EQ(XOpenProject(&again, &host, &source, eflAny, u".ztx"), 0);
  const RichTexts reopened = TextsOf(again.get());
  EXPECT_EQ(reopened.title, made.title);
  EXPECT_EQ(reopened.comment, made.comment);
  EXPECT_EQ(reopened.comment_plain, made.comment_plain);
  EXPECT_EQ(reopened.drawing, made.drawing);
  EXPECT_EQ(reopened.drawing_plain, made.drawing_plain);
  struct Look {
    int at;
    LONG weight;
    COLORREF color;
    std::u16string face;
  };
  for (const Look& look : {Look{0, 700, 0, u"Arial"}, Look{5, 400, RGB(200, 0, 0), u"Arial"},
                           Look{9, 400, 0, u"Times New Roman Cyr"}}) {
    host.service.SetRichText(CTextStyle(), reopened.drawing.c_str(), nullptr);
    CTextStyle style;
    std::u16string character, rest;
    ASSERT_TRUE(host.service.GetCharOrRelease(look.at, style, character));
    host.service.GetTextAndRelease(rest);
    EXPECT_EQ(style.font.lfWeight, look.weight) << look.at;
    EXPECT_EQ(style.color, look.color) << look.at;
    EXPECT_EQ(std::u16string(style.font.lfFaceName), look.face) << look.at;
  }
  CRichHelper::ReleaseRichEdit();
}

TEST(ProjectRoundTripTest, ATitleWrittenForAnOlderVersionGetsTheValueOfTheSubChartNumber) {
  CRichHost host;
  XPtr<XProject> project;
  XCreateProject(&project, &host, true, nullptr);
  XPtr<XChSubChart> subChart;
  project->GetFirstSubChart(&subChart);
  XPtr<XChSubTitle> title;
  ASSERT_TRUE(subChart->GetSubTitle(0, &title));
  const std::u16string rich = u"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 Part &[SubchartNum\\u1?] of &[Refreshed\\u1?]}";
  project->ExecuteCommand(XCommand(rich.c_str(), title.get()));
  struct Case {
    DWORD version;
    std::u16string plain;
  };
  for (const Case& c : {Case{0x600F2, u"Part 1 of &[Refreshed\u0001]"},
                        Case{0x601F2, u"Part &[SubchartNum\u0001] of &[Refreshed\u0001]"}}) {
    CRecordingWriter writer(c.version);
    dynamic_cast<vlx::CSubTitle*>(title.get())->EnumValues(&writer);
    std::u16string written;
    for (const auto& value : writer.values)
      if (value.id == vlx::CSubTitle::kTextValue)
        written.assign(reinterpret_cast<const char16_t*>(value.bytes.data()), value.bytes.size() / 2);
    host.service.SetRichText(CTextStyle(), written.c_str(), nullptr);
    std::u16string plain;
    host.service.GetTextAndRelease(plain);
    EXPECT_EQ(plain, c.plain) << std::hex << c.version;
  }
  XVariant kept;
  title->GetPlainText(kept, false);
  EXPECT_EQ(Text(kept), u"Part &[SubchartNum\u0001] of &[Refreshed\u0001]");
  CRichHelper::ReleaseRichEdit();
}

// A design list keeps each item under its kind; an item of another kind made a picture placement
// of its own that the file could not bring back.
