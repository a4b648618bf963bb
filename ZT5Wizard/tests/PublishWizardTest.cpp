// The publish wizard as a user meets it: the sheet over a job, and its options page, whose tree
// shows and stores the job's options.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QKeyEvent>
#include <QTabBar>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTreeWidgetItem>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "RegionalMeasure.h"
#include "FtpTestServers.h"
#include "VLZtsm/SMTPSettingsStrings.h"
#include "VLZtxx/files/SmtpSettingsText.h"
#include "ImportFixture.h"
#include "PublishProgramFolder.h"
#include "ZT5Wizard/CPublishManager.h"
#include "ZT5Wizard/PublishWizardEntry.h"
#include "PubKit/CPubDocStructure.h"
#include "PubKit/PubParams.h"
#include "vlx/XCommand.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "sheets/CXTxtStgPg.h"
#include "PubKit/ProjectLookup.h"
#include "import/manager/CPidManager.h"
#include "platform/ModuleLibrary.h"
#include "platform/Registry.h"
#include "platform/SysColors.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PrinterRecords.h"
#include "platform/ui/UiMode.h"
#include "platform/ui/WinApp.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "ZTChart/elements/chart/CPageSettings.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTPrintInfo.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "ZTViewCtrl/PageSetupDlg.h"
#include "vlx/XChart.h"
#include "wizard/CTab.h"
#include "wizard/publish/CChartContentDlg.h"
#include "wizard/publish/CPbChartIndex.h"
#include "wizard/publish/CPbContentPage.h"
#include "wizard/publish/CPbCoverPage.h"
#include "wizard/publish/CPbDivChartPg.h"
#include "wizard/publish/CPbDivisionTab.h"
#include "wizard/publish/CPbMarginsPg.h"
#include "wizard/publish/CPbOptionsPg.h"
#include "wizard/publish/CPbOutputPg.h"
#include "wizard/publish/COfficePreview.h"
#include "wizard/publish/CStaticPreview.h"
#include "wizard/publish/SubchartPageSettings.h"
#include "wizard/CXWizardPropSheet.h"

namespace {

struct PublishWizardTest : ImportFixture {
  // The sheet shows only to a person.
  void SetUp() override {
    ImportFixture::SetUp();
    AfxSetUiMode(EUiMode::Interactive);
  }
  void TearDown() override {
    AfxSetUiMode(EUiMode::Batch);
    ImportFixture::TearDown();
  }
  std::unique_ptr<CPublishManager> WizardJob(int kind) {
    auto manager = std::make_unique<CPublishManager>(db.get());
    CIPInfo info;
    info.m_nTarget = static_cast<EIPTarget>(kind);
    info.m_nRunMode = kRunWizard;
    info.m_strInputSource = FromUtf8((folder / "My Chart.ztx").string());
    manager->SetIPInfo(info);
    EXPECT_TRUE(manager->Create(project.get()));
    return manager;
  }
  // Runs the job's wizard, doing `during` once it shows; ends it with Cancel unless it ended.
  int RunWizard(CPublishManager& job, const std::function<void(CXWizardPropSheet&)>& during) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
      shown = true;
      CXWizardPropSheet* sheet = job.GetWizardPropSheet();
      ASSERT_NE(sheet, nullptr);
      during(*sheet);
      if (sheet->IsWindowVisible()) sheet->EndDialog(IDCANCEL);
    });
    const int result = DoXPublishWizard(db.get(), project.get(), &job, nullptr, 0, 0, false);
    EXPECT_TRUE(shown) << "the wizard did not open";
    return result;
  }
  static CPbOptionsPg* OptionsPage(CXWizardPropSheet& sheet) { return dynamic_cast<CPbOptionsPg*>(sheet.GetPage(0)); }
  // Next on the options page and on the divide-chart and margins pages, which bring the output page.
  static CPbOutputPg* NextToOutput(CXWizardPropSheet& sheet) {
    OptionsPage(sheet)->OnWizardNext();
    if (auto* divide = dynamic_cast<CPbDivChartPg*>(sheet.GetActivePage())) divide->OnWizardNext();
    if (auto* margins = dynamic_cast<CPbMarginsPg*>(sheet.GetActivePage())) margins->OnWizardNext();
    return dynamic_cast<CPbOutputPg*>(sheet.GetActivePage());
  }
};

// The colour an Office preview's window shows around its page, and whether it shows nothing else.
QRgb ShadowColour() {
  const COLORREF colour = GetSysColor(COLOR_BTNSHADOW);
  return QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF)).rgb();
}
bool ShowsShadowOnly(const QImage& shown) {
  for (int y = 0; y < shown.height(); y += 5)
    for (int x = 0; x < shown.width(); x += 5)
      if (shown.pixel(x, y) != ShadowColour()) return false;
  return true;
}

CString ItemText(CWnd& page, int id) { return page.GetDlgItem(id)->GetWindowText(); }
void SetItem(CWnd& page, int id, const char* text) { page.GetDlgItem(id)->SetWindowText(FromUtf8(text)); }
void PressButton(CWnd& page, int id) { qobject_cast<QAbstractButton*>(page.GetDlgItem(id)->GetSafeHwnd())->click(); }

// The rich edit that took the place of a dialog's control.
QTextEdit* FieldInPlaceOf(CWnd& dialog, int id) {
  QWidget* placeholder = dialog.GetDlgItem(id)->GetSafeHwnd();
  for (QTextEdit* field : placeholder->parentWidget()->findChildren<QTextEdit*>()) {
    if (field != placeholder && field->geometry() == placeholder->geometry()) return field;
  }
  return nullptr;
}

// The items under the root, depth first, with their pictures.
std::string TreeShape(CSubChartTree& tree, HTREEITEM parent, int depth = 0) {
  std::string shape;
  for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item)) {
    shape += std::string(size_t(depth), ' ') + ToUtf8(tree.GetItemText(item).str()) + ":" +
             std::to_string(tree.GetImage(item)) + "\n" + TreeShape(tree, item, depth + 1);
  }
  return shape;
}

HTREEITEM FindItem(CSubChartTree& tree, HTREEITEM parent, const std::string& text) {
  for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item)) {
    if (ToUtf8(tree.GetItemText(item).str()) == text) return item;
    if (HTREEITEM found = FindItem(tree, item, text)) return found;
  }
  return nullptr;
}

TEST_F(PublishWizardTest, TheSheetOpensOnTheOptionsPageAndNeverGetsNarrowerThan691Pixels) {
  auto job = WizardJob(8);
  const int result = RunWizard(*job, [&](CXWizardPropSheet& sheet) {
    EXPECT_EQ(sheet.GetWindowText(), CString(u"Publish to ..."));
    ASSERT_NE(OptionsPage(sheet), nullptr);
    QWidget* window = sheet.GetSafeHwnd();
    EXPECT_GE(window->width(), 691);
    const int width = window->width();
    window->resize(500, window->height());
    EXPECT_EQ(window->width(), width) << "dragged narrower";
    window->resize(width + 40, window->height());
    EXPECT_EQ(window->width(), width + 40) << "dragged wider";
  });
  EXPECT_EQ(result, IDCANCEL);
}

// Finish runs the steps without pages: the job is stored and handed to the Publisher, which
// here runs quietly and is waited for.
TEST_F(PublishWizardTest, FinishOnTheOptionsPageStoresTheJobAndPublishes) {
  setenv("TMPDIR", folder.c_str(), 1);
  auto job = WizardJob(8);
  job->SetSilentMode(true);
  const int result = RunWizard(*job, [&](CXWizardPropSheet& sheet) { EXPECT_TRUE(sheet.GotoFinish()); });
  EXPECT_EQ(result, ID_WIZFINISH) << (boxes.empty() ? "" : boxes.back());
  ShortcutsList shortcuts;
  db->GetShortcutList(shortcuts, kTargetPdf);
  EXPECT_EQ(shortcuts.GetCount(), 1u);
}

TEST_F(PublishWizardTest, TheOptionsTreeFollowsTheStoredParametersAndStoresWhatIsChanged) {
  const struct {
    const char* name;
    LONG layout;  // 1048: 0 wall, 1 book
    LONG arrows;  // 1191, a check box
    const char* expectedWall;
    const char* expectedBook;
    const char* expectedArrows;
  } cases[] = {
      {"book, arrows", 1, 1, "Wall:2", "Book:1", "Include Navigation Arrows:3"},
      {"wall, no arrows", 0, 0, "Wall:1", "Book:2", "Include Navigation Arrows:4"},
      {"position beyond the choices", 7, 0, "Wall:1", "Book:2", "Include Navigation Arrows:4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto job = WizardJob(8);
    job->PutParamLong(1048, c.layout, -1);
    job->PutParamLong(1191, c.arrows, -1);
    RunWizard(*job, [&](CXWizardPropSheet& sheet) {
      CSubChartTree& tree = OptionsPage(sheet)->GetTree();
      const std::string shape = TreeShape(tree, nullptr);
      EXPECT_NE(shape.find(std::string(" ") + c.expectedWall + "\n"), std::string::npos) << shape;
      EXPECT_NE(shape.find(std::string(" ") + c.expectedBook + "\n"), std::string::npos) << shape;
      EXPECT_NE(shape.find(std::string(" ") + c.expectedArrows + "\n"), std::string::npos) << shape;
      // What a user changes reaches the job when the page is left.
      tree.ToggleItem(FindItem(tree, nullptr, "Book"));
      tree.ToggleItem(FindItem(tree, nullptr, "Include Navigation Arrows"));
      OptionsPage(sheet)->SaveData(true);
    });
    EXPECT_EQ(job->GetParamLong(1048, -1), 1);
    EXPECT_EQ(job->GetParamLong(1191, -1), c.arrows ? 0 : 1);
  }
}

TEST_F(PublishWizardTest, TheHelpPaneShowsTheTopicOrSaysItIsNotFound) {
  auto job = WizardJob(8);
  RunWizard(*job, [&](CXWizardPropSheet& sheet) {
    CPbOptionsPg* page = OptionsPage(sheet);
    CSubChartTree& tree = page->GetTree();
    tree.SelectItem(FindItem(tree, nullptr, "GrayScale"));
    const std::string location = ToUtf8(page->GetHelpPane().GetLocationURL().str());
    EXPECT_EQ(location.rfind("about:", 0), 0u) << location;
    EXPECT_NE(location.find("/Help/GrayScale.htm (not found)"), std::string::npos) << location;
    auto* browser = qobject_cast<QTextBrowser*>(page->GetHelpPane().GetSafeHwnd());
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().endsWith(QLatin1String("GrayScale.htm (not found)")));
  });
}

