// The welcome page: its placeholders and example blocks, the example charts it lists and how
// their names are written into it, its links, and the life of the page file.
#include <gtest/gtest.h>

#include <QApplication>

#include <sstream>

#include "DocTestSupport.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "ZtCommon/AppMiscCallback.h"
#include "ZtCommon/WelcomePanel.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"

namespace {

using doctest::CTempFolder;
namespace fs = std::filesystem;

class CWelcomeApp : public CWinApp, public IAppMiscCallback {
public:
  CWelcomeApp() : CWinApp(u"WelcomeTest") {}
  void doWelcomeAction(int action, const CString& text) override { actions.emplace_back(action, text); }
  void setModalRunning(bool) override {}
  std::vector<std::pair<int, CString>> actions;
};

class CNoManager : public IPaletteManager {
public:
  void NotifyDestroyed(CZTPalette*) override { ++destroyed; }
  int destroyed = 0;
};

// A chart whose fifth descriptive text is `text`.
void SaveChart(const fs::path& path, const CString& text) {
  CNullHost host;
  XPtr<XProject> project;
  ASSERT_EQ(XCreateProject(&project, &host, true, nullptr), 0);
  XPtr<XProperty> property;
  XCreateProp(&property, XP_PROJECT);
  auto& style = dynamic_cast<CProjectStyle&>(*property);
  style.projectValue4.SetString(text.GetString());
  property->SetMembers(CProjectStyle::kTemplateValues);
  project->BeginUpdate(0, 0, false);
  project->ExecuteCommand(XCommand(property.get(), static_cast<vlx::XObj*>(project.get())));
  project->EndUpdate(0, false);
  ASSERT_TRUE(IsSuccessCode(XSaveProjectFile(project.get(), FromUtf8(path.string()).GetString(), eflByExtension, true)));
}

class WelcomePanelTest : public ::testing::Test {
protected:
  void TearDown() override { CWelcomePanel::SetChartFolderForTest(CString()); }

  std::string Page(const std::string& page) {
    CWelcomePanel::SetChartFolderForTest(charts.Wide(""));
    CWelcomePanel panel(&manager);
    std::istringstream input(page);
    std::ostringstream output;
    panel.GeneratePage(input, output, "/opt/zt/en/Welcome");
    return output.str();
  }

