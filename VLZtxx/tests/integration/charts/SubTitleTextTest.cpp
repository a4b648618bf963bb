// A sub-title hands out its text converted through the host's rich-text service: as plain text, or
// as rich text in the title's look, with the header and footer tags expanded when asked for.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>

#include "VLZtxx/ProjectCreation.h"
#include "ZTChart/richtext/RichHelper.h"
#include "tests/fixtures/ProjectFakes.h"
#include "tests/integration/fixtures/RichTextHost.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"

using richfakes::CRichHost;

namespace {

class SubTitleTextTest : public ::testing::Test {
protected:
  void SetUp() override {
    XCreateProject(&project, &host, true, nullptr);
    ASSERT_TRUE(project && project->GetFirstSubChart(&subChart) && subChart);
    ASSERT_TRUE(subChart->GetSubTitle(0, &title) && title);
  }
  void TearDown() override { CRichHelper::ReleaseRichEdit(); }

  std::u16string Plain(bool withSubChart) {
    XVariant text;
    title->GetPlainText(text, withSubChart);
    return text.Tag() == XVariant::kText ? text.GetText() : u"<none>";
  }
  std::u16string Rich() {
    XVariant text;
    title->GetRichText(text, false);
    return text.Tag() == XVariant::kText ? text.GetText() : u"<none>";
  }
  // The plain text and the font of the first character of a rich text, as the service reads it.
  std::pair<std::u16string, std::u16string> Read(const std::u16string& rich) {
    host.service.SetRichText(CTextStyle(), rich.c_str(), nullptr);
    CTextStyle style;
    std::u16string character, plain;
    host.service.GetCharOrRelease(0, style, character);
    host.service.SetRichText(CTextStyle(), rich.c_str(), nullptr);
    host.service.GetTextAndRelease(plain);
    return {plain, std::u16string(style.font.lfFaceName)};
  }

  CRichHost host;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  XPtr<XChSubTitle> title;
};

TEST_F(SubTitleTextTest, TheTextComesOutConvertedToPlainAndToRichText) {
  struct Case {
    std::u16string stored, plain, tagsExpanded, face;
  };
  const Case cases[] = {
      // a plain text takes the title's own look, which the chart's design gave it
      {u"Chart Title", u"Chart Title", u"Chart Title", u"Times New Roman"},
      {u"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\b Bold\\b0  plain}", u"Bold plain", u"Bold plain", u"Arial"},
      {u"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 Part &[SubchartNum\\u1?]}", u"Part &[SubchartNum\u0001]", u"Part 1", u"Arial"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    project->ExecuteCommand(XCommand(c.stored.c_str(), title.get()));
    EXPECT_EQ(Plain(false), c.plain) << i;
    EXPECT_EQ(Plain(true), c.tagsExpanded) << i;
    const std::u16string rich = Rich();
    EXPECT_EQ(rich.rfind(u"{\\rtf", 0), 0u) << i;
    EXPECT_EQ(Read(rich), std::make_pair(c.plain, c.face)) << i;
  }
}

// The title's look follows the fonts its rich text names, as a step of its own that undo takes back;
// an empty text keeps the look.
TEST_F(SubTitleTextTest, AStoredRichTextBringsItsFontAlong) {
  const auto face = [&] {
    CTextStyle style(CTextStyle::M_FACE_NAME);
    return title->GetTextStyle(style) ? std::u16string(style.font.lfFaceName) : u"<none>";
  };
  ASSERT_EQ(face(), u"Times New Roman");
  project->ExecuteCommand(XCommand(u"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 Sales}", title.get()));
  EXPECT_EQ(face(), u"Arial");
  project->ExecuteCommand(XCommand(u"", title.get()));
  EXPECT_EQ(face(), u"Arial");
  projectfakes::UndoLastStep(project.get());
  projectfakes::UndoLastStep(project.get());
  EXPECT_EQ(face(), u"Times New Roman");
  EXPECT_EQ(Plain(false), u"");
}

TEST_F(SubTitleTextTest, AnEmptyTextStaysEmpty) {
  project->ExecuteCommand(XCommand(u"Sales", title.get()));
  project->ExecuteCommand(XCommand(u"", title.get()));
  EXPECT_EQ(Plain(true), u"");
  EXPECT_EQ(Rich(), u"");
}

}  // namespace