// A protected viewer file cannot go on before its security step has a mode; unprotected it can.
TEST_F(PublishWizardTest, AProtectedViewerFileGoesOnOnlyWithASecurityMode) {
  const struct {
    const char* name;
    bool protectedFile;
    bool storedMode;
    bool goesOn;
  } cases[] = {
      {"not protected", false, false, true},
      {"protected without a mode", true, false, false},
      {"protected with a mode", true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto job = WizardJob(5);
    job->PutParamBool(1235, c.protectedFile, -1);
    if (c.storedMode) {
      const int32_t mode = 1;
      CPidManager(job.get()).PutParamBinary(1238, sizeof mode, &mode, -1);
    }
    RunWizard(*job, [&](CXWizardPropSheet& sheet) {
      auto goesOn = [&] {
        return sheet.GetDlgItem(ID_WIZNEXT)->IsWindowEnabled() && sheet.GetDlgItem(ID_WIZFINISH)->IsWindowEnabled();
      };
      EXPECT_EQ(goesOn(), c.goesOn);
      // Toggling protection off always lets the job go on; on again, only with a mode.
      CSubChartTree& tree = OptionsPage(sheet)->GetTree();
      HTREEITEM security = FindItem(tree, nullptr, "Enable Security ");
      ASSERT_NE(security, nullptr);
      tree.ToggleItem(security);
      EXPECT_EQ(goesOn(), c.protectedFile || c.storedMode);
      tree.ToggleItem(security);
      EXPECT_EQ(goesOn(), c.goesOn);
    });
  }
}

TEST_F(PublishWizardTest, APdfJobOfANonEnglishUserOffersNoFontEmbedding) {
  for (const char* language : {"de_DE.UTF-8", "en_US.UTF-8"}) {
    SCOPED_TRACE(language);
    setenv("LC_ALL", language, 1);
    auto job = WizardJob(8);
    RunWizard(*job, [&](CXWizardPropSheet& sheet) {
      CSubChartTree& tree = OptionsPage(sheet)->GetTree();
      EXPECT_EQ(FindItem(tree, nullptr, "Font Embedding") != nullptr, std::string(language).rfind("en", 0) == 0);
    });
  }
  unsetenv("LC_ALL");
}

TEST_F(PublishWizardTest, APdfJobPreviewsEveryPageInATabOfItsOwn) {
  setenv("TMPDIR", folder.c_str(), 1);
  auto job = WizardJob(8);
  RunWizard(*job, [&](CXWizardPropSheet& sheet) {
    CPbOutputPg* output = NextToOutput(sheet);
    ASSERT_NE(output, nullptr) << "Next goes to the output page";
    EXPECT_EQ(ItemText(*output, CPbOutputPg::IDC_LAUNCH), CString(u"La&unch PDF"));
    EXPECT_FALSE(output->GetDlgItem(CPbOutputPg::IDC_BANNER)->IsWindowVisible());
    EXPECT_FALSE(output->GetDlgItem(CPbOutputPg::IDC_HTML)->IsWindowVisible());
    CTab* tabs = output->GetPreviewTabs();
    ASSERT_NE(tabs, nullptr);
    ASSERT_GT(tabs->GetTabCount(), 0);
    for (int i = 0; i < tabs->GetTabCount(); ++i) {
      const std::string label = ToUtf8(tabs->GetTabControl()->GetTab(i).m_csLabel.str());
      const std::string number = "-" + std::to_string(i + 1);
      EXPECT_EQ(label.substr(label.size() - std::min(label.size(), number.size())), number) << label;
    }
    const int count = tabs->GetTabCount();
    output->OnSetActive();
    EXPECT_EQ(tabs->GetTabCount(), count) << "rebuilt, not added to, on every activation";
  });
}

// A PowerPoint job previews its first slide as the PowerPoint publisher draws it, in one tab.
TEST_F(PublishWizardTest, APowerPointJobPreviewsItsSlideThroughThePublisher) {
  setenv("TMPDIR", folder.c_str(), 1);
  auto job = WizardJob(4);
  ASSERT_FALSE(CPublishManager::GetTargetDllName(EIPTarget(4)).IsEmpty());
  RunWizard(*job, [&](CXWizardPropSheet& sheet) {
    CPbOutputPg* output = NextToOutput(sheet);
    ASSERT_NE(output, nullptr);
    CTab* tabs = output->GetPreviewTabs();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->GetTabCount(), 1);
    EXPECT_EQ(tabs->GetTabControl()->GetTab(0).m_csLabel, CString(u"Subchart page preview"));
    auto* slide = dynamic_cast<COfficePreview*>(tabs->GetTabWnd(0));
    ASSERT_NE(slide, nullptr);
    EXPECT_TRUE(slide->IsAvailable());
    EXPECT_FALSE(output->GetDlgItem(CPbOutputPg::IDC_PREVIEW)->IsWindowVisible());
    // A wide window: the slide in its middle, the shadow colour beside it.
    const QImage shown = slide->Render(800, 300);
    EXPECT_FALSE(ShowsShadowOnly(shown)) << "the slide is drawn";
    EXPECT_EQ(shown.pixel(2, 150), ShadowColour());
    output->OnSetActive();
    EXPECT_EQ(tabs->GetTabCount(), 1) << "rebuilt, not added to, on every activation";
  });
}

// A sub-chart an earlier page left to be laid out again is laid out before it is previewed.
TEST_F(PublishWizardTest, TheOutputPageLaysOutTheSubChartsItPreviews) {
  setenv("TMPDIR", folder.c_str(), 1);
  auto job = WizardJob(8);
  XPtr<XChSubChart> first;
  ASSERT_TRUE(project->GetFirstSubChart(&first));
  const LONGLONG id = first->GetKey64();
  RunWizard(*job, [&](CXWizardPropSheet& sheet) {
    OptionsPage(sheet)->OnWizardNext();
    CZTChart::AddSubchartToOptimizeLayout(project.get(), id);
    if (auto* divide = dynamic_cast<CPbDivChartPg*>(sheet.GetActivePage())) divide->OnWizardNext();
    if (auto* margins = dynamic_cast<CPbMarginsPg*>(sheet.GetActivePage())) margins->OnWizardNext();
    ASSERT_NE(dynamic_cast<CPbOutputPg*>(sheet.GetActivePage()), nullptr);
    EXPECT_FALSE(CZTChart::IsSubchartToOptimizeLayout(project.get(), id));
  });
}

// The browse buttons tell what they browse for; the other controls have no tip.
TEST_F(PublishWizardTest, TheOutputPagesBrowseButtonsHaveTips) {
  setenv("TMPDIR", folder.c_str(), 1);
  auto job = WizardJob(7);
  RunWizard(*job, [&](CXWizardPropSheet& sheet) {
    CPbOutputPg* output = NextToOutput(sheet);
    ASSERT_NE(output, nullptr);
    const struct {
      int id;
      const char* tip;
    } cases[] = {
        {CPbOutputPg::IDC_BROWSE, "Browse for save location"},
        {CPbOutputPg::IDC_FTP_BROWSE, "Browse for FTP location"},
        {CPbOutputPg::IDC_LAUNCH, ""},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.tip);
      QWidget* control = output->GetDlgItem(c.id)->GetSafeHwnd();
      ASSERT_TRUE(control->isVisible());
      EXPECT_EQ(control->toolTip().toStdString(), c.tip);
    }
  });
}

TEST_F(PublishWizardTest, FtpThenDiskGivesTheWholeOutputPathBack) {
  setenv("TMPDIR", folder.c_str(), 1);
  auto job = WizardJob(7);
  RunWizard(*job, [&](CXWizardPropSheet& sheet) {
    CPbOutputPg* output = NextToOutput(sheet);
    ASSERT_NE(output, nullptr);
    const CString path = ItemText(*output, CPbOutputPg::IDC_OUTPUT);
    EXPECT_EQ(path, FromUtf8((folder / "My Chart.html").string()));
    PressButton(*output, CPbOutputPg::IDC_FTP);
    EXPECT_EQ(ItemText(*output, CPbOutputPg::IDC_OUTPUT), CString(u"My Chart.html"));
    EXPECT_TRUE(output->GetDlgItem(CPbOutputPg::IDC_FTP_LOCATION)->IsWindowEnabled());
    EXPECT_FALSE(output->GetDlgItem(CPbOutputPg::IDC_LAUNCH)->IsWindowEnabled());
    EXPECT_TRUE(output->GetDlgItem(CPbOutputPg::IDC_FTP_BROWSE)->IsWindowEnabled());
    PressButton(*output, CPbOutputPg::IDC_DISK);
    EXPECT_EQ(ItemText(*output, CPbOutputPg::IDC_OUTPUT), path);
    EXPECT_FALSE(output->GetDlgItem(CPbOutputPg::IDC_FTP_LOCATION)->IsWindowEnabled());
  });
}

TEST_F(PublishWizardTest, AnFtpLocationIsTestedBeforeThePageIsLeft) {
  setenv("TMPDIR", folder.c_str(), 1);
  ftptest::CTempFolder root;
  std::filesystem::create_directories(root.Path() / "site");
  ftptest::CPyFtpServer server(root.Path(), nullptr);
  ASSERT_TRUE(server.IsRunning());
  const std::string good = "ftp://user:secret@127.0.0.1:" + std::to_string(server.Port()) + "/site";
  const struct {
    std::string location;
    bool accepted;
  } cases[] = {
      {"not a url", false},
      {"ftp://user:wrong@127.0.0.1:" + std::to_string(server.Port()) + "/site", false},
      {"ftp://user:secret@127.0.0.1:" + std::to_string(server.Port()) + "/missing", false},
      {good, true},
  };
  auto job = WizardJob(7);
  job->SetSilentMode(true);
  RunWizard(*job, [&](CXWizardPropSheet& sheet) {
    CPbOutputPg* output = NextToOutput(sheet);
    ASSERT_NE(output, nullptr);
    PressButton(*output, CPbOutputPg::IDC_FTP);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.location);
      boxes.clear();
      SetItem(*output, CPbOutputPg::IDC_FTP_LOCATION, c.location.c_str());
      EXPECT_EQ(output->SaveData(true), c.accepted);
      EXPECT_EQ(boxes, c.accepted ? std::vector<std::string>{} : std::vector<std::string>{"Invalid URL"});
    }
    EXPECT_EQ(job->GetParamLong(1099, -1), 1);
    EXPECT_EQ(job->GetParamStringW(1098, -1), FromUtf8(good));
    // Finish stores the job.
    sheet.GotoFinish();
  });
  ShortcutsList shortcuts;
  db->GetShortcutList(shortcuts, kTargetHtml);
  ASSERT_EQ(shortcuts.GetCount(), 1u) << (boxes.empty() ? "" : boxes.back());
  // The password reaches the settings database only sealed.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("user:secret@"), std::string::npos) << entry.path();
  }
}

