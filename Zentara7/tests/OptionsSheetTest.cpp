// Tools > Options: what each page shows of the options and stores back on OK, what Cancel keeps,
// the port check and the test mail through a local SMTP server, and the values after a restart.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "TempRegistry.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CTextStyle.h"
#include "app/ZentaraApp.h"
#include "mail/SmtpTestServer.h"
#include "options/OptionsSheet.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "vlx/XProject.h"

namespace {

namespace fs = std::filesystem;

class OptionsSheetTest : public ::testing::Test {
protected:
  OptionsSheetTest() {
    home = registry.Folder() / "home";
    fs::create_directories(home / "Documents");
    oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    app = std::make_unique<CZentaraApp>();
    app->SetRegistryKey(u"Velmora");
    app->Load();
    templates = home / "Documents" / "My Charts" / "Templates";
  }
  ~OptionsSheetTest() override {
    app.reset();
    setenv("HOME", oldHome.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
  }

  // Runs the sheet; `use` acts on it while it is up and returns the button that ends it.
  INT_PTR Run(const std::function<UINT(COptionsSheet&)>& use) {
    COptionsSheet sheet(app.get(), app.get());
    QTimer::singleShot(0, [&] {
      const UINT button = use(sheet);
      sheet.SendMessage(WM_COMMAND, button, 0);
    });
    return sheet.DoModal();
  }

  static void Type(CWnd* page, int id, const char* text) {
    page->GetDlgItem(id)->SetWindowText(FromUtf8(text));
  }
  static void Click(CWnd* page, int id, bool on = true) {
    CButton(page->GetDlgItem(id)->GetSafeHwnd()).SetCheck(on ? 1 : 0);
    page->SendMessage(WM_COMMAND, WPARAM(id), 0);
  }
  static bool Enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled(); }
  static bool Checked(CWnd* page, int id) { return CButton(page->GetDlgItem(id)->GetSafeHwnd()).GetCheck() == 1; }

  void SaveDesignTemplate(const char* name) {
    fs::create_directories(templates);
    XPtr<XProject> project;
    ASSERT_EQ(XCreateProject(&project, app.get(), true, nullptr), 0);
    XSetFileType(project.get(), eflTemplate7, ettDesign);
    ASSERT_EQ(XSaveProjectFile(project.get(), FromUtf8((templates / name).string()).GetString(), eflTemplate7, false), 0);
  }

