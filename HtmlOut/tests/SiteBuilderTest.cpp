// The site skeleton: the fixed files each site gets, the main page's frames and variables, and
// what happens to an earlier site, a folder of someone else's and a banner.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "HtmlOut/HtmlText.h"
#include "MessageLog.h"
#include "SampleChart.h"
#include "site/CSiteOptions.h"
#include "site/SiteBuilder.h"
#include "site/SiteFiles.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct CSiteFolder : ::testing::Test {
  fs::path root = fs::temp_directory_path() / ("html-site-" + std::to_string(::getpid()));
  fs::path data = root / "HtmlData";
  fs::path out = root / "out";
  htmltest::CMessageLog messages;

  void SetUp() override {
    fs::remove_all(root);
    fs::create_directories(data);
    fs::create_directories(out);
    for (const CString& name : SiteCopyList()) std::ofstream(data / ToUtf8(name.str())) << ToUtf8(name.str());
  }
  void TearDown() override { fs::remove_all(root); }

  // Toolbar, banner off, printing, and the panels asked for, into out/X.html.
  CSiteOptions Options(bool toolbar, bool index, bool profile, bool subCharts, bool hide = false) {
    CSiteOptions options(toolbar, false, CString(), true, index, profile, subCharts, false, hide,
                         CString((out / "X.html").u16string()), nullptr, 2, false, nullptr);
    options.dataFolder = CString(data.u16string()) + u"/";
    options.firstChartPage = u"Chart7.html";
    return options;
  }
  std::set<std::string> SiteFiles() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(out / "X")) names.insert(entry.path().filename().string());
    return names;
  }
};

}  // namespace