// "FT&P..." takes the FTP connection dialog's login: the edit shows it without the password, and
// leaving the page tests and stores it whole, with the dialog's connection type and port.
TEST_F(PublishWizardTest, TheFtpConnectionDialogGivesTheLocation) {
  setenv("TMPDIR", folder.c_str(), 1);
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  ftptest::CTempFolder root;
  std::filesystem::create_directories(root.Path() / "site");
  ftptest::CPyFtpServer server(root.Path(), nullptr);
  ASSERT_TRUE(server.IsRunning());
  // Controls of Widgetry's "FTP Properties".
  enum { kHost = 5762, kUser = 5763, kPassword = 5764, kUsePort = 5767, kPort = 5768 };
  auto job = WizardJob(7);
  job->SetSilentMode(true);
  CString shown;
  bool accepted = false;
  RunWizard(*job, [&](CXWizardPropSheet& sheet) {
    CPbOutputPg* output = NextToOutput(sheet);
    ASSERT_NE(output, nullptr);
    PressButton(*output, CPbOutputPg::IDC_FTP);
    QTimer::singleShot(0, [&] {
      auto* ftp = dynamic_cast<CDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_NE(ftp, nullptr);
      SetItem(*ftp, kHost, "127.0.0.1/site/");
      SetItem(*ftp, kUser, "user");
      SetItem(*ftp, kPassword, "secret");
      PressButton(*ftp, kUsePort);
      SetItem(*ftp, kPort, std::to_string(server.Port()).c_str());
      PressButton(*ftp, IDOK);
    });
    PressButton(*output, CPbOutputPg::IDC_FTP_BROWSE);
    shown = ItemText(*output, CPbOutputPg::IDC_FTP_LOCATION);
    accepted = output->SaveData(true);
  });
  EXPECT_EQ(shown, CString(u"ftp://user:***@127.0.0.1/site/"));
  EXPECT_TRUE(accepted) << (boxes.empty() ? "" : boxes.back());
  EXPECT_EQ(job->GetParamStringW(1098, -1), CString(u"ftp://user:secret@127.0.0.1/site/"));
  EXPECT_EQ(job->GetParamLong(1240, -1), LONG(server.Port()));
  EXPECT_EQ(job->GetParamLong(1099, -1), 1);
  unsetenv("XDG_DATA_HOME");
}

// The default banner shows by its name and is stored by its path; any other is stored as chosen.
TEST_F(PublishWizardTest, TheBannerDialogStoresTheChosenBanner) {
  setenv("TMPDIR", folder.c_str(), 1);
  auto job = WizardJob(7);
  job->PutParamBool(1253, true, -1);
  const struct {
    const char* typed;
    const char* shown;  // in the dialog when it opens
    CString stored;
  } cases[] = {
      {"/site/banner.html", "ZentaraHTMLBanner.html", u"/site/banner.html"},
      {"ZentaraHTMLBanner.html", "/site/banner.html", CString()},
  };
  RunWizard(*job, [&](CXWizardPropSheet& sheet) {
    CPbOutputPg* output = NextToOutput(sheet);
    ASSERT_NE(output, nullptr);
    ASSERT_TRUE(output->GetDlgItem(CPbOutputPg::IDC_BANNER)->IsWindowEnabled());
    const std::string defaultPath = ToUtf8(job->GetParamStringW(1255, -1).str());
    ASSERT_NE(defaultPath.find("/HtmlData/ZentaraHTMLBanner.html"), std::string::npos) << defaultPath;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.typed);
      std::string shown;
      QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
        ASSERT_NE(dialog, nullptr);
        shown = ToUtf8(ItemText(*dialog, 4685).str());
        SetItem(*dialog, 4685, c.typed);
        PressButton(*dialog, IDOK);
      });
      PressButton(*output, CPbOutputPg::IDC_BANNER);
      EXPECT_EQ(shown, c.shown);
      EXPECT_EQ(ToUtf8(job->GetParamStringW(1255, -1).str()), c.stored.IsEmpty() ? defaultPath : ToUtf8(c.stored.str()));
    }
  });
}

// Mail through the server as a user asks for the password only when neither the options nor the
// job hold one; Cancel stays on the page.
TEST_F(PublishWizardTest, MailThroughTheServerAsksForAPasswordNothingStoresAndCancelStays) {
  setenv("TMPDIR", folder.c_str(), 1);
  const struct {
    const char16_t *user, *stored;
    bool mail, asked;
  } cases[] = {
      {u"me", u"", true, true},
      {u"me", u"kept", true, false},
      {u"", u"", true, false},
      {u"me", u"", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(std::u16string(c.user) + u"/" + c.stored) + (c.mail ? " mail" : " no mail"));
    CSMTPSettingsStrings settings;
    settings.m_server = u"localhost";
    settings.m_userName = c.user;
    settings.m_password = c.stored;
    settings.m_rememberPassword = true;
    CWinApp app(u"PublishWizardTest");
    app.WriteProfileString(u"Options", u"SmtpData", nsPID::EncodeSmtpSettings(settings));
    auto job = WizardJob(8);
    job->PutParamLong(1250, 1, -1);
    job->PutParamBool(1254, c.mail, -1);
    job->PutParamStringW(1158, u"ann@example.org; ", -1);
    RunWizard(*job, [&](CXWizardPropSheet& sheet) {
      CPbOutputPg* output = NextToOutput(sheet);
      ASSERT_NE(output, nullptr);
      bool asked = false;
      QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
        asked = dialog && dialog->GetWindowText() == CString(u"Enter SMTP password");
        if (dialog) dialog->EndDialog(IDCANCEL);
      });
      EXPECT_EQ(output->SaveData(true), !c.asked);
      EXPECT_EQ(asked, c.asked);
      // A dialog left open by a case that should not have asked ends here.
      QApplication::processEvents();
    });
    EXPECT_EQ(job->GetParamStringW(1256, -1), CString());
  }
}

// "Send as E-mail" starts unchecked (on HTML also disabled); checked without a recipient it
// says so and stays on the page.
TEST_F(PublishWizardTest, SendAsEmailStartsUncheckedAndCheckedWithoutRecipientsSaysSo) {
  setenv("TMPDIR", folder.c_str(), 1);
  for (const int target : {8, 7}) {
    SCOPED_TRACE(target);
    auto job = WizardJob(target);
    RunWizard(*job, [&](CXWizardPropSheet& sheet) {
      CPbOutputPg* output = NextToOutput(sheet);
      ASSERT_NE(output, nullptr);
      auto* mail = dynamic_cast<CButton*>(output->GetDlgItem(CPbOutputPg::IDC_SEND_MAIL));
      ASSERT_NE(mail, nullptr);
      EXPECT_EQ(mail->GetCheck(), BST_UNCHECKED);
      EXPECT_EQ(output->GetDlgItem(CPbOutputPg::IDC_SEND_MAIL)->IsWindowEnabled(), target != 7);
      if (target == 7) return;
      PressButton(*output, CPbOutputPg::IDC_SEND_MAIL);
      boxes.clear();
      EXPECT_FALSE(output->SaveData(true));
      ASSERT_FALSE(boxes.empty());
      EXPECT_NE(boxes.back().find("no recipient"), std::string::npos) << boxes.back();
    });
  }
}

// "&Send..." opens with the stored mail and stores what the dialog gives back on OK only.
TEST_F(PublishWizardTest, TheSendDialogShowsTheStoredMailAndOkStoresItsChanges) {
  setenv("TMPDIR", folder.c_str(), 1);
  const struct {
    int button;
    const char* to;
    const char* subject;
  } cases[] = {
      {IDCANCEL, "ann@example.org; ", "Old"},
      {IDOK, "ann@example.org; bob@example.org; ", "New chart"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    auto job = WizardJob(8);
    job->PutParamStringW(1158, u"ann@example.org; ", -1);
    job->PutParamStringW(1248, u"Old", -1);
    job->PutParamBool(1254, false, -1);
    RunWizard(*job, [&](CXWizardPropSheet& sheet) {
      CPbOutputPg* output = NextToOutput(sheet);
      ASSERT_NE(output, nullptr);
      EXPECT_FALSE(output->GetDlgItem(CPbOutputPg::IDC_SEND)->IsWindowEnabled()) << "only with Send as E-mail";
      PressButton(*output, CPbOutputPg::IDC_SEND_MAIL);
      ASSERT_TRUE(output->GetDlgItem(CPbOutputPg::IDC_SEND)->IsWindowEnabled());
      std::string shownTo, shownSubject;
      QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
        ASSERT_NE(dialog, nullptr);
        QTextEdit* to = FieldInPlaceOf(*dialog, 13091);
        ASSERT_NE(to, nullptr);
        shownTo = to->toPlainText().toStdString();
        shownSubject = ToUtf8(ItemText(*dialog, 4807).str());
        to->setPlainText("ann@example.org; bob@example.org");
        SetItem(*dialog, 4807, "New chart");
        PressButton(*dialog, c.button);
      });
      PressButton(*output, CPbOutputPg::IDC_SEND);
      EXPECT_NE(shownTo.find("ann@example.org"), std::string::npos) << shownTo;
      EXPECT_EQ(shownSubject, "Old");
    });
    EXPECT_EQ(ToUtf8(job->GetParamStringW(1158, -1).str()), c.to);
    EXPECT_EQ(ToUtf8(job->GetParamStringW(1248, -1).str()), c.subject);
    EXPECT_TRUE(job->GetParamBool(1254, -1));
  }
}

