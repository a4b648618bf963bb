// A chart's titles saved in each file format and opened again: every title shows the text and
// look it had, its own or its master page's, and the formats that keep title numbers keep them.
#include <gtest/gtest.h>

#include "MarkupFixture.h"
#include "VLZtxx/ShownTitle.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSubTitleStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "platform/CString.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XVariant.h"

namespace {

using namespace markupfixture;

constexpr LONG kMasterPage = 2;

// What one title is given: its own text (none clears the new chart's), a text of its master page,
// the same looks for both, and its number.
struct CGivenTitle {
  LONG id;
  const char16_t* own;
  const char16_t* master;
  LONG height;
  COLORREF colour;
  double width;
};

constexpr CGivenTitle kGiven[] = {
    {0, u"Chart of the year", nullptr, -20, 0x0000C0, 0},
    {1, u"Left header", u"Cover", -12, 0x008000, 2.0},
    {2, nullptr, u"On every page", -14, 0xC00000, 0},
    {6, u"Right footer", nullptr, -10, 0x404040, 1.5},
};

XPtr<XChSubTitle> titleOf(XProject* project, LONG id) {
  XPtr<XChSubChart> subChart;
  XPtr<XChSubTitle> title;
  if (project->GetFirstSubChart(&subChart) && subChart) subChart->GetSubTitle(id, &title);
  return title;
}

void give(XProject* project, XChSubTitle* title, const char16_t* text, const CGivenTitle& given) {
  XPropAuto<CPropT<CTextStyle, XP_TEXT>> style(CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT | CTextStyle::M_COLOR);
  style.SetFaceName(u"Arial");
  style.font.lfHeight = given.height;
  style.color = given.colour;
  project->ExecuteCommand(XCommand(&style, title));
  XPropAuto<CPropT<CShadowStyle, XP_TEXT_SHADOW>> shadow(CShadowStyle::M_STYLE | CShadowStyle::M_SHADOW_COLOR);
  shadow.style = SHADOW_DROP;
  shadow.shadowColor = given.colour;
  project->ExecuteCommand(XCommand(&shadow, title));
  project->ExecuteCommand(XCommand(text, title));
}

XPtr<XProject> titledProject(XIFHolder* host) {
  XPtr<XProject> project = SampleProject(host);
  for (const CGivenTitle& given : kGiven) {
    const XPtr<XChSubTitle> title = titleOf(project.get(), given.id);
    if (given.master) {
      const LONG mode = project->SetMode(kMasterPage);
      give(project.get(), title.get(), given.master, given);
      project->SetMode(mode);
    }
    give(project.get(), title.get(), given.own ? given.own : u"", given);
    XPropAuto<CPropT<CSubTitleStyle, XP_SUBTITLE>> number(CSubTitleStyle::M_WIDTH);
    number.width = given.width;
    project->ExecuteCommand(XCommand(&number, title.get()));
  }
  return project;
}

struct CShown {
  std::string text;
  LONG height = 0;
  COLORREF colour = 0;
  EShadowStyle shadow = SHADOW_NONE;
  double width = 0;
};

CShown shown(CRichTextHost& host, XProject* project, LONG id) {
  const XPtr<XChSubTitle> title = titleOf(project, id);
  CTextStyle style;
  CShadowStyle shadow;
  XVariant rich;
  if (!title || !vlxutils::GetShownTitle(project, title.get(), style, shadow, rich)) return {"(none)"};
  std::u16string plain;
  if (rich.Tag() == XVariant::kText && rich.GetText()[0]) {
    host.service.SetRichText(style, rich.GetText(), nullptr);
    host.service.GetTextAndRelease(plain);
  }
  return {ToUtf8(plain), style.font.lfHeight, style.color, shadow.style, vlxutils::GetShownTitleWidth(project, title.get())};
}

std::string masterText(XProject* project, LONG id) {
  const XPtr<XChSubTitle> title = titleOf(project, id);
  const LONG mode = project->SetMode(kMasterPage);
  XVariant text;
  title->GetPlainText(text, false);
  project->SetMode(mode);
  return text.Tag() == XVariant::kText ? ToUtf8(text.GetText()) : "";
}

TEST(TitleFormats, EveryTitleShowsItsTextAndLookAfterSavingAndOpening) {
  struct Case {
    const char* name;
    EFileType type;
    bool chartTitle;   // the format keeps the chart's own title
    bool widths;       // it keeps the numbers of the side titles
    bool bothTexts;    // it keeps a master page's text beside the title's own
  } cases[] = {
      {"project", eflProject7, true, true, true},
      {"version 4", eflProject4, false, true, false},
      {"markup", eflMarkup, true, false, false},
  };
  for (const Case& c : cases) {
    CRichTextHost host;
    const XPtr<XProject> project = titledProject(&host);
    const XPtr<XProject> once = SavedAndOpened(project.get(), &host, c.type);
    ASSERT_TRUE(once) << c.name;
    const XPtr<XProject> twice = SavedAndOpened(once.get(), &host, c.type);
    ASSERT_TRUE(twice) << c.name;
    for (XProject* opened : {once.get(), twice.get()})
      for (const CGivenTitle& given : kGiven) {
        if (given.id == 0 && !c.chartTitle) continue;
        const CShown after = shown(host, opened, given.id);
        const std::string where = std::string(c.name) + (opened == once.get() ? " once, title " : " twice, title ") +
                                  std::to_string(given.id);
        EXPECT_EQ(after.text, ToUtf8(given.own ? given.own : given.master)) << where;
        EXPECT_EQ(after.height, given.height) << where;
        EXPECT_EQ(after.colour, given.colour) << where;
        EXPECT_EQ(after.shadow, SHADOW_DROP) << where;
        if (c.widths && given.width > 0) EXPECT_DOUBLE_EQ(after.width, given.width) << where;
      }
    if (c.bothTexts) EXPECT_EQ(masterText(twice.get(), 1), "Cover") << c.name;
  }
}

}  // namespace