TEST_F(CSiteFolder, EachSiteGetsTheFixedFilesItsPagesUse) {
  struct Case {
    bool toolbar, index, profile, subCharts;
    std::vector<std::string> left;  // out of the copy list
  } cases[] = {
      {true, true, true, true, {"countPage.js"}},
      {false, true, true, true, {"countPage.js", "arrow-grey.gif", "b.gif", "c.gif", "e.gif", "spacer.gif", "overviewWnd.html"}},
      {true, false, false, true, {"countPage.js", "navigateToolbar.html", "indexPage.js", "profilePage.js", "listCtrl.js"}},
      {true, false, true, false, {"countPage.js", "navigateToolbar.html", "indexPage.js"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left.size());
    CSiteOptions options = Options(c.toolbar, c.index, c.profile, c.subCharts);
    ASSERT_TRUE(BuildSite(options, {}, &messages));
    std::set<std::string> expected{ToUtf8(CString(kSiteMarkerName).str())};
    for (const CString& name : SiteCopyList()) expected.insert(ToUtf8(name.str()));
    for (const std::string& name : c.left) expected.erase(name);
    EXPECT_EQ(SiteFiles(), expected);
    EXPECT_TRUE(fs::exists(out / "X.html"));
  }
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(CSiteFolder, TheMainPageHoldsTheFramesOfItsPanels) {
  struct Case {
    bool index, subCharts, hide;
    std::vector<std::string> present, absent;
  } cases[] = {
      {false, true, false,
       {"<frame id='vlNavigate' name='vlNavigate' src='X/subChartsPage.html'", "cols='*,252px'",
        "var bSubchartsPage = 1;"},
       {"vlNavigateMenu", "<frameset rows='23,*'"}},
      {true, true, false,
       {"    <frameset rows='23,*' border='0'", "<frame id='vlNavigateMenu' name='vlNavigateMenu' src='X/navigateToolbar.html'",
        "src='X/subChartsPage.html'", "var bIndexPage     = 1;"},
       {}},
      {false, false, true,
       {"var bHidePanelsByDefault = 0;", "cols='100%,*'"},
       {"vlNavigate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.present.front());
    CSiteOptions options = Options(true, c.index, false, c.subCharts, c.hide);
    ASSERT_TRUE(BuildSite(options, {}, &messages));
    const std::string page = ReadAll(out / "X.html");
    for (const std::string& part : c.present) EXPECT_NE(page.find(part), std::string::npos) << part << "\n" << page;
    for (const std::string& part : c.absent) EXPECT_EQ(page.find(part), std::string::npos) << part;
    for (const char* part : {"<frame name='vlToolbar' src='X/toolbar.html'", "<frame id='vlMain' name='vlMain' src='X/Chart7.html'",
                             "<frame name='vlPersons' src='X/Persons.html'", "<frameset id='frms' rows='31,*,0,0'",
                             "vlPanelsDevider.setAttribute('cols', isShowPanels() ? '*,252px' : '100%,*');\r\n",
                             "  var strZtxPath     = \"\"\r\n"})
      EXPECT_NE(page.find(part), std::string::npos) << part;
  }
}

TEST_F(CSiteFolder, AnEarlierSiteIsEmptiedAndAFolderOfSomeoneElsesIsLeftAlone) {
  CSiteOptions options = Options(true, false, false, false);
  ASSERT_TRUE(BuildSite(options, {}, &messages));
  fs::create_directories(out / "X" / "old" / "deeper");
  std::ofstream(out / "X" / "old" / "deeper" / "Chart1.html") << "old";
  std::ofstream(out / "X" / "Img1_.png") << "old";
  ASSERT_TRUE(BuildSite(options, {}, &messages));
  EXPECT_FALSE(fs::exists(out / "X" / "old"));
  EXPECT_FALSE(fs::exists(out / "X" / "Img1_.png"));
  EXPECT_TRUE(fs::exists(out / "X" / "toolbar.html"));

  // "report/" beside "report.html" holds the user's own files.
  fs::create_directories(out / "report");
  std::ofstream(out / "report" / "notes.txt") << "mine";
  std::ofstream(out / "report.html") << "mine too";
  CSiteOptions theirs(true, false, CString(), true, false, false, false, false, false,
                      CString((out / "report.html").u16string()), nullptr, 2, false, nullptr);
  theirs.dataFolder = options.dataFolder;
  EXPECT_FALSE(BuildSite(theirs, {}, &messages));
  EXPECT_EQ(ReadAll(out / "report" / "notes.txt"), "mine");
  EXPECT_EQ(ReadAll(out / "report.html"), "mine too");
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_GE(messages.texts.front().Find(CString((out / "report").u16string())), 0);
}

TEST_F(CSiteFolder, ABannerAndCopiedPagesCarryTheMarkOfTheWebInTheirOwnEncoding) {
  const fs::path pictures = root / "pics";
  fs::create_directories(pictures);
  std::ofstream(pictures / "top.html") << "<p>banner</p>";
  // A page of the data folder in UTF-16 with its byte-order mark.
  std::ofstream(data / "toolbar.html", std::ios::binary) << std::string("\xFF\xFE<\0p\0>\0", 8);
  CSiteOptions options(true, true, CString((pictures / "top.html").u16string()), true, false, false, false, false, false,
                       CString((out / "X.html").u16string()), nullptr, 2, true, nullptr);
  options.dataFolder = CString(data.u16string()) + u"/";
  ASSERT_TRUE(BuildSite(options, {}, &messages));
  const std::string comment = "<!-- saved from url=(0014)about:internet -->";
  EXPECT_EQ(ReadAll(out / "X" / "top.html"), comment + "\r\n<p>banner</p>");
  std::string wide("\xFF\xFE", 2);
  for (const char c : comment + "\r\n<p>") wide += {c, '\0'};
  EXPECT_EQ(ReadAll(out / "X" / "toolbar.html"), wide);
  EXPECT_EQ(ReadAll(out / "X" / "chartFunc.js"), "chartFunc.js") << "only pages are marked";
  const std::string page = ReadAll(out / "X.html");
  EXPECT_EQ(page.find(comment + "\r\n<html>"), 0u);
  EXPECT_NE(page.find("<frame onload='onBannerLoad();' name='Baner' src='X/top.html'"), std::string::npos);
  EXPECT_NE(page.find("<frameset id='frms' rows='0,31,*,0,0'"), std::string::npos);
}

TEST_F(CSiteFolder, AMissingFixedFileStopsTheBuildNamingIt) {
  fs::remove(data / "css.css");
  CSiteOptions options = Options(true, false, false, false);
  EXPECT_FALSE(BuildSite(options, {}, &messages));
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts.front(), u"Error - can't find file:\r\n" + options.dataFolder + u"css.css");
  EXPECT_FALSE(fs::exists(out / "X.html"));
}

TEST_F(CSiteFolder, TheProjectIsSavedIntoTheSiteWhenSavingIsOffered) {
  htmltest::CSampleChart sample;
  ASSERT_TRUE(sample.subChart);
  CSiteOptions options(true, false, CString(), true, false, false, false, false, false,
                       CString((out / "X.html").u16string()), sample.subChart.get(), 2, false, sample.project.get());
  options.dataFolder = CString(data.u16string()) + u"/";
  EXPECT_TRUE(options.saveEnabled);
  EXPECT_EQ(options.firstChartPage, ChartPageName(sample.subChart->GetKey64()));
  // The job's FTP address and mail password stay with the job, out of the site's copy.
  XVariant secret;
  secret.SetString(u"ftp://user:secret@example.com/www");
  sample.project->SetParameterValue(1098, -1, secret);
  sample.project->SetParameterValue(1256, -1, secret);
  ASSERT_TRUE(BuildSite(options, {sample.subChart->GetKey64()}, &messages));
  EXPECT_GT(fs::file_size(out / "X" / "X.ztx"), 0u);
  EXPECT_NE(ReadAll(out / "X.html").find("var strZtxPath     = \"X.ztx\""), std::string::npos);
  XPtr<XProject> copy;
  ASSERT_EQ(XOpenProjectFile(&copy, &sample.host, (out / "X" / "X.ztx").u16string().c_str(), eflAny, ettNone), 0);
  for (const LONG id : {1098, 1256}) {
    XVariant value;
    EXPECT_FALSE(copy->GetParameterValue(id, -1, value) && value.Tag() != XVariant::kEmpty) << id;
    ASSERT_TRUE(sample.project->GetParameterValue(id, -1, value)) << id;
    EXPECT_EQ(CString(value.GetText()), u"ftp://user:secret@example.com/www");
  }
}

TEST(SiteDataFolder, HoldsExactlyTheFixedFilesOfTheCopyListAndTheDefaultBanner) {
  const fs::path folder(HtmlDataFolder().str());
  std::set<std::string> installed, listed = {"ZentaraHTMLBanner.html"};
  for (const auto& entry : fs::directory_iterator(folder)) installed.insert(entry.path().filename().string());
  for (const CString& name : SiteCopyList()) listed.insert(ToUtf8(name.str()));
  EXPECT_EQ(installed, listed);
}