// The divide-chart page of a book hosts the cover, contents, selection and index tabs, opening on
// the cover; an HTML job's only the selection and its index panel. Only PowerPoint offers a
// template, and checking it without a path asks for one, cancelled leaving it unchecked.
TEST_F(PublishWizardTest, TheDivideChartPageHostsItsTabsAndOffersATemplateOnlyToPowerPoint) {
  setenv("TMPDIR", folder.c_str(), 1);
  for (const int target : {8, 4, 7}) {
    SCOPED_TRACE(target);
    auto job = WizardJob(target);
    RunWizard(*job, [&](CXWizardPropSheet& sheet) {
      OptionsPage(sheet)->OnWizardNext();
      auto* divide = dynamic_cast<CPbDivChartPg*>(sheet.GetActivePage());
      ASSERT_NE(divide, nullptr) << "Next goes to the divide-chart page";
      const bool book = target != 7;
      CPropertySheet& tabs = divide->GetTabs();
      const std::vector<CPropertyPage*> expected =
          book ? std::vector<CPropertyPage*>{divide->GetCoverTab(), divide->GetContentsTab(), &divide->GetSelectionTab(),
                                             divide->GetIndexTab()}
               : std::vector<CPropertyPage*>{&divide->GetSelectionTab(), divide->GetHtmlIndexTab()};
      std::vector<CPropertyPage*> shown;
      for (int i = 0; i < tabs.GetPageCount(); ++i) shown.push_back(tabs.GetPage(i));
      EXPECT_EQ(shown, expected);
      EXPECT_EQ(tabs.GetActivePage(), expected[0]);
      EXPECT_TRUE(expected[0]->IsWindowVisible());
      EXPECT_TRUE(sheet.GetDlgItem(ID_WIZNEXT)->IsWindowEnabled());
      CWnd* use = divide->GetDlgItem(CPbDivChartPg::IDC_USE_TEMPLATE);
      EXPECT_EQ(use->IsWindowVisible(), target == 4);
      QWidget* focus = sheet.GetSafeHwnd()->focusWidget();
      EXPECT_EQ(focus && tabs.GetSafeHwnd()->isAncestorOf(focus), target != 4) << "the focus starts in the tabs";
      if (target == 4) {
        // The template file dialog's preview pane is the PowerPoint publisher's.
        bool previewed = false;
        QTimer::singleShot(0, [&previewed] {
          auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
          if (!dialog) return;
          for (QWidget* child : dialog->findChildren<QWidget*>())
            previewed = previewed || dynamic_cast<COfficePreview*>(CWnd::FromHandle(child));
          dialog->reject();
        });
        PressButton(*divide, CPbDivChartPg::IDC_USE_TEMPLATE);
        EXPECT_TRUE(previewed);
        EXPECT_EQ(static_cast<CButton*>(use)->GetCheck(), BST_UNCHECKED);
        EXPECT_FALSE(divide->GetDlgItem(CPbDivChartPg::IDC_BROWSE)->IsWindowEnabled());
      }
      if (CPbHTMLIndexPage* index = divide->GetHtmlIndexTab()) {
        ASSERT_TRUE(divide->GetTabs().SetActivePage(1));
        PressButton(*index, CPbHTMLIndexPage::IDC_INCLUDE);
        EXPECT_FALSE(index->GetDlgItem(CPbHTMLIndexPage::IDC_FIELD)->IsWindowEnabled());
      }
      divide->OnWizardNext();
      if (target == 8) {
        ASSERT_NE(dynamic_cast<CPbMarginsPg*>(sheet.GetActivePage()), nullptr) << "a PDF book's margins come next";
        sheet.GetActivePage()->OnWizardNext();
      }
      EXPECT_NE(dynamic_cast<CPbOutputPg*>(sheet.GetActivePage()), nullptr);
    });
    CPidManager pids(job.get());
    CPubDocStructure doc(project.get());
    doc.SetPidManager(&pids);
    doc.Load();
    EXPECT_EQ(doc.IsItemExcluded(kItemIndex), target == 7) << "the HTML index panel was switched off";
  }
}

TEST_F(PublishWizardTest, AJobWhoseSubChartsAreAllGoneSaysSoAndCannotGoOn) {
  setenv("TMPDIR", folder.c_str(), 1);
  auto job = WizardJob(8);
  XPtr<XChart> chart;
  {
    CPidManager pids(job.get());
    CPubDocStructure doc(project.get());
    doc.SetPidManager(&pids);
    doc.Load();
    XPtr<XChSubChart> first;
    ASSERT_TRUE(project->GetFirstSubChart(&first));
    first->GetChart(&chart);
    project->ExecuteCommand(XCommand(u"Chart1", static_cast<vlx::XObj*>(chart.get())));
    XPtr<XIterator> subCharts;
    chart->EnumSubCharts(&subCharts);
    pubkit::ForEach<XChSubChart>(subCharts.get(),
                                 [&](XChSubChart* subChart) { doc.ExcludeProjElem(pubkit::ObjectId(subChart), true); });
    doc.Save();
  }
  RunWizard(*job, [&](CXWizardPropSheet& sheet) {
    OptionsPage(sheet)->OnWizardNext();
    auto* divide = dynamic_cast<CPbDivChartPg*>(sheet.GetActivePage());
    ASSERT_NE(divide, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(boxes, std::vector<std::string>{"Charts selected for publish no longer exist."});
    EXPECT_EQ(divide->GetTabs().GetActivePage(), &divide->GetSelectionTab());
    EXPECT_EQ(divide->GetDlgItem(CPbDivChartPg::IDC_NARRATIVE)->GetWindowText(),
              CString(u"Specify the charts and sub-charts to be included."));
    EXPECT_FALSE(sheet.GetDlgItem(ID_WIZNEXT)->IsWindowEnabled());
    // Choosing a sub-chart again lets the job go on.
    CProjectTree& tree = divide->GetSelectionTab().GetTree();
    HTREEITEM item = tree.GetChildItem(divide->GetSelectionTab().GetChartsItem());
    HTREEITEM chartItem = nullptr;
    while (item && (!tree.ItemOf(item) || tree.ItemOf(item)->kind != CProjectTree::kSubChart)) {
      if (tree.ItemOf(item) && tree.ItemOf(item)->kind == CProjectTree::kChart) chartItem = item;
      item = tree.GetChildItem(item);
    }
    ASSERT_NE(item, nullptr);
    // The chart is named as its tab names it.
    ASSERT_NE(chartItem, nullptr);
    EXPECT_EQ(tree.GetItemText(chartItem), CString(u"Chart1"));
    reinterpret_cast<QTreeWidgetItem*>(item)->setCheckState(0, Qt::Checked);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_TRUE(sheet.GetDlgItem(ID_WIZNEXT)->IsWindowEnabled());
  });
}

CDSize JobPaper(CPublishManager& job, XProject* project) {
  CPidManager pids(&job);
  CPubDocStructure doc(project);
  doc.SetPidManager(&pids);
  CDSize size;
  EXPECT_TRUE(doc.GetPDFPaperSize(size));
  return size;
}

void SelectPaper(CPbMarginsPg& page, const char16_t* name) {
  auto* papers = qobject_cast<QComboBox*>(page.GetDlgItem(CPbMarginsPg::IDC_PAPER)->GetSafeHwnd());
  const int item = papers->findText(QString::fromUtf16(name));
  ASSERT_GE(item, 0);
  papers->setCurrentIndex(item);
}

// Next from the options and divide-chart pages of a PDF book brings its margins page.
CPbMarginsPg* NextToMargins(CXWizardPropSheet& sheet) {
  sheet.GetActivePage()->OnWizardNext();
  if (auto* divide = dynamic_cast<CPbDivChartPg*>(sheet.GetActivePage())) divide->OnWizardNext();
  return dynamic_cast<CPbMarginsPg*>(sheet.GetActivePage());
}

// A margin typed in the page's unit is stored in thousandths of an inch; one outside 0 to a third
// of the paper is set back into that range, and the user told.
TEST_F(PublishWizardTest, TheMarginsPageStoresTypedMarginsAndSetsBackOnesOutOfRange) {
  setenv("TMPDIR", folder.c_str(), 1);
  const struct {
    const char16_t* measure;
    int edit;
    int pid;
    const char* typed;
    LONG stored;  // -1: a third of the paper's width
    bool told;
  } cases[] = {
      {u"0", CPbMarginsPg::IDC_LEFT, 1139, "2.54", 1000, false},
      {u"1", CPbMarginsPg::IDC_BOTTOM, 1142, "0.75", 750, false},
      {u"1", CPbMarginsPg::IDC_LEFT, 1139, "5", -1, true},
      {u"0", CPbMarginsPg::IDC_TOP, 1140, "-1", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    SetRegionalMeasure(c.measure);
    auto job = WizardJob(8);
    boxes.clear();
    RunWizard(*job, [&](CXWizardPropSheet& sheet) {
      CPbMarginsPg* margins = NextToMargins(sheet);
      ASSERT_NE(margins, nullptr);
      EXPECT_EQ(ItemText(*margins, 4026), CString(c.measure[0] == u'0' ? u"&Left [cm]" : u"&Left [in]"));
      SelectPaper(*margins, u"Letter");
      SetItem(*margins, c.edit, c.typed);
      margins->OnWizardNext();
      EXPECT_NE(dynamic_cast<CPbOutputPg*>(sheet.GetActivePage()), nullptr) << "a margin set back lets the job go on";
      const LONG third = LONG(std::lround(JobPaper(*job, project.get()).cx / 3 * 1000));
      EXPECT_EQ(job->GetParamLong(c.pid, -1), c.stored < 0 ? third : c.stored);
      ASSERT_EQ(boxes.size(), c.told ? 1u : 0u);
      if (c.told) EXPECT_EQ(boxes[0].rfind("The value should be in the range  from 0 to ", 0), 0u) << boxes[0];
    });
  }
}

// Only a custom paper takes a typed size; any other is the table's, turned as the pages are.
TEST_F(PublishWizardTest, TheMarginsPageTakesATypedSizeForACustomPaperOnly) {
  setenv("TMPDIR", folder.c_str(), 1);
  auto job = WizardJob(8);
  RunWizard(*job, [&](CXWizardPropSheet& sheet) {
    CPbMarginsPg* margins = NextToMargins(sheet);
    ASSERT_NE(margins, nullptr);
    const auto readOnly = [&](int id) {
      return qobject_cast<QLineEdit*>(margins->GetDlgItem(id)->GetSafeHwnd())->isReadOnly();
    };
    SelectPaper(*margins, u"A4");
    EXPECT_TRUE(readOnly(CPbMarginsPg::IDC_WIDTH));
    EXPECT_TRUE(readOnly(CPbMarginsPg::IDC_HEIGHT));
    const CDSize a4 = JobPaper(*job, project.get());
    EXPECT_NEAR(std::min(a4.cx, a4.cy), 210 / 25.4, 1e-9);
    EXPECT_NEAR(std::max(a4.cx, a4.cy), 297 / 25.4, 1e-9);
    SelectPaper(*margins, u"Custom");
    EXPECT_FALSE(readOnly(CPbMarginsPg::IDC_WIDTH));
    EXPECT_FALSE(readOnly(CPbMarginsPg::IDC_HEIGHT));
    EXPECT_NEAR(JobPaper(*job, project.get()).cx, a4.cx, 1e-9) << "a custom paper starts from the size the job has";
    SetItem(*margins, CPbMarginsPg::IDC_WIDTH, "20");
    SetItem(*margins, CPbMarginsPg::IDC_HEIGHT, "6");
    EXPECT_NEAR(JobPaper(*job, project.get()).cx, 20, 1e-9);
    EXPECT_NEAR(JobPaper(*job, project.get()).cy, 6, 1e-9);
    EXPECT_EQ(job->GetParamLong(1123, -1), 256);
  });
}

// The margins and paper the user chose survive going back to the options and on again.
TEST_F(PublishWizardTest, TheMarginsChosenSurviveBackAndNext) {
  setenv("TMPDIR", folder.c_str(), 1);
  auto job = WizardJob(8);
  RunWizard(*job, [&](CXWizardPropSheet& sheet) {
    CPbMarginsPg* margins = NextToMargins(sheet);
    ASSERT_NE(margins, nullptr);
    SelectPaper(*margins, u"Custom");
    SetItem(*margins, CPbMarginsPg::IDC_WIDTH, "20");
    SetItem(*margins, CPbMarginsPg::IDC_HEIGHT, "6");
    SetItem(*margins, CPbMarginsPg::IDC_LEFT, "1.5");
    margins->OnWizardNext();
    sheet.SetActivePage(0);
    ASSERT_EQ(NextToMargins(sheet), margins);
    EXPECT_EQ(ItemText(*margins, CPbMarginsPg::IDC_LEFT), CString(u"1.5"));
    EXPECT_EQ(ItemText(*margins, CPbMarginsPg::IDC_WIDTH), CString(u"20"));
  });
  EXPECT_EQ(job->GetParamLong(1139, -1), 1500);
}

// A wall chart is its own page: Next on the options goes straight to the output.
TEST_F(PublishWizardTest, AWallChartSkipsTheDivideChartAndMarginsPages) {
  setenv("TMPDIR", folder.c_str(), 1);
  auto job = WizardJob(8);
  job->PutParamLong(1048, 0, -1);
  RunWizard(*job, [&](CXWizardPropSheet& sheet) {
    OptionsPage(sheet)->OnWizardNext();
    EXPECT_NE(dynamic_cast<CPbOutputPg*>(sheet.GetActivePage()), nullptr);
  });
}

// The paper chosen on the margins page goes with the published project: the pages the PDF
// publisher is given are laid out on it.
TEST_F(PublishWizardTest, FinishOnTheMarginsPagePublishesOnTheChosenPaper) {
  setenv("TMPDIR", folder.c_str(), 1);
  const struct {
    const char16_t* paper;
    double width, height;  // portrait
  } cases[] = {{u"A4", 210 / 25.4, 297 / 25.4}, {u"Legal", 8.5, 14}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.paper));
    auto job = WizardJob(8);
    job->SetSilentMode(true);
    RunWizard(*job, [&](CXWizardPropSheet& sheet) {
      CPbMarginsPg* margins = NextToMargins(sheet);
      ASSERT_NE(margins, nullptr);
      SelectPaper(*margins, c.paper);
      EXPECT_TRUE(sheet.GotoFinish()) << (boxes.empty() ? "" : boxes.back());
    });
    ShortcutsList shortcuts;
    db->GetShortcutList(shortcuts, kTargetPdf);
    EXPECT_EQ(shortcuts.GetCount(), 1u) << "the job is stored";
    CDataInterfaceHolder holder(project.get(), nullptr, nullptr, nullptr, false);
    const CZTPrintInfo pages(holder);
    EXPECT_NEAR(pages.paperWidth, pages.landscape ? c.height : c.width, 1e-9);
    EXPECT_NEAR(pages.paperHeight, pages.landscape ? c.width : c.height, 1e-9);
  }
}

