// The site's hidden data page: the profiles, the fields and the tree of the published chart's
// positions with their values, as the list pages' scripts read them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ContextFixture.h"
#include "HtmlOut/HtmlText.h"
#include "MessageLog.h"
#include "SampleChart.h"
#include "photos/CBoxPhotoKeeper.h"
#include "site/CHtmlPersonsPageCreator.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"
#include "vlx/XIterator.h"

using htmltest::Count;

namespace {

struct CSamplePersons : ::testing::Test {
  htmltest::CSampleChart sample;
  CBoxPhotoKeeper keeper;
  htmltest::CMessageLog messages;
  std::vector<LONGLONG> published;
  LONGLONG split = 0;

  void SetUp() override {
    ASSERT_TRUE(sample.subChart);
    published.push_back(sample.subChart->GetKey64());
    XPtr<XIterator> children;
    XPtr<vlx::XObj> first;
    ASSERT_TRUE(sample.subChart->EnumChildSubCharts(&children) && children && children->GetNext(&first));
    split = dynamic_cast<XChSubChart*>(first.get())->GetKey64();
  }
  CString Page(int32_t profile, bool index) {
    CHtmlPersonsPageCreator creator(sample.project.get(), &keeper, published, u"/nowhere/", profile, index, 2, false,
                                    &messages);
    CString page;
    EXPECT_TRUE(creator.BuildPage(page));
    return page;
  }
};

}  // namespace

TEST_F(CSamplePersons, TheHiddenSpanHoldsWhatTheSitesPagesRead) {
  struct Case {
    int32_t profile;
    bool index;
    bool profiles, fields;
  } cases[] = {{-1, false, false, false}, {-1, true, false, true}, {0, false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile * 10 + c.index);
    const CString page = Page(c.profile, c.index);
    EXPECT_EQ(page.Find(u"<html>\n<head>\n<meta http-equiv='pragma' CONTENT='no-cache'> \n</head>\n<body>\n"
                        u"<span id='Index' style='visibility=hidden'>\n"),
              0);
    EXPECT_EQ(page.Find(u"<span id='ProfileInfo'>\n") >= 0, c.profiles);
    const int fields = page.Find(u"\t<span id='Fields'>\n"), persons = page.Find(u"\t<span id='Persons'>\n");
    EXPECT_EQ(fields >= 0, c.fields);
    EXPECT_GT(persons, fields);
    EXPECT_GE(page.Find(u"\t</span>\n</span>\n</body>\n</html>\n"), 0);
  }
}

TEST_F(CSamplePersons, PositionsAreNestedSpansWithTheirValuesAndTheirPages) {
  // One page: the sources are anchors of the page itself.
  CString page = Page(-1, false);
  EXPECT_GE(page.Find(u"<param name=\"Helen Carter\" id='"), 0) << ToUtf8(page.str());
  EXPECT_GE(page.Find(u"' src='#Group"), 0);
  EXPECT_LT(page.Find(u".html#Group"), 0);
  EXPECT_EQ(Count(page, u"<span id='Group"), Count(page, u"\t</span>\n") - 1);
  const int onePage = Count(page, u"<span id='Group");
  // A picture field names the file of its photo.
  EXPECT_GE(page.Find(u" img />"), 0);
  EXPECT_GE(page.Find(u"<param name=\"Img"), 0) << ToUtf8(page.str());

  // Two pages: each span names the page of its box, and the split-off sub-chart's boxes come along.
  published.push_back(split);
  page = Page(-1, false);
  EXPECT_GE(page.Find(u"' src='" + ChartPageName(published[0]) + u"#Group"), 0);
  EXPECT_GE(page.Find(u"' SubChartId='" + ChartPageName(split) + u"'>"), 0) << ToUtf8(page.str());
  EXPECT_GT(Count(page, u"<span id='Group"), onePage);
}

TEST_F(CSamplePersons, AnExistingPageIsKeptAndAnUnknownSubChartWritesNothing) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("html-persons-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const CString site = CString(folder.u16string()) + u"/";
  CHtmlPersonsPageCreator creator(sample.project.get(), &keeper, published, site, -1, true, 1, true, &messages);
  ASSERT_TRUE(creator.Create());
  std::ifstream in(folder / "Persons.html", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE<\0", 4)) << "UTF-16 with its mark, the comment first";
  EXPECT_FALSE(creator.Create());
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts.front(), u"Error - file already exists:\r\n" + site + u"Persons.html");

  const std::vector<LONGLONG> unknown{12345};
  CHtmlPersonsPageCreator lost(sample.project.get(), &keeper, unknown, site + u"lost/", -1, false, 2, false, &messages);
  EXPECT_FALSE(lost.Create());
  EXPECT_EQ(messages.texts.back(), u"Error rendering the HTML file.");
  std::filesystem::remove_all(folder);
}