  CWelcomeApp app;
  CNoManager manager;
  CTempFolder charts;
};

TEST_F(WelcomePanelTest, PagePlaceholdersAndTags) {
  const struct {
    const char* page;
    const char* expected;
  } cases[] = {
      {"<img src=\"%WelcomeDir%/a.png\">", "<img src=\"/opt/zt/en/Welcome/a.png\">"},
      {"%welcomedir%|%WELCOMEDIR%", "/opt/zt/en/Welcome|/opt/zt/en/Welcome"},
      // No application data here: a link without its parts is empty.
      {"[%Tour%][%support%]", "[][]"},
      {"50% of 100%", "50% of 100%"},
      {"%Unknown% and %", "%Unknown% and %"},
      {"a<b>c</b>", "a<b>c</b>"},
      // No example chart: the block and its tags go.
      {"x<EXAMPLE>%FileTitle%</EXAMPLE>y", "xy"},
      {"x<example>block</Example>y", "xy"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Page(c.page), c.expected) << c.page;
}

TEST_F(WelcomePanelTest, ListsTheExampleChartsWithTheirNamesEscaped) {
  SaveChart(charts.Path("Bob's R&D.ztx"), u"An EXAMPLE7 chart");
  SaveChart(charts.Path("plain.ztx"), u"just a chart");
  SaveChart(charts.Path("other.ZTX"), u"example7");
  fs::copy_file(charts.Path("other.ZTX"), charts.Path("notachart.txt"));
  doctest::WriteAll(charts.Path("broken.ztx"), "not a project");

  const std::string filler(1500, '-');
  const std::string page = Page("<ul><EXAMPLE><li>%Filepath%|%Filepathname%|%FileTitle%|%FileTitleName%" + filler +
                                "</li></EXAMPLE></ul>");
  const std::string folder = charts.Path("").string();
  const std::string expected = "<ul><li>" + folder + "Bob\\&#39;s R&amp;D.ztx|" + folder + "Bob&#39;s R&amp;D.ztx|Bob\\&#39;s R&amp;D|Bob&#39;s R&amp;D" +
                               filler + "</li><li>" + folder + "other.ZTX|" + folder + "other.ZTX|other|other" + filler +
                               "</li></ul>";
  EXPECT_EQ(page, expected);
}

TEST_F(WelcomePanelTest, LinkCommands) {
  const struct {
    const char16_t* address;
    int code;
    const char16_t* file;
  } cases[] = {
      {u"app:open:/home/Ann/My%20Charts/Caf%C3%A9%2520.ztx", 1, u"/home/Ann/My Charts/Café%20.ztx"},
      {u"APP:OPEN:/A.ztx", 1, u"/A.ztx"},
      {u"app:cmdnew", 2, u""},
      {u"App:CmdOpen", 3, u""},
      {u"app:cmdquickchart", 4, u""},
      {u"app:cmdoffers", 5, u""},
      {u"app:cmdimport", 6, u""},
      {u"app:cmdhelp", 7, u""},
      {u"app:cmdnew2", 0, u""},
      {u"app:cmd", 0, u""},
      {u"https://example.com/", 0, u""},
  };
  for (const auto& c : cases) {
    CString file = u"stale";
    EXPECT_EQ(CMyHtmlView::GetLinkCommand(c.address, file), c.code) << ToUtf8(c.address);
    EXPECT_EQ(file, CString(c.file)) << ToUtf8(c.address);
  }
}

TEST_F(WelcomePanelTest, PageFileAndLinksInTheView) {
  CFrameWnd main;
  ASSERT_TRUE(main.Create(nullptr, u"Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400), nullptr, 0));
  auto* panel = new CWelcomePanel(&manager);
  ASSERT_TRUE(panel->doCreate(nullptr, &main));
  ASSERT_TRUE(panel->GetHtmlView());
  EXPECT_EQ(panel->GetCaption(), u"Welcome");

  panel->Activate();
  const std::string first = ToUtf8(std::u16string_view(panel->GetPagePath().GetString()));
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(fs::exists(first));
  EXPECT_NE(first.find("Welcome-"), std::string::npos);
  EXPECT_EQ((fs::status(fs::path(first).parent_path()).permissions() & fs::perms::others_all), fs::perms::none);
  const CString shown = panel->GetHtmlView()->GetLocationURL();
  EXPECT_NE(shown.Find(u"file://"), -1);

  // Commands go to the application and leave the page where it is.
  panel->GetHtmlView()->Navigate2(u"app:cmdimport");
  panel->GetHtmlView()->Navigate2(u"app:open:/tmp/A%20B.ztx");
  ASSERT_EQ(app.actions.size(), 2u);
  EXPECT_EQ(app.actions[0], std::make_pair(6, CString()));
  EXPECT_EQ(app.actions[1], std::make_pair(1, CString(u"/tmp/A B.ztx")));
  EXPECT_EQ(panel->GetHtmlView()->GetLocationURL(), shown);

  // A new page replaces the old one; the last goes with the panel.
  panel->Activate();
  const std::string second = ToUtf8(std::u16string_view(panel->GetPagePath().GetString()));
  EXPECT_NE(second, first);
  EXPECT_FALSE(fs::exists(first));
  EXPECT_TRUE(fs::exists(second));
  panel->DestroyWindow();  // deletes itself
  EXPECT_EQ(manager.destroyed, 1);
  EXPECT_FALSE(fs::exists(second));
}

}  // namespace