// Finish on a PDF job run by the test again from a program folder whose only publisher is the
// PDF one (the test publishers would win the discovery in the build's own), with the real
// Publisher program or one that records its command line.
namespace fs = std::filesystem;
constexpr char kPdfRunVariable[] = "ZT_WIZARD_PDF_RUN";
// Set for a run whose job is not silent: the wizard leaves the Publisher to show its own progress.
constexpr char kShownRunVariable[] = "ZT_WIZARD_SHOWN_RUN";
constexpr char kRecordingPublisher[] = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$ZT_RECORD\"\n";

struct PublishProgramTest : PublishWizardTest {
  fs::path program, pdf, record;
  void SetUp() override {
    PublishWizardTest::SetUp();
    setenv("TMPDIR", folder.c_str(), 1);
    program = folder / "program";
    pdf = folder / "wizard.pdf";
    record = folder / "publisher.args";
  }
  void MakeProgram(bool recording) {
    publishprogram::MakeFolder(program, recording ? "zentara7-publisher" : "");
    if (!recording) return;
    std::ofstream(program / "zentara7-publisher") << kRecordingPublisher;
    fs::permissions(program / "zentara7-publisher", fs::perms::owner_all);
  }
  // The test's own run from the program folder; its output.
  std::string RunFinish(int& status) {
    setenv(kPdfRunVariable, pdf.c_str(), 1);
    setenv("ZT_RECORD", record.c_str(), 1);
    const std::string output =
        publishprogram::RunTest(program, "PublishProgramTest.FinishWithTheDefaults", folder / "run.log", status);
    unsetenv(kPdfRunVariable);
    unsetenv("ZT_RECORD");
    return output;
  }
};

// The run from the program folder: Finish on the output page, the output being the given file.
TEST_F(PublishProgramTest, FinishWithTheDefaults) {
  const char* output = getenv(kPdfRunVariable);
  if (!output) GTEST_SKIP() << "run by the tests below";
  const bool shown = getenv(kShownRunVariable) != nullptr;
  auto job = WizardJob(8);
  job->SetSilentMode(!shown);
  const int result = RunWizard(*job, [&](CXWizardPropSheet& sheet) {
    CPbOutputPg* page = NextToOutput(sheet);
    ASSERT_NE(page, nullptr);
    SetItem(*page, CPbOutputPg::IDC_OUTPUT, output);
    EXPECT_TRUE(sheet.GotoFinish()) << (boxes.empty() ? "" : boxes.back());
  });
  EXPECT_EQ(result, ID_WIZFINISH) << (boxes.empty() ? "" : boxes.back());
  ShortcutsList shortcuts;
  db->GetShortcutList(shortcuts, kTargetPdf);
  EXPECT_EQ(shortcuts.GetCount(), 1u) << "the job is stored";
  if (!shown) return;
  // The Publisher the wizard did not wait for ends; nothing of it stays among our children.
  const auto publishers = [] {
    int found = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
      std::ifstream in(entry.path() / "stat");
      std::string stat;
      if (!std::getline(in, stat) || stat.find("(zentara7-publis") == std::string::npos) continue;
      std::istringstream rest(stat.substr(stat.rfind(')') + 1));
      char state = 0;
      pid_t parent = 0;
      rest >> state >> parent;
      found += parent == getpid();
    }
    return found;
  };
  int left = publishers();
  for (int i = 0; i < 200 && left > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    left = publishers();
  }
  EXPECT_EQ(left, 0) << "an ended Publisher is not reaped";
}

TEST_F(PublishProgramTest, AShownFinishLeavesNoEndedPublisherBehind) {
  MakeProgram(true);
  setenv(kShownRunVariable, "1", 1);
  int status = -1;
  const std::string output = RunFinish(status);
  unsetenv(kShownRunVariable);
  EXPECT_EQ(status, 0) << output;
  std::ifstream in(record);
  std::string first;
  EXPECT_TRUE(std::getline(in, first)) << "the Publisher ran\n" << output;
}

TEST_F(PublishProgramTest, FinishStartsThePublisherWithTheJobsCommandLine) {
  MakeProgram(true);
  int status = -1;
  const std::string output = RunFinish(status);
  ASSERT_EQ(status, 0) << output;
  std::vector<std::string> arguments;
  std::ifstream in(record);
  for (std::string line; std::getline(in, line);) arguments.push_back(line);
  ASSERT_EQ(arguments.size(), 4u) << output;
  // A private copy of the project, in a folder of its own.
  EXPECT_NE(arguments[0].find("/zentara7-publish-"), std::string::npos) << arguments[0];
  EXPECT_TRUE(arguments[0].ends_with("/chart.ztx")) << arguments[0];
  EXPECT_EQ(arguments[1], (program / "libPdfOut.so").string());
  EXPECT_EQ(arguments[2], pdf.string());
  EXPECT_EQ(arguments[3], "-q");
}