  CTempRegistry registry;
  fs::path home, templates;
  std::string oldHome;
  std::unique_ptr<CZentaraApp> app;
};

TEST_F(OptionsSheetTest, ARecentCountIsOneToNine) {
  const struct {
    const char* typed;
    int count;
  } cases[] = {{"12", 9}, {"0", 1}, {"-4", 1}, {"abc", 1}, {"5", 5}, {"", 1}};
  for (const auto& c : cases) EXPECT_EQ(COptionsMainPropPage::RecentCountOf(FromUtf8(c.typed)), c.count) << c.typed;
}

TEST_F(OptionsSheetTest, PreferencesStoreTheCountAndFixedSwitchesOnOk) {
  app->m_bFieldDragDropInSelectMode = app->m_bFieldDragDropInFieldsMode = true;
  app->m_bLocalResources = app->m_bGoToSelectOnInsert = false;
  app->m_bPreventOpenDocument = true;
  ASSERT_EQ(Run([](COptionsSheet& sheet) {
              CWnd* page = &sheet.MainPage();
              Type(page, COptionsMainPropPage::IDC_RECENT_COUNT, "12");
              Click(page, COptionsMainPropPage::IDC_OPEN_LAST);
              return UINT(IDOK);
            }),
            IDOK);
  EXPECT_EQ(app->m_nRecentListCount, 9);
  EXPECT_FALSE(app->m_bPreventOpenDocument);
  EXPECT_FALSE(app->m_bFieldDragDropInSelectMode);
  EXPECT_FALSE(app->m_bFieldDragDropInFieldsMode);
  EXPECT_TRUE(app->m_bLocalResources);
  EXPECT_TRUE(app->m_bGoToSelectOnInsert);
}

TEST_F(OptionsSheetTest, NewProjectsTakeATemplateOnlyWhenThereIsOne) {
  // No template: a stored choice of a template is shown and stored as the current chart's.
  app->m_nChartPropType = 2;
  ASSERT_EQ(Run([&](COptionsSheet& sheet) {
              sheet.SetActivePage(1);
              CWnd* page = &sheet.NewChartPage();
              EXPECT_FALSE(Enabled(page, COptionsNewChartPropPage::IDC_TEMPLATE));
              EXPECT_TRUE(Checked(page, COptionsNewChartPropPage::IDC_CURRENT));
              return UINT(IDOK);
            }),
            IDOK);
  EXPECT_EQ(app->m_nChartPropType, 1);

  SaveDesignTemplate("Alpha.ztxt");
  SaveDesignTemplate("Beta.ztxt");
  app->m_strTemplateName = u"Gone.ztxt";
  ASSERT_EQ(Run([&](COptionsSheet& sheet) {
              sheet.SetActivePage(1);
              auto& page = sheet.NewChartPage();
              EXPECT_TRUE(Enabled(&page, COptionsNewChartPropPage::IDC_TEMPLATE));
              EXPECT_FALSE(Enabled(&page, COptionsNewChartPropPage::IDC_TEMPLATES));
              Click(&page, COptionsNewChartPropPage::IDC_CURRENT, false);
              Click(&page, COptionsNewChartPropPage::IDC_TEMPLATE);
              EXPECT_TRUE(Enabled(&page, COptionsNewChartPropPage::IDC_TEMPLATES));
              EXPECT_TRUE(page.GetPreview()) << "the chosen template's thumbnail";
              EXPECT_FALSE(page.GetTemplatePath().IsEmpty());
              return UINT(IDOK);
            }),
            IDOK);
  EXPECT_EQ(app->m_nChartPropType, 2);
  EXPECT_TRUE(app->m_strTemplateName == u"Alpha.ztxt" || app->m_strTemplateName == u"Beta.ztxt");
}

TEST_F(OptionsSheetTest, CancelStoresNothingAndPutsTheLabelFontBack) {
  ASSERT_TRUE(app->GetLabelStyle());
  const CString face(app->GetLabelStyle()->font.lfFaceName);
  const int count = app->m_nRecentListCount;
  ASSERT_EQ(Run([&](COptionsSheet& sheet) {
              sheet.SetActivePage(1);
              Type(&sheet.MainPage(), COptionsMainPropPage::IDC_RECENT_COUNT, "7");
              // What the font sheet changes in place.
              app->GetLabelStyle()->SetFaceName(u"Liberation Mono");
              return UINT(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(CString(app->GetLabelStyle()->font.lfFaceName), face);
  EXPECT_EQ(app->m_nRecentListCount, count);
}

// The label's font sheet edits the options' own style: OK of the options keeps what it changed,
// Cancel puts the style back; the button works only while the label is shown.
TEST_F(OptionsSheetTest, TheLabelFontSheetEditsTheStyleThatOkKeepsAndCancelPutsBack) {
  using N = COptionsNewChartPropPage;
  constexpr int kFontSize = 4066;  // the font page's size box
  ASSERT_TRUE(app->GetLabelStyle());
  const LONG height = app->GetLabelStyle()->font.lfHeight;
  ASSERT_EQ(height, -8);
  const struct {
    UINT button;
    LONG height;
  } cases[] = {{IDCANCEL, height}, {IDOK, -24}};
  for (const auto& c : cases) {
    CString caption;
    ASSERT_EQ(Run([&](COptionsSheet& sheet) {
                sheet.SetActivePage(1);
                CWnd* page = &sheet.NewChartPage();
                Click(page, N::IDC_SHOW_LABEL, false);
                EXPECT_FALSE(Enabled(page, N::IDC_FONT));
                Click(page, N::IDC_SHOW_LABEL);
                EXPECT_TRUE(Enabled(page, N::IDC_FONT));
                QTimer::singleShot(0, [&] {
                  QWidget* modal = QApplication::activeModalWidget();
                  auto* fonts = dynamic_cast<CPropertySheet*>(modal ? CWnd::FromHandle(modal) : nullptr);
                  if (!fonts || fonts == &sheet) return;
                  fonts->GetWindowText(caption);
                  fonts->GetPage(0)->GetDlgItem(kFontSize)->SetWindowText(u"24");
                  fonts->SendMessage(WM_COMMAND, IDOK, 0);
                });
                page->SendMessage(WM_COMMAND, MAKEWPARAM(N::IDC_FONT, BN_CLICKED), 0);
                EXPECT_EQ(app->GetLabelStyle()->font.lfHeight, -24) << "the sheet edits the style in place";
                return c.button;
              }),
              INT_PTR(c.button));
    EXPECT_EQ(caption, CString(u"Sub-chart Arrow Font Properties"));
    EXPECT_EQ(app->GetLabelStyle()->font.lfHeight, c.height) << c.button;
  }
}

TEST_F(OptionsSheetTest, TheArrowColoursComeFromThePickersUnlessTheBoxColoursAreUsed) {
  for (const bool boxColours : {false, true}) {
    SCOPED_TRACE(boxColours ? "box colours" : "own colours");
    app->m_bUseBoxColor = boxColours;
    app->m_clrArrowFillColor = 0x112233;
    app->m_clrArrowBorderColor = 0x445566;
    ASSERT_EQ(Run([&](COptionsSheet& sheet) {
                sheet.SetActivePage(1);
                CWnd* page = &sheet.NewChartPage();
                auto* fill = dynamic_cast<CColorPicker*>(
                    CXBasePicker::FromDlgItem(page, COptionsNewChartPropPage::IDC_FILL_COLOR));
                auto* border = dynamic_cast<CColorPicker*>(
                    CXBasePicker::FromDlgItem(page, COptionsNewChartPropPage::IDC_BORDER_COLOR));
                if (!fill || !border) {
                  ADD_FAILURE() << "the colour controls are no colour pickers";
                  return UINT(IDCANCEL);
                }
                EXPECT_EQ(fill->GetColor(), boxColours ? 0xFFFFFFu : 0x112233u);
                EXPECT_EQ(border->GetColor(), boxColours ? 0u : 0x445566u);
                EXPECT_EQ(fill->IsWindowEnabled(), !boxColours);
                EXPECT_EQ(border->IsWindowEnabled(), !boxColours);
                if (!boxColours) {
                  // What choosing a colour in each popup does.
                  fill->onEvColorSelected(0x00FF00);
                  border->onEvColorSelected(0x0000FF);
                }
                return UINT(IDOK);
              }),
              IDOK);
    EXPECT_EQ(app->m_bUseBoxColor, boxColours);
    EXPECT_EQ(app->m_clrArrowFillColor, boxColours ? 0x112233u : 0x00FF00u);
    EXPECT_EQ(app->m_clrArrowBorderColor, boxColours ? 0x445566u : 0x0000FFu);
  }
}

TEST_F(OptionsSheetTest, TheMailPageRefusesABadPortAndKeepsAnEmptyRecipientLimit) {
  std::vector<CString> said;
  CMessageBoxScript boxes([&](const MessageBoxRequest& box) {
    said.push_back(box.text);
    return IDOK;
  });
  ASSERT_EQ(Run([&](COptionsSheet& sheet) {
              sheet.SetActivePage(2);
              CWnd* page = &sheet.SmtpPage();
              Type(page, COptionsSMTPPropPage::IDC_SERVER, "mail.example.org");
              Type(page, COptionsSMTPPropPage::IDC_PORT, "70000");
              Type(page, COptionsSMTPPropPage::IDC_RECIPIENTS, "");
              EXPECT_FALSE(sheet.SmtpPage().OnKillActive());
              EXPECT_EQ(sheet.GetActiveIndex(), 2);
              Type(page, COptionsSMTPPropPage::IDC_PORT, "2525");
              return UINT(IDOK);
            }),
            IDOK);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(app->m_smtp.m_port, 2525);
  EXPECT_EQ(app->m_smtp.m_server, CString(u"mail.example.org"));
  EXPECT_EQ(app->m_smtp.m_second, -1);
  ASSERT_EQ(Run([&](COptionsSheet& sheet) {
              sheet.SetActivePage(2);
              CString shown;
              sheet.SmtpPage().GetDlgItem(COptionsSMTPPropPage::IDC_RECIPIENTS)->GetWindowText(shown);
              EXPECT_TRUE(shown.IsEmpty());
              return UINT(IDCANCEL);
            }),
            IDCANCEL);
}

TEST_F(OptionsSheetTest, TestSettingsSendsTheTestMessage) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "no python3";
  ftptest::CTempFolder certificateFolder;
  ftptest::CTestCertificates certificates(certificateFolder.Path());
  CSmtpTestServer smtp("plain", certificates);
  ASSERT_TRUE(smtp.IsRunning());
  Run([&](COptionsSheet& sheet) {
    sheet.SetActivePage(2);
    CWnd* page = &sheet.SmtpPage();
    Type(page, COptionsSMTPPropPage::IDC_NAME, "Ann Example");
    Type(page, COptionsSMTPPropPage::IDC_ADDRESS, "ann@example.org");
    Type(page, COptionsSMTPPropPage::IDC_SERVER, "127.0.0.1");
    Type(page, COptionsSMTPPropPage::IDC_PORT, std::to_string(smtp.Port()).c_str());
    page->SendMessage(WM_COMMAND, COptionsSMTPPropPage::IDC_TEST, 0);
    return UINT(IDCANCEL);
  });
  for (int i = 0; i < 300 && smtp.Messages().empty(); ++i) ::usleep(100000);
  ASSERT_EQ(smtp.Messages().size(), 1u);
  std::ifstream in(smtp.Messages()[0]);
  const std::string mail((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(mail.find("Subject: Zentara Test Message"), std::string::npos) << mail;
  EXPECT_NE(mail.find("To: <ann@example.org>"), std::string::npos) << mail;
  EXPECT_TRUE(app->m_smtp.m_server.IsEmpty()) << "the test changes no option";
}

TEST_F(OptionsSheetTest, ThePagesShowWhatWasChosenAfterARestart) {
  SaveDesignTemplate("Alpha.ztxt");
  ASSERT_EQ(Run([&](COptionsSheet& sheet) {
              Type(&sheet.MainPage(), COptionsMainPropPage::IDC_RECENT_COUNT, "3");
              sheet.SetActivePage(1);
              Click(&sheet.NewChartPage(), COptionsNewChartPropPage::IDC_DEFAULT, false);
              Click(&sheet.NewChartPage(), COptionsNewChartPropPage::IDC_TEMPLATE);
              Click(&sheet.NewChartPage(), COptionsNewChartPropPage::IDC_ARROW_FIRST, false);
              Click(&sheet.NewChartPage(), COptionsNewChartPropPage::IDC_ARROW_FIRST + 3);
              sheet.SetActivePage(2);
              Type(&sheet.SmtpPage(), COptionsSMTPPropPage::IDC_SERVER, "smtp.example.org");
              Type(&sheet.SmtpPage(), COptionsSMTPPropPage::IDC_RECIPIENTS, "20");
              return UINT(IDOK);
            }),
            IDOK);
  app->Save();
  app = std::make_unique<CZentaraApp>();
  app->SetRegistryKey(u"Velmora");
  app->Load();
  Run([&](COptionsSheet& sheet) {
    CString count;
    sheet.MainPage().GetDlgItem(COptionsMainPropPage::IDC_RECENT_COUNT)->GetWindowText(count);
    EXPECT_EQ(count, CString(u"3"));
    sheet.SetActivePage(1);
    EXPECT_TRUE(Checked(&sheet.NewChartPage(), COptionsNewChartPropPage::IDC_TEMPLATE));
    EXPECT_TRUE(Checked(&sheet.NewChartPage(), COptionsNewChartPropPage::IDC_ARROW_FIRST + 3));
    sheet.SetActivePage(2);
    CString server, recipients;
    sheet.SmtpPage().GetDlgItem(COptionsSMTPPropPage::IDC_SERVER)->GetWindowText(server);
    sheet.SmtpPage().GetDlgItem(COptionsSMTPPropPage::IDC_RECIPIENTS)->GetWindowText(recipients);
    EXPECT_EQ(server, CString(u"smtp.example.org"));
    EXPECT_EQ(recipients, CString(u"20"));
    return UINT(IDCANCEL);
  });
}

}  // namespace
