// The runs of titles and text frames in streams of the earliest layout: formats that start inside
// a text become the formatting of its rich text, and a version-4 save writes them back.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "VLZtxx/files/CStreamReadBytes.h"
#include "VLZtxx/files/CStreamSaveBytes.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/richtext/RichHelper.h"
#include "platform/Stream.h"
#include "tests/fixtures/FileFixtures.h"
#include "tests/fixtures/ProjectFakes.h"
#include "tests/integration/fixtures/RichTextHost.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

using richfakes::CRichHost;

namespace {

class EarliestTextRunsTest : public ::testing::Test {
protected:
  void TearDown() override { CRichHelper::ReleaseRichEdit(); }

  int open(std::vector<BYTE> bytes, XPtr<XProject>& project) {
    IStream* stream = CMemoryStream::Create(std::move(bytes));
    CStreamReadBytes source(stream);
    stream->Release();
    return XOpenProject(&project, &host, &source, eflAny, u".ztx");
  }

  static std::vector<BYTE> fixture() {
    std::ifstream in(std::string(ZT_TESTDATA "/earliest/runs.ztx"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // A rich text as its pieces of one look, "text|face size weight [italic] colour", joined by "; ".
  std::string looks(const std::u16string& rich) {
    host.service.SetRichText(CTextStyle(), rich.c_str(), nullptr);
    std::string out, last;
    for (int at = 0;; ++at) {
      CTextStyle style;
      std::u16string character;
      if (!host.service.GetCharOrRelease(at, style, character)) break;
      std::string look = "|";
      for (char16_t c : std::u16string(style.font.lfFaceName)) look += static_cast<char>(c);
      look += " " + std::to_string(-style.font.lfHeight) + " " + std::to_string(style.font.lfWeight) + (style.font.lfItalic ? " italic " : " ") + std::to_string(style.color);
      if (look != last && !out.empty()) out += last + "; ";
      last = look;
      for (char16_t c : character) out += c < 0x80 ? std::string(1, static_cast<char>(c)) : "<" + std::to_string(c) + ">";
    }
    return out.empty() ? out : out + last;
  }

  static std::u16string titleText(XProject* project, LONG number) {
    const XVariant text = filefixtures::ShownTitle(project, number, true);
    return text.Tag() == XVariant::kText ? text.GetText() : u"(none)";
  }

  // The chart's drawings: type and rich text.
  static std::vector<std::pair<int, std::u16string>> drawings(XProject* project) {
    XPtr<XChSubChart> subChart;
    XPtr<XChart> chart;
    XPtr<XIterator> list;
    std::vector<std::pair<int, std::u16string>> out;
    if (project->GetFirstSubChart(&subChart) && subChart->GetChart(&chart) >= 0) chart->EnumDrawings(&list);
    for (XPtr<vlx::XObj> item; list && list->GetNext(&item) && item;) {
      auto* drawing = dynamic_cast<XChDrawing*>(item.get());
      CDrawingStyle style(CDrawingStyle::M_DRAWING_TYPE);
      XVariant text;
      if (!drawing || !drawing->GetDrawingStyle(style)) continue;
      drawing->GetRichText(text, nullptr);
      out.emplace_back(style.drawingType, text.Tag() == XVariant::kText ? text.GetText() : u"");
    }
    return out;
  }

  CRichHost host;
};

// The bold run from character 4 formats the rest of the title; a colour run past the end of the
// text formats nothing. The file names no font, so the title keeps the one of the chart's design.
TEST_F(EarliestTextRunsTest, ATitleIsBoldFromItsRunOn) {
  XPtr<XProject> project;
  ASSERT_EQ(open(fixture(), project), 0);
  EXPECT_EQ(looks(titleText(project.get(), 1)), "Our |Times New Roman 14 400 0; Board|Times New Roman 14 700 0");
}

// An unknown font and flags past the end are no runs: the title keeps its plain text.
TEST_F(EarliestTextRunsTest, RunsOfAnUnknownFontOrPastTheEndLeaveAPlainTitle) {
  XPtr<XProject> project;
  ASSERT_EQ(open(fixture(), project), 0);
  EXPECT_EQ(looks(titleText(project.get(), 2)), "Footer|Times New Roman 14 400 0");
}

// A text frame becomes a drawing of rich text: its size holds for the whole text, italic starts at
// character 6 and the Greek font at 13 takes its bytes with its own code page.
TEST_F(EarliestTextRunsTest, ATextFrameKeepsItsTextWithItalicAndAFontChange) {
  XPtr<XProject> project;
  ASSERT_EQ(open(fixture(), project), 0);
  const auto read = drawings(project.get());
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].first, 4);
  EXPECT_EQ(looks(read[0].second), "plain |Arial 10 400 0; italic |Arial 10 400 italic 0; <945><946>|Courier New 10 400 italic 0");
}

// The version-4 writer gives each run its own attribute and each run's font a number: a title with
// a bold word and a drawing with an italic word and a font change come back alike.
TEST_F(EarliestTextRunsTest, RunsSurviveAVersion4SaveAndReopen) {
  XPtr<XProject> project, again;
  XCreateProject(&project, &host, true, nullptr);
  XPtr<XChSubChart> subChart;
  XPtr<XChSubTitle> title;
  ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart->GetSubTitle(1, &title) && title);
  // The size is named: the service's hidden text would otherwise keep the size of the new chart's title.
  CTextStyle style(CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT);
  style.SetFaceName(u"Arial");
  style.font.lfHeight = -12;
  std::u16string rich;
  host.service.SetTextA("Our Board", style);
  host.service.SetTextFlags(4, 1);
  host.service.GetRichTextAndRelease(style, rich);
  project->ExecuteCommand(XCommand(rich.c_str(), title.get()));
  XPtr<XChDrawing> drawing;
  subChart->CreateDrawing(&drawing, 0);
  ASSERT_TRUE(drawing);
  XPropAuto<CPropT<CDrawingStyle, XP_DRAWING>> frame(CDrawingStyle::M_DRAWING_TYPE | 0xF0);
  frame.drawingType = 4;
  frame.rect = CDoubleRect{1.0, 1.0, 3.0, 2.0};
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(&frame), drawing.get()));
  host.service.SetTextA("plain italic ", style);
  host.service.SetTextFontA("mono", u"Courier New", 0);
  host.service.SetTextFlags(6, 2);
  host.service.GetRichTextAndRelease(style, rich);
  project->ExecuteCommand(XCommand(rich.c_str(), drawing.get()));
  const std::u16string titleBefore = titleText(project.get(), 1);
  ASSERT_EQ(looks(titleBefore), "Our |Arial 12 400 0; Board|Arial 12 700 0");
  XVariant drawn;
  drawing->GetRichText(drawn, nullptr);
  const std::string drawingBefore = looks(drawn.GetText());
  ASSERT_EQ(drawingBefore, "plain |Arial 12 400 0; italic |Arial 12 400 italic 0; mono|Courier New 12 400 italic 0");

  // The service's hidden text keeps the format it last held, which a plain title then takes:
  // leave it in the plain style, so that only the drawing can name the second font.
  std::u16string scratch;
  host.service.SetTextA("", style);
  host.service.GetTextAndRelease(scratch);
  ASSERT_EQ(open(filefixtures::SavedStream(project.get(), eflProject4), again), 0);
  EXPECT_EQ(looks(titleText(again.get(), 1)), looks(titleBefore));
  const auto after = drawings(again.get());
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].first, 4);
  EXPECT_EQ(looks(after[0].second), drawingBefore);
}