TEST_F(CSamplePersons, APhotoNoChartPageWroteIsWrittenIntoTheSiteWithThePage) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("html-persons-photo-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const CString site = CString(folder.u16string()) + u"/";
  CHtmlPersonsPageCreator creator(sample.project.get(), &keeper, published, site, -1, false, 2, false, &messages);
  ASSERT_TRUE(creator.Create());
  std::ifstream in(folder / "Persons.html", std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = page.find("<param name=\"Img");
  ASSERT_NE(at, std::string::npos) << page;
  const std::string name = page.substr(at + 13, page.find('"', at + 13) - at - 13);
  EXPECT_GT(std::filesystem::file_size(folder / name), 100u) << name;
  EXPECT_TRUE(messages.texts.empty());
  std::filesystem::remove_all(folder);
}

// The pages read the data from the script beside the page: the same text, in plain ASCII so that a
// page of any encoding reads it alike.
TEST_F(CSamplePersons, TheDataScriptHoldsThePagesTextInPlainAscii) {
  XPtr<XChProfile> profile;
  sample.project->CreateProfile(&profile);
  ASSERT_TRUE(profile);
  const CString name = u"\u00C9quipe \"\u03B1\" \\ \U0001F600\r\n";
  sample.project->ExecuteCommand(XCommand(name.GetString(), static_cast<vlx::XObj*>(profile.get())));
  XPtr<XIterator> definitions;
  XPtr<vlx::XObj> first;
  sample.project->EnumFieldDefs(&definitions);
  ASSERT_TRUE(definitions && definitions->GetNext(&first));
  ASSERT_TRUE(profile->CreateProfileItem(nullptr, dynamic_cast<XChFieldDef*>(first.get())->GetId(), nullptr));

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("html-persons-script-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  CHtmlPersonsPageCreator creator(sample.project.get(), &keeper, published, CString(folder.u16string()) + u"/",
                                  profile->GetId(), true, 0, true, &messages);
  ASSERT_TRUE(creator.Create());
  CString page;
  ASSERT_TRUE(creator.BuildPage(page));
  std::ifstream in(folder / "Persons.js", std::ios::binary);
  const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove_all(folder);

  EXPECT_TRUE(std::all_of(script.begin(), script.end(), [](char c) { return c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F); }));
  const std::string head = "var g_personsPage = \"", tail = "\";\r\n";
  ASSERT_EQ(script.substr(0, head.size()), head);
  ASSERT_EQ(script.substr(script.size() - tail.size()), tail);
  CString text;
  for (size_t i = head.size(); i < script.size() - tail.size(); ++i) {
    ASSERT_NE(script[i], '"') << "the string ends early at " << i;
    if (script[i] != '\\') { text += WCHAR(script[i]); continue; }
    if (script[++i] != 'u') { text += WCHAR(script[i]); continue; }
    text += WCHAR(std::stoi(script.substr(i + 1, 4), nullptr, 16));
    i += 4;
  }
  EXPECT_EQ(text, page);
  EXPECT_NE(page.Find(u"\u00C9quipe"), -1) << "the profile's name is on the page";
}

TEST_F(CSamplePersons, TheSitesProfileIsListedWithItsItemsAndAnEmptyProfileIsNot) {
  LONG photo = -1;
  XPtr<XIterator> definitions;
  sample.project->EnumFieldDefs(&definitions);
  for (XPtr<vlx::XObj> next; definitions && definitions->GetNext(&next); next = nullptr)
    if (auto* def = dynamic_cast<XChFieldDef*>(next.get()); def && def->GetType() == eftPicture) photo = def->GetId();
  ASSERT_NE(photo, -1);
  XPtr<XChProfile> profile, empty;
  sample.project->CreateProfile(&profile);
  sample.project->CreateProfile(&empty);
  ASSERT_TRUE(profile && empty);
  sample.project->ExecuteCommand(XCommand(u"R&D's", static_cast<vlx::XObj*>(profile.get())));
  for (LONG field : {photo, LONG(-1)}) ASSERT_TRUE(profile->CreateProfileItem(nullptr, field, nullptr));
  const CString page = Page(profile->GetId(), false);
  ASSERT_EQ(CString(dynamic_cast<XObject*>(profile.get())->GetName()), u"R&D's");
  const CString shown = u"R&amp;D&#39;s";  // the apostrophe would end the attribute
  EXPECT_GE(page.Find(u"\t<span name='" + shown + u"' type='1' IsDefault=\"true\" ShowGrid='"), 0) << ToUtf8(page.str());
  EXPECT_EQ(Count(page, u"\t<span name='"), 1) << "a profile without items is left out";
  EXPECT_GE(page.Find(FormatText("FieldId='%d' IsPicture='1' IsLink='0' ", int(photo))), 0) << ToUtf8(page.str());
  EXPECT_GE(page.Find(u" RightText='&nbsp;' LeftWordWrap='"), 0) << ToUtf8(page.str());
  EXPECT_GE(page.Find(u"LeftStyle=\"&lt;font style=&quot;"), 0);
}