TEST_F(PublishProgramTest, FinishWritesAPdfThatPdfinfoReads) {
  MakeProgram(false);
  int status = -1;
  const std::string output = RunFinish(status);
  ASSERT_EQ(status, 0) << output;
  ASSERT_TRUE(fs::is_regular_file(pdf)) << output;
  FILE* pipe = ::popen(("pdfinfo '" + pdf.string() + "' 2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string info;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) info += buffer;
  EXPECT_EQ(::pclose(pipe), 0) << info;
  // The cover, the contents, the project's one sub-chart and the index.
  EXPECT_NE(info.find("Pages:           4\n"), std::string::npos) << info;
}

// The divide-chart page of a new PDF book with the tab shown.
// The key goes to the widget with the focus; the focus it leaves behind comes back.
QWidget* PressTab(QWidget* window, bool forward) {
  QKeyEvent press(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
  QApplication::sendEvent(window->focusWidget() ? window->focusWidget() : window, &press);
  return window->focusWidget();
}

// Tab goes from the page's last control into the tab sheet, through the shown tab and on to the
// wizard's buttons; Shift+Tab from the tab's first control goes back to the page.
TEST_F(PublishWizardTest, TheTabKeyGoesFromThePageThroughTheShownTabToTheButtons) {
  auto job = WizardJob(4);
  RunWizard(*job, [&](CXWizardPropSheet& sheet) {
    OptionsPage(sheet)->OnWizardNext();
    auto* divide = dynamic_cast<CPbDivChartPg*>(sheet.GetActivePage());
    ASSERT_NE(divide, nullptr);
    // The cover's text takes the key itself, as a multi-line edit does.
    CPropertySheet& sheetOfTabs = divide->GetTabs();
    ASSERT_TRUE(sheetOfTabs.SetActivePage(sheetOfTabs.GetPageIndex(&divide->GetSelectionTab())));
    QWidget* window = sheet.GetSafeHwnd();
    QWidget* tabs = sheetOfTabs.GetSafeHwnd();
    QWidget* shownTab = divide->GetSelectionTab().GetSafeHwnd();
    divide->GetDlgItem(CPbDivChartPg::IDC_USE_TEMPLATE)->GetSafeHwnd()->setFocus();
    QWidget* first = PressTab(window, true);
    ASSERT_TRUE(first && tabs->isAncestorOf(first)) << "into the tab sheet";
    QWidget* focus = first;
    for (int i = 0; i < 40 && focus && tabs->isAncestorOf(focus); ++i) {
      EXPECT_TRUE(focus == tabs->findChild<QTabBar*>() || shownTab->isAncestorOf(focus)) << "a hidden tab's control";
      focus = PressTab(window, true);
    }
    ASSERT_NE(focus, nullptr);
    EXPECT_FALSE(divide->GetSafeHwnd()->isAncestorOf(focus)) << "on to the wizard's buttons";
    EXPECT_NE(qobject_cast<QAbstractButton*>(focus), nullptr);
    first->setFocus();
    QWidget* back = PressTab(window, false);
    EXPECT_TRUE(back && divide->GetSafeHwnd()->isAncestorOf(back) && !tabs->isAncestorOf(back)) << "back to the page";
  });
}

CPbDivChartPg* DivideOnTab(CXWizardPropSheet& sheet, CPropertyPage* (*tab)(CPbDivChartPg&)) {
  sheet.GetActivePage()->OnWizardNext();
  auto* divide = dynamic_cast<CPbDivChartPg*>(sheet.GetActivePage());
  if (divide) divide->GetTabs().SetActivePage(divide->GetTabs().GetPageIndex(tab(*divide)));
  return divide;
}
CPropertyPage* IndexTab(CPbDivChartPg& divide) { return divide.GetIndexTab(); }
CPropertyPage* ContentsTab(CPbDivChartPg& divide) { return divide.GetContentsTab(); }
CPropertyPage* CoverTab(CPbDivChartPg& divide) { return divide.GetCoverTab(); }
CPropertyPage* SelectionTab(CPbDivChartPg& divide) { return &divide.GetSelectionTab(); }

LONG StoredColumns(CPublishManager& job, XProject* project) {
  CPidManager pids(&job);
  CPubDocStructure doc(project);
  doc.SetPidManager(&pids);
  LONG columns = -1;
  doc.GetIndexColumnsCount(columns);
  return columns;
}

void Spin(CWnd& page, int spin, int delta) {
  NMUPDOWN notice{};
  notice.hdr.idFrom = UINT_PTR(spin);
  notice.hdr.code = UDN_DELTAPOS;
  notice.iDelta = delta;
  page.SendMessage(WM_NOTIFY, WPARAM(spin), LPARAM(&notice));
}

// The columns are 1 to 3: a stored count outside them shows and stores 2, and the arrows stop at
// the ends.
TEST_F(PublishWizardTest, TheIndexTabKeepsItsColumnsWithinOneToThree) {
  setenv("TMPDIR", folder.c_str(), 1);
  const struct {
    LONG stored;
    int delta;  // the up arrow asks for -1
    const char* shown;
    LONG after;
  } cases[] = {{0, 0, "2", 2}, {5, 0, "2", 2}, {3, -1, "3", 3}, {1, 1, "1", 1}, {2, -1, "3", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    auto job = WizardJob(8);
    {
      CPidManager pids(job.get());
      CPubDocStructure doc(project.get());
      doc.SetPidManager(&pids);
      doc.SetIndexColumnsCount(c.stored);
    }
    RunWizard(*job, [&](CXWizardPropSheet& sheet) {
      CPbDivChartPg* divide = DivideOnTab(sheet, IndexTab);
      ASSERT_NE(divide, nullptr);
      CPbChartIndex& index = *divide->GetIndexTab();
      if (c.delta) Spin(index, CPbChartIndex::IDC_COLUMNS_SPIN, c.delta);
      EXPECT_EQ(ToUtf8(ItemText(index, CPbChartIndex::IDC_COLUMNS).str()), c.shown);
    });
    EXPECT_EQ(StoredColumns(*job, project.get()), c.after);
  }
}

// Unchecking a tab's include box leaves its page out of the book and greys the tab; checking it
// brings both back, the tab's font button with them.
TEST_F(PublishWizardTest, ATabsIncludeBoxTakesItsPageInAndOutOfTheBook) {
  setenv("TMPDIR", folder.c_str(), 1);
  const struct {
    CPropertyPage* (*tab)(CPbDivChartPg&);
    EItemType item;
    std::vector<int> switched;
    int font;
  } cases[] = {
      {IndexTab, kItemIndex,
       {CPbChartIndex::IDC_FIELD, CPbChartIndex::IDC_SORT, CPbChartIndex::IDC_COLUMNS_SPIN, CPbChartIndex::IDC_LEVELS,
        CPbChartIndex::IDC_DOWN_OVER},
       CPbChartIndex::IDC_FONT},
      {ContentsTab, kItemContents, {CPbContentPage::IDC_SETTINGS}, CPbContentPage::IDC_FONT},
      {CoverTab, kItemCover, {CPbCoverPage::IDC_TEXT, CPbCoverPage::IDC_AUTOTEXT}, CPbCoverPage::IDC_FONT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.item));
    auto job = WizardJob(8);
    const auto excluded = [&] {
      CPidManager pids(job.get());
      CPubDocStructure doc(project.get());
      doc.SetPidManager(&pids);
      doc.Load();
      return doc.IsItemExcluded(c.item);
    };
    RunWizard(*job, [&](CXWizardPropSheet& sheet) {
      CPbDivChartPg* divide = DivideOnTab(sheet, c.tab);
      ASSERT_NE(divide, nullptr);
      CPropertyPage& tab = *c.tab(*divide);
      ASSERT_TRUE(tab.IsWindowVisible());
      for (const bool include : {false, true}) {
        PressButton(tab, CPbDivisionTab::IDC_INCLUDE);
        EXPECT_EQ(excluded(), !include);
        for (const int id : c.switched) EXPECT_EQ(tab.GetDlgItem(id)->IsWindowEnabled(), include) << id;
        EXPECT_EQ(tab.GetDlgItem(c.font)->IsWindowEnabled(), include);
      }
    });
  }
}

// A PowerPoint template gives the book's fonts: while it is used, no tab's "&Font..." is enabled.
TEST_F(PublishWizardTest, APowerPointTemplateKeepsTheFontButtonsDisabled) {
  setenv("TMPDIR", folder.c_str(), 1);
  auto job = WizardJob(4);
  RunWizard(*job, [&](CXWizardPropSheet& sheet) {
    CPbDivChartPg* divide = DivideOnTab(sheet, ContentsTab);
    ASSERT_NE(divide, nullptr);
    CPropertyPage& contents = *divide->GetContentsTab();
    CPropertyPage& index = *divide->GetIndexTab();
    const auto fontsEnabled = [&] {
      divide->GetTabs().SetActivePage(divide->GetTabs().GetPageIndex(&index));
      const bool indexFont = index.GetDlgItem(CPbChartIndex::IDC_FONT)->IsWindowEnabled();
      divide->GetTabs().SetActivePage(divide->GetTabs().GetPageIndex(&contents));
      return std::vector<bool>{contents.GetDlgItem(CPbContentPage::IDC_FONT)->IsWindowEnabled() != FALSE, indexFont};
    };
    ASSERT_EQ(fontsEnabled(), (std::vector<bool>{true, true}));
    divide->GetDlgItem(CPbDivChartPg::IDC_TEMPLATE)->SetWindowText(FromUtf8((folder / "look.potx").string()));
    PressButton(*divide, CPbDivChartPg::IDC_USE_TEMPLATE);
    EXPECT_EQ(fontsEnabled(), (std::vector<bool>{false, false}));
    PressButton(*divide, CPbDivChartPg::IDC_USE_TEMPLATE);
    EXPECT_EQ(fontsEnabled(), (std::vector<bool>{true, true}));
  });
}

// The cover's, the contents' and the index's "&Font..." and an HTML job's count font open the font
// sheet over the job's font: OK stores what was chosen, in the stored form's character height;
// Cancel keeps the stored font.
TEST_F(PublishWizardTest, TheCoverContentsAndIndexFontButtonsEditTheJobsFonts) {
  setenv("TMPDIR", folder.c_str(), 1);
  const struct {
    CPropertyPage* (*tab)(CPbDivChartPg&);
    int button;
    LONG pid;
    int target;
    LONG storedWeight;
  } tabs[] = {{CoverTab, CPbCoverPage::IDC_FONT, pubparam::CoverPageFont, 8, 400},
              {ContentsTab, CPbContentPage::IDC_FONT, pubparam::Contents1Font, 8, 600},
              {IndexTab, CPbChartIndex::IDC_FONT, pubparam::IndexFont, 8, 400},
              {SelectionTab, CPBSelectionPage::IDC_COUNT_FONT, pubparam::CountFont, 7, 400}};
  for (const auto& t : tabs) {
    for (const UINT end : {UINT(IDCANCEL), UINT(IDOK)}) {
      SCOPED_TRACE(std::to_string(t.pid) + " " + std::to_string(end));
      auto job = WizardJob(t.target);
      bool sheetShown = false;
      RunWizard(*job, [&](CXWizardPropSheet& sheet) {
        CPbDivChartPg* divide = DivideOnTab(sheet, t.tab);
        ASSERT_NE(divide, nullptr);
        CPropertyPage& tab = *t.tab(*divide);
        QTimer::singleShot(0, [&] {
          auto* fonts = dynamic_cast<CXNewPropSheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
          if (!fonts) return;
          sheetShown = true;
          auto& page = dynamic_cast<CXTxtStgPg&>(*fonts->GetPage(0));
          page.GetDlgItem(CXTxtStgPg::IDC_STYLE)->SetWindowText(u"Bold");
          page.GetDlgItem(CXTxtStgPg::IDC_SIZE)->SetWindowText(u"24");
          fonts->SendMessage(WM_COMMAND, end, 0);
        });
        PressButton(tab, t.button);
      });
      EXPECT_TRUE(sheetShown);
      CPidManager pids(job.get());
      CPubDocStructure doc(project.get());
      doc.SetPidManager(&pids);
      doc.Load();
      XPtr<XProperty> font;
      ASSERT_TRUE(XCreateProp(&font, XP_TEXT));
      ASSERT_TRUE(doc.LoadFont(t.pid, font));
      const auto& style = dynamic_cast<const CTextStyle&>(*font);
      EXPECT_EQ(style.font.lfWeight, end == IDOK ? 700 : t.storedWeight);
      if (end == IDOK) EXPECT_EQ(style.font.lfHeight, -24);
    }
  }
}

// Choosing the field the index is sorted by again reverses it, and the direction follows.
TEST_F(PublishWizardTest, TheIndexTabSortsAgainInReverse) {
  setenv("TMPDIR", folder.c_str(), 1);
  NewField(u"Name");
  NewField(u"Title");
  auto job = WizardJob(8);
  RunWizard(*job, [&](CXWizardPropSheet& sheet) {
    CPbDivChartPg* divide = DivideOnTab(sheet, IndexTab);
    ASSERT_NE(divide, nullptr);
    CPbChartIndex& index = *divide->GetIndexTab();
    auto* sort = qobject_cast<QComboBox*>(index.GetDlgItem(CPbChartIndex::IDC_SORT)->GetSafeHwnd());
    ASSERT_GT(sort->count(), 0);
    const auto descending = [&] {
      return CButton(index.GetDlgItem(CPbChartIndex::IDC_DESCENDING)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
    };
    const auto choose = [&](int row) {
      sort->setCurrentIndex(-1);
      sort->setCurrentIndex(row);
    };
    choose(0);
    const bool first = descending();
    choose(0);
    EXPECT_NE(descending(), first) << "sorted again by the same field";
    PressButton(index, first ? CPbChartIndex::IDC_DESCENDING : CPbChartIndex::IDC_ASCENDING);
    EXPECT_EQ(descending(), first) << "the direction buttons sort again";
  });
}

// A new job's cover shows its title as plain text; the first field goes on a line of its own at
// the end, later ones at the caret, and leaving the page stores the text with its fields.
TEST_F(PublishWizardTest, TheCoverTabStoresItsTextWithItsFields) {
  setenv("TMPDIR", folder.c_str(), 1);
  auto job = WizardJob(8);
  RunWizard(*job, [&](CXWizardPropSheet& sheet) {
    CPbDivChartPg* divide = DivideOnTab(sheet, CoverTab);
    ASSERT_NE(divide, nullptr);
    CPbCoverPage& cover = *divide->GetCoverTab();
    CString text;
    cover.GetText().GetText(text);
    EXPECT_EQ(text, CString(u"My Chart"));
    cover.GetText().SetSel(0, 0);
    GetTag(aatTime)->SetDefaultValue(u"10:30");
    cover.InsertAutoText(32759);  // "Current T&ime"
    GetTag(aatTime)->SetDefaultValue(u"");
    cover.GetText().GetText(text);
    EXPECT_EQ(ToUtf8(text.str()).rfind("My Chart\r\n10:30", 0), 0u) << ToUtf8(text.str());
    cover.GetText().SetSel(0, 0);
    cover.GetText().ReplaceSel(u"Our ");
    divide->OnWizardNext();
  });
  CPidManager pids(job.get());
  CPubDocStructure doc(project.get());
  doc.SetPidManager(&pids);
  CString title, rtf;
  ASSERT_TRUE(doc.GetPageTitle(kItemCover, title));
  EXPECT_EQ(ToUtf8(title.str()).rfind("Our My Chart\r\n10:30", 0), 0u) << ToUtf8(title.str());
  ASSERT_TRUE(doc.GetCoverPageTitleRTF(rtf));
  EXPECT_NE(ToUtf8(rtf.str()).find("Our My Chart"), std::string::npos) << ToUtf8(rtf.str());
  EXPECT_NE(ToUtf8(rtf.str()).find("&[Current Time"), std::string::npos) << "the field is stored as its tag";
  EXPECT_EQ(ToUtf8(rtf.str()).find("10:30"), std::string::npos);
}

// Storing with the cover left out changes nothing in the job.
TEST_F(PublishWizardTest, AnExcludedCoverStoresNoText) {
  setenv("TMPDIR", folder.c_str(), 1);
  auto job = WizardJob(8);
  RunWizard(*job, [&](CXWizardPropSheet& sheet) {
    CPbDivChartPg* divide = DivideOnTab(sheet, CoverTab);
    ASSERT_NE(divide, nullptr);
    CPbCoverPage& cover = *divide->GetCoverTab();
    PressButton(cover, CPbDivisionTab::IDC_INCLUDE);
    cover.GetText().ReplaceSel(u"changed");
    divide->OnWizardNext();
  });
  CPidManager pids(job.get());
  CPubDocStructure doc(project.get());
  doc.SetPidManager(&pids);
  CString title, rtf;
  doc.GetPageTitle(kItemCover, title);
  EXPECT_EQ(title, CString(u"My Chart"));
  EXPECT_FALSE(doc.GetCoverPageTitleRTF(rtf));
}

// The PowerPoint publisher draws the template chosen in the file dialog; a file that is no
// template leaves the one shown, and without the publisher the window stays empty.
TEST(OfficePreviewTest, ThePowerPointPublisherDrawsTheChosenTemplate) {
  const QRgb shadow = ShadowColour();
  COfficePreview missing(FromUtf8(GetModuleFolder() + "/libNoSuchPublisher.so"));
  EXPECT_FALSE(missing.IsAvailable());
  missing.LoadFile(u"testdata/slides/template.potx");
  EXPECT_TRUE(ShowsShadowOnly(missing.Render(200, 150)));

  COfficePreview preview(FromUtf8(GetModuleFolder() + "/libSlidesOut.so"));
  ASSERT_TRUE(preview.IsAvailable());
  EXPECT_TRUE(ShowsShadowOnly(preview.Render(200, 150))) << "nothing before a template is chosen";
  preview.LoadFile(u"testdata/slides/missing.potx");
  EXPECT_FALSE(preview.IsLoaded());
  preview.LoadFile(u"testdata/slides/template.potx");
  ASSERT_TRUE(preview.IsLoaded());
  preview.LoadFile(u"testdata/slides/missing.potx");
  EXPECT_TRUE(preview.IsLoaded());
  // The template's background fills the slide, fitted into the window.
  const QImage shown = preview.Render(400, 300);
  EXPECT_EQ(shown.pixel(200, 150) & 0xFFFFFF, 0xCFE3F7u);
  EXPECT_EQ(shown.pixel(2, 2), shadow);
}

TEST(CoverPreviewTest, ThePageIsA4AndCentred) {
  const struct {
    int width, height;
    bool landscape;
    CRect page;
  } cases[] = {
      {100, 200, false, CRect(25, 65, 74, 135)},   // taller than wide: 0.7 of (width - 30) across
      {300, 200, true, CRect(65, 40, 235, 159)},
      {300, 200, false, CRect(90, 15, 209, 185)},
  };
  for (const auto& c : cases) {
    const CRect page = CStaticPreview::PageRect(c.width, c.height, c.landscape);
    EXPECT_EQ(page.left, c.page.left) << c.width << "x" << c.height;
    EXPECT_EQ(page.top, c.page.top);
    EXPECT_EQ(page.Width(), c.page.Width());
    EXPECT_EQ(page.Height(), c.page.Height());
  }
}

// A link comes in as its flag word and goes out as 0 (linked) or 1 (not); one not offered is
// greyed and goes out as not linked.
TEST_F(PublishWizardTest, TheContentsOptionsDialogShowsAndReturnsTheLinks) {
  const struct {
    int in;
    bool checked, enabled;
    int toggled;  // after the box is clicked and OK
  } cases[] = {{0, true, true, 1}, {1, false, true, 0}, {2, false, false, 1}, {3, false, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    CChartContentDlg dialog(c.in, 0, nullptr);
    bool checked = false, enabled = false;
    QTimer::singleShot(0, [&] {
      checked = CButton(dialog.GetDlgItem(CChartContentDlg::IDC_LINK_CONTENTS)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
      enabled = dialog.GetDlgItem(CChartContentDlg::IDC_LINK_CONTENTS)->IsWindowEnabled();
      if (enabled) PressButton(dialog, CChartContentDlg::IDC_LINK_CONTENTS);
      PressButton(dialog, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(checked, c.checked);
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_EQ(dialog.GetContentsLink(), c.toggled);
    EXPECT_EQ(dialog.GetIndexLink(), 0);
  }
}

// Only a PowerPoint job offers the links, and OK stores them; a link to a page left out of the
// book cannot be chosen.
TEST_F(PublishWizardTest, APowerPointJobsContentsTabSetsItsLinks) {
  setenv("TMPDIR", folder.c_str(), 1);
  for (const int target : {4, 8}) {
    SCOPED_TRACE(target);
    auto job = WizardJob(target);
    bool indexOffered = true;
    RunWizard(*job, [&](CXWizardPropSheet& sheet) {
      sheet.GetActivePage()->OnWizardNext();
      auto* divide = dynamic_cast<CPbDivChartPg*>(sheet.GetActivePage());
      ASSERT_NE(divide, nullptr);
      // The book leaves its index out.
      divide->GetTabs().SetActivePage(divide->GetTabs().GetPageIndex(divide->GetIndexTab()));
      PressButton(*divide->GetIndexTab(), CPbDivisionTab::IDC_INCLUDE);
      CPBSelectionPage& selection = divide->GetSelectionTab();
      divide->GetTabs().SetActivePage(divide->GetTabs().GetPageIndex(&selection));
      EXPECT_EQ(selection.GetDlgItem(CPBSelectionPage::IDC_OPTIONS)->IsWindowVisible(), target == 4);
      if (target != 4) return;
      QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
        ASSERT_NE(dialog, nullptr);
        indexOffered = dialog->GetDlgItem(CChartContentDlg::IDC_LINK_INDEX)->IsWindowEnabled();
        PressButton(*dialog, CChartContentDlg::IDC_LINK_CONTENTS);
        PressButton(*dialog, IDOK);
      });
      PressButton(selection, CPBSelectionPage::IDC_OPTIONS);
      divide->OnWizardNext();
    });
    if (target != 4) continue;
    EXPECT_FALSE(indexOffered);
    CPidManager pids(job.get());
    CPubDocStructure doc(project.get());
    doc.SetPidManager(&pids);
    doc.Load();
    EXPECT_FALSE(doc.GetLinkToContents());
    EXPECT_FALSE(doc.GetLinkToIndex());
  }
}

// An HTML job counts by the project's primary field until another is chosen.
TEST_F(PublishWizardTest, AnHtmlJobCountsByTheChosenField) {
  setenv("TMPDIR", folder.c_str(), 1);
  const LONG second = NewField(u"Title");
  const LONG first = NewField(u"Name");
  {
    XPtr<XChFieldDef> def;
    project->GetFieldDef(first, &def);
    XPtr<XProperty> primary;
    XCreateProp(&primary, XP_FIELD_DEF);
    // A name field is the primary one.
    dynamic_cast<CFieldDefStyle&>(*primary).schema = EFieldSchema(2);
    primary->SetMembers(CFieldDefStyle::M_SCHEMA);
    project->ExecuteCommand(XCommand(kSetPropertyCode, primary.get(), def.get()));
  }
  ASSERT_EQ(CPubDocStructure::GetPrimaryFieldID(project.get()), first);
  auto job = WizardJob(7);
  const auto counted = [&] {
    CPidManager pids(job.get());
    CPubDocStructure doc(project.get());
    doc.SetPidManager(&pids);
    LONG field = -1;
    doc.GetCountField(field);
    return field;
  };
  RunWizard(*job, [&](CXWizardPropSheet& sheet) {
    sheet.GetActivePage()->OnWizardNext();
    auto* divide = dynamic_cast<CPbDivChartPg*>(sheet.GetActivePage());
    ASSERT_NE(divide, nullptr);
    CPBSelectionPage& selection = divide->GetSelectionTab();
    EXPECT_TRUE(selection.GetDlgItem(CPBSelectionPage::IDC_COUNT_FIELD)->IsWindowVisible());
    EXPECT_TRUE(selection.GetDlgItem(CPBSelectionPage::IDC_COUNT_FONT)->IsWindowEnabled());
    EXPECT_EQ(counted(), first);
    auto* fields = qobject_cast<QComboBox*>(selection.GetDlgItem(CPBSelectionPage::IDC_COUNT_FIELD)->GetSafeHwnd());
    fields->setCurrentIndex(fields->findText("Title"));
    divide->OnWizardNext();
  });
  EXPECT_EQ(counted(), second);
}

// The page set-up of each of the project's sub-charts.
std::vector<CPageSettings> SubchartPages(XProject* project) {
  std::vector<CPageSettings> pages;
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  pubkit::ForEach<XChScenario>(scenarios.get(), [&](XChScenario* scenario) {
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    pubkit::ForEach<XChart>(charts.get(), [&](XChart* chart) {
      XPtr<XIterator> subCharts;
      chart->EnumSubCharts(&subCharts);
      pubkit::ForEach<XChSubChart>(subCharts.get(), [&](XChSubChart* subChart) {
        CPageSettings page;
        CZTChart(subChart, nullptr).GetPageSettings(&page);
        pages.push_back(page);
      });
    });
  });
  return pages;
}

// A printed job's orientation and actual size, chosen in the options tree, become every
// sub-chart's page set-up at once.
TEST_F(PublishWizardTest, APrintedJobsLayoutChoicesGoIntoEverySubchartsPageSetUp) {
  auto job = WizardJob(2);
  job->PutParamLong(1048, 0, -1);
  RunWizard(*job, [&](CXWizardPropSheet& sheet) {
    CSubChartTree& tree = OptionsPage(sheet)->GetTree();
    for (const auto& [choice, landscape] : {std::pair{"Landscape", true}, std::pair{"Portrait", false}}) {
      SCOPED_TRACE(choice);
      tree.ToggleItem(FindItem(tree, nullptr, choice));
      const std::vector<CPageSettings> pages = SubchartPages(project.get());
      ASSERT_FALSE(pages.empty());
      for (const CPageSettings& page : pages) EXPECT_EQ(page.landscape, landscape);
    }
    for (const bool actual : {true, false}) {
      const bool before = job->GetParamLong(1187, -1) != 0;
      tree.ToggleItem(FindItem(tree, nullptr, "Actual Size Layout"));
      ASSERT_NE(job->GetParamLong(1187, -1) != 0, before);
      for (const CPageSettings& page : SubchartPages(project.get())) EXPECT_EQ(page.fitToPage, before) << actual;
    }
  });
}

// Page Setup of a printed job: a wall chart's sub-charts take the whole set-up, a book's only
// its margins; the job's orientation follows and the tree shows it.
TEST_F(PublishWizardTest, PageSetUpOfAPrintedJobGoesIntoEverySubchart) {
  ASSERT_FALSE(SubchartPages(project.get()).empty());
  ASSERT_TRUE(SubchartPages(project.get())[0].landscape) << "a new chart's pages lie across";
  for (const LONG layout : {1, 0}) {
    SCOPED_TRACE(layout);
    auto job = WizardJob(2);
    job->PutParamLong(1048, layout, -1);
    job->PutParamLong(1068, 1, -1);
    RunWizard(*job, [&](CXWizardPropSheet& sheet) {
      CPbOptionsPg* options = OptionsPage(sheet);
      ASSERT_TRUE(options->GetDlgItem(CPbOptionsPg::IDC_PAGE_SETUP)->IsWindowVisible());
      QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CPageSetupDlg*>(CWnd::FromHandle(QApplication::activeModalWidget()));
        ASSERT_NE(dialog, nullptr);
        PressButton(*dialog->GetPage(0), CPageSetupPage::IDC_PORTRAIT);
        ASSERT_TRUE(dialog->SelectTab(1));
        SetItem(*dialog->GetPage(1), CMarginsPage::IDC_LEFT, "1.25");
        PressButton(*dialog, IDOK);
      });
      PressButton(*options, CPbOptionsPg::IDC_PAGE_SETUP);
      for (const CPageSettings& page : SubchartPages(project.get())) {
        EXPECT_NEAR(page.margins.left, 1.25, 1e-9);
        EXPECT_EQ(page.landscape, layout != 0) << "a book keeps its sub-charts' orientation";
      }
      CSubChartTree& tree = options->GetTree();
      EXPECT_EQ(tree.GetImage(FindItem(tree, nullptr, "Portrait")), CSubChartTree::kSelected);
    });
    EXPECT_EQ(job->GetParamLong(1068, -1), 0);
  }
}

// An application whose printer is the PDF queue.
class CPrinterApp : public CWinApp, public CPrintDataHolder {
public:
  CPrinterApp() : CWinApp(u"PublishWizardTest") {
    initInstance(this);
    CDevNames names;
    names.driver = u"CUPS";
    names.device = u"PDF";
    names.output = u"PDF";
    SetPrintData(CDevMode(u"PDF").ToBlock(), names.ToBlock());
  }
  ~CPrinterApp() override { exitInstance(); }
  CString Printer() {
    HGLOBAL mode = nullptr, names = nullptr;
    GetPrintData(&mode, &names);
    return CDevNames::FromBlock(names)->device;
  }
};

// "&Printer..." of a wall chart: the application prints on the chosen printer, every sub-chart on
// the chosen chart's page set-up, and the job's layout follows it; Cancel changes nothing.
TEST_F(PublishWizardTest, ThePrinterChosenForAPrintedJobGoesToTheApplication) {
  CPrinterApp app;
  XPtr<XChSubChart> firstSubchart;
  ASSERT_TRUE(project->GetFirstSubChart(&firstSubchart));
  XPtr<XChart> chart, second;
  firstSubchart->GetChart(&chart);
  scenario->CreateChart(&second, chart.get(), nullptr, u"Second", false);
  // The chosen chart is the first; the other lies across.
  bool first = true;
  subchartpages::Change(project.get(), [&](CPageSettings& page) {
    page.landscape = !first;
    page.fitToPage = !first;
    page.margins.left = first ? 1.25 : 0.5;
    first = false;
  });
  const size_t others = SubchartPages(project.get()).size() - 1;
  ASSERT_GE(others, 1u);
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    auto job = WizardJob(2);
    job->SetCurrentSubchart(firstSubchart.get());
    job->PutParamLong(1048, 0, -1);
    job->PutParamLong(1068, 1, -1);
    job->PutParamLong(1187, 0, -1);
    RunWizard(*job, [&](CXWizardPropSheet& sheet) {
      CPbOptionsPg* options = OptionsPage(sheet);
      ASSERT_TRUE(options->GetDlgItem(CPbOptionsPg::IDC_PRINTER)->IsWindowEnabled());
      QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Select Printer");
        auto* printers = dialog->findChild<QComboBox*>();
        ASSERT_NE(printers, nullptr);
        printers->addItem("other-queue");
        printers->setCurrentIndex(printers->count() - 1);
        PressButton(*CWnd::FromHandle(dialog), confirm ? IDOK : IDCANCEL);
      });
      PressButton(*options, CPbOptionsPg::IDC_PRINTER);
      CSubChartTree& tree = options->GetTree();
      EXPECT_EQ(tree.GetImage(FindItem(tree, nullptr, "Portrait")), confirm ? CSubChartTree::kSelected : CSubChartTree::kUnselected);
    });
    EXPECT_EQ(app.Printer(), CString(confirm ? u"other-queue" : u"PDF"));
    EXPECT_EQ(job->GetParamLong(1068, -1), confirm ? 0 : 1);
    EXPECT_EQ(job->GetParamLong(1187, -1), confirm ? 1 : 0) << "actual size";
    const std::vector<CPageSettings> pages = SubchartPages(project.get());
    const auto likeChosen = std::count_if(pages.begin(), pages.end(), [](const CPageSettings& page) {
      return !page.landscape && !page.fitToPage && std::abs(page.margins.left - 1.25) < 1e-9;
    });
    EXPECT_EQ(size_t(likeChosen), confirm ? pages.size() : pages.size() - others);
  }
}

// "Set As Default" keeps the margins and paper for the jobs made later.
TEST_F(PublishWizardTest, MarginsSetAsDefaultStartTheNextJob) {
  setenv("TMPDIR", folder.c_str(), 1);
  CWinApp app{u"PublishWizardTest"};
  auto first = WizardJob(8);
  RunWizard(*first, [&](CXWizardPropSheet& sheet) {
    CPbMarginsPg* margins = NextToMargins(sheet);
    ASSERT_NE(margins, nullptr);
    SelectPaper(*margins, u"Legal");
    SetItem(*margins, CPbMarginsPg::IDC_LEFT, "1.5");
    PressButton(*margins, CPbMarginsPg::IDC_SET_DEFAULT);
    margins->OnWizardNext();
  });
  EXPECT_EQ(app.GetProfileInt(u"PdfMargins", u"Pdf_Mrg_Left", -1), 1500);
  EXPECT_EQ(app.GetProfileInt(u"PdfMargins", u"Pdf_PaperId", -1), 5);
  // The next job publishes another chart.
  XCreateProject(&project, &host, false, nullptr);
  project->CreateNamedScenario(&scenario, u"", false);
  auto next = WizardJob(8);
  RunWizard(*next, [&](CXWizardPropSheet& sheet) {
    CPbMarginsPg* margins = NextToMargins(sheet);
    ASSERT_NE(margins, nullptr);
    EXPECT_EQ(ItemText(*margins, CPbMarginsPg::IDC_LEFT), CString(u"1.5"));
  });
  const CDSize paper = JobPaper(*next, project.get());
  EXPECT_NEAR(std::max(paper.cx, paper.cy), 14, 1e-9) << "Legal";
}

}  // namespace