// A title in a double-byte font keeps both bytes of each character in the 8-bit text, so that its
// characters and the run after them come back.
TEST_F(EarliestTextRunsTest, DoubleByteCharactersSurviveAVersion4Save) {
  XPtr<XProject> project, again;
  XCreateProject(&project, &host, true, nullptr);
  XPtr<XChSubChart> subChart;
  XPtr<XChSubTitle> title;
  ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart->GetSubTitle(1, &title) && title);
  // The size is named, as the new chart's title would otherwise lend the hidden text its own.
  CTextStyle gothic(CTextStyle::M_FACE_NAME | CTextStyle::M_CHAR_SET | CTextStyle::M_HEIGHT);
  gothic.SetFaceName(u"MS Gothic");
  gothic.font.lfCharSet = 128;
  gothic.font.lfHeight = -12;
  host.service.SetTextA("\x93\xFA\x96\x7B Board", gothic);  // Shift-JIS
  host.service.SetTextFlags(3, 1);
  std::u16string rich;
  host.service.GetRichTextAndRelease(gothic, rich);
  project->ExecuteCommand(XCommand(rich.c_str(), title.get()));
  const std::string before = looks(titleText(project.get(), 1));
  ASSERT_EQ(before, "<26085><26412> |MS Gothic 12 400 0; Board|MS Gothic 12 700 0");
  ASSERT_EQ(open(filefixtures::SavedStream(project.get(), eflProject4), again), 0);
  EXPECT_EQ(looks(titleText(again.get(), 1)), before);
}

}  // namespace
