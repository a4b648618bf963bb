// Headers and footers read from small hand-written documents: field codes become the engine's
// field tags, widths come from the section, and missing titles come back empty; the formats of
// date fields come back.
#include <gtest/gtest.h>

#include "MarkupFixture.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "vlx/XCommand.h"
#include "VLZtxx/records/CSubTitleStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "platform/CString.h"
#include "values/MarkupA85.h"
#include "values/TitleFieldCodes.h"
#include "vlx/XChart.h"
#include "vlx/XVariant.h"

namespace {

using namespace markupfixture;

std::string document(const std::string& titles) {
  return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<ztml:chart xmlns:ztml=\"urn:velmora:ztml\">" + titles +
         "</ztml:chart>";
}

struct ReadTitle {
  std::u16string text;  // the plain text with the engine's tags
  double width;
};

ReadTitle titleOf(CRichTextHost& host, XProject* project, LONG number) {
  XPtr<XChSubChart> subChart;
  XPtr<XChSubTitle> subTitle;
  if (!project->GetFirstSubChart(&subChart) || !subChart->GetSubTitle(number, &subTitle) || !subTitle) return {u"(none)", -1};
  XVariant rich;
  subTitle->GetRichText(rich, false);
  CTextStyle style;
  subTitle->GetTextStyle(style);
  std::u16string plain;
  if (rich.Tag() == XVariant::kText && !std::u16string(rich.GetText()).empty()) {
    host.service.SetRichText(style, rich.GetText(), nullptr);
    host.service.GetTextAndRelease(plain);
  }
  CSubTitleStyle size(CSubTitleStyle::M_WIDTH);
  subTitle->GetSubTitleStyle(size);
  return {plain, size.width};
}

TEST(MarkupTitles, FieldCodesWidthsAndLineEnds) {
  const std::u16string page = u"&[PageNumber\u0001]", pages = u"&[Pages\u0001]";
  const std::u16string time = u"&[Current Time\u0001]";
  struct Case {
    const char* name;
    std::string titles;
    LONG number;
    std::u16string text;
    double width;
  } cases[] = {
      {"page of pages", "<ztml:titles><ztml:leftHeader>Page &amp;[PageNumber] of &amp;[Pages]</ztml:leftHeader></ztml:titles>",
       1, u"Page " + page + u" of " + pages, 0},
      {"a code tried late and an unknown one",
       "<ztml:titles headerWidth=\"2.5\"><ztml:rightHeader>&amp;[Current Time] &amp;[Pageno]</ztml:rightHeader></ztml:titles>",
       3, time + u" &[Pageno]", 2.5},
      {"the centre takes no width", "<ztml:titles headerWidth=\"2.5\"><ztml:centerHeader>c</ztml:centerHeader></ztml:titles>",
       2, u"c", 0},
      {"footers take the footer width", "<ztml:titles footerWidth=\"1.5\"><ztml:rightFooter>x</ztml:rightFooter></ztml:titles>",
       6, u"x", 1.5},
      {"line ends", "<ztml:titles><ztml:leftFooter>a&#13;&#10;b&#13;c</ztml:leftFooter></ztml:titles>", 4, u"a\r\nb\r\nc", 0},
      {"a missing title is empty", "<ztml:titles><ztml:leftFooter>x</ztml:leftFooter></ztml:titles>", 5, u"", 0},
  };
  for (const Case& c : cases) {
    CRichTextHost host;
    XPtr<XProject> opened;
    ASSERT_EQ(OpenMarkup(document(c.titles), &host, &opened), 0) << c.name;
    const ReadTitle title = titleOf(host, opened.get(), c.number);
    EXPECT_EQ(ToUtf8(title.text), ToUtf8(c.text)) << c.name;
    EXPECT_EQ(title.width, c.width) << c.name;
  }
}

// Written again, a title carries its fields as codes; an empty title and the widths are not written.
TEST(MarkupTitles, WrittenWithCodesOnlyWhenNotEmpty) {
  CRichTextHost host;
  XPtr<XProject> opened;
  ASSERT_EQ(OpenMarkup(document("<ztml:titles headerWidth=\"2.5\"><ztml:leftHeader>Page &amp;[PageNumber] of &amp;[Pages]"
                                "</ztml:leftHeader><ztml:centerHeader/><ztml:rightFooter>&amp;[Today], &amp;[Pageno]"
                                "</ztml:rightFooter></ztml:titles>"),
                       &host, &opened),
            0);
  int saved = -1;
  const std::string written = SaveMarkup(opened.get(), saved);
  ASSERT_EQ(saved, 0);
  for (const char* text : {"Page &[PageNumber] of &[Pages]", "&[Today], &[Pageno]"})
    EXPECT_NE(written.find("filter=\"A85\"><![CDATA[" + ZT4::EncodeA85Text(text) + "]]>"), std::string::npos) << text;
  for (const char* absent : {"centerHeader", "headerWidth", "rightHeader"}) EXPECT_EQ(written.find(absent), std::string::npos) << absent;
}

TEST(MarkupTitles, CodesAreTakenAtTheirPlaces) {
  std::vector<ZT4::CTitleField> fields;
  EXPECT_EQ(ZT4::TakeFieldCodes(u"Page &[PageNumber] of &[Pages]&[Pageno]", fields), u"Page  of &[Pageno]");
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].position, 5u);
  EXPECT_EQ(fields[0].field, 0);
  EXPECT_EQ(fields[1].position, 9u);
  EXPECT_EQ(fields[1].field, 1);
  EXPECT_EQ(ZT4::FieldCodesOf(u"&[Today\u0001]&[00012\u0001] &[Subchart\u0001]"), u"&[Today] &[Subchart\u0001]");
}

// A date field keeps the format it was given, and one without keeps the default, in a footer
// and in the chart's own title.
TEST(MarkupTitles, DateFormatsComeBack) {
  const std::u16string today = u"&[Today\u0001]", page = u"&[PageNumber\u0001]";
  for (const LONG number : {4, 0})
  for (const std::u16string& text : {u"Printed " + today + u"&[00007\u0001], page " + page + u" " + today + u"&[00003\u0001]",
                                     u"Saved " + today + u"&[00000\u0001]"}) {
    CRichTextHost host;
    XPtr<XProject> project = SampleProject(&host);
    XPtr<XChSubChart> subChart;
    XPtr<XChSubTitle> subTitle;
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart->GetSubTitle(number, &subTitle) && subTitle);
    CTextStyle style;
    subTitle->GetTextStyle(style);
    host.service.SetTextW(text.c_str(), style);
    std::u16string rich;
    host.service.GetRichTextAndRelease(style, rich);
    project->ExecuteCommand(XCommand(rich.c_str(), subTitle.get()));
    ASSERT_EQ(ToUtf8(titleOf(host, project.get(), number).text), ToUtf8(text)) << number;
    const XPtr<XProject> opened = SavedAndOpened(project.get(), &host);
    ASSERT_TRUE(opened);
    EXPECT_EQ(ToUtf8(titleOf(host, opened.get(), number).text), ToUtf8(text)) << number;
  }
}

}  // namespace
