// The restore of the stored workspace at start: which starts reopen the workspace's documents;
// the File menu's recent-file placeholder; the splash window; the numbering of a document's
// frames; the active chart view and the print commands' states.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "InstallFolder.h"
#include "TempRegistry.h"
#include "VLZtsm/TSysData.h"
#include "ZTChart/view/CZTView.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "app/SplashWndZT.h"
#include "platform/ui/DocManager.h"

namespace {

class CRestoringApp : public CZentaraBaseApp {
public:
  int Restore(CParamParser* params) { return CZentaraBaseApp::OpenWorkspace(params); }

  int restores = 0;
  bool documentsKept = false;

protected:
  // As the workspace manager does: it asks whether to reopen the documents while it opens.
  int OpenWorkspace() override {
    ++restores;
    m_bOpenWorkspace = true;
    documentsKept = !IsPreventOpenDocumentOnStart();
    m_bOpenWorkspace = false;
    return 7;
  }
};

TEST(ZentaraBaseApp, OnlyAStartWithoutACommandReopensTheWorkspacesDocuments) {
  struct Case {
    const char16_t* line;
    int result;
    bool restored, documentsKept;
  } const cases[] = {
      {u"", 7, true, true},          {u"-new", 7, true, false},      {u"a.ztx", 7, true, false},
      {u"-r", 7, true, false},       {u"-Embedding", 7, true, false}, {u"-Automation", 7, true, false},
      {u"/RegServer", 0, false, false}, {u"/Unregserver", 0, false, false}, {u"-dde", 7, true, true},
  };
  for (const Case& c : cases) {
    CRestoringApp app;
    CParamParser params;
    ASSERT_EQ(params.ParseLine(c.line, false), CParamParser::ErrNone);
    EXPECT_EQ(app.Restore(&params), c.result) << ToUtf8(c.line);
    EXPECT_EQ(app.restores == 1, c.restored) << ToUtf8(c.line);
    if (c.restored) EXPECT_EQ(app.documentsKept, c.documentsKept) << ToUtf8(c.line);
    EXPECT_FALSE(app.m_bNoDocuments);
  }
  CRestoringApp app;
  EXPECT_EQ(app.Restore(nullptr), 7);
  EXPECT_TRUE(app.documentsKept);
  EXPECT_EQ(app.m_nHandOverTimeout, CZentaraBaseApp::kDefaultHandOverTimeout);
}

TEST(ZentaraBaseApp, TheRecentFilePlaceholderIsInTheMenuOnlyWhileTheListHoldsAFile) {
  CTempRegistry registry;
  CRestoringApp app;
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 0xE101, u"&Open");
  menu.AppendMenu(MF_STRING, 0xE103, u"&Save");
  menu.AppendMenu(MF_STRING, 0xE141, u"E&xit");
  const auto items = [&menu] {
    std::vector<UINT> ids;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) ids.push_back(menu.GetMenuItemID(i));
    return ids;
  };
  const std::vector<UINT> without = {0xE101, 0xE103, 0xE141}, with = {0xE101, 0xE103, ID_FILE_MRU_FILE1, 0, 0xE141};
  app.CheckRecentFileList(&menu, 2);
  EXPECT_EQ(items(), without);  // no list at all
  app.LoadStdProfileSettings(4);
  app.CheckRecentFileList(&menu, 2);
  EXPECT_EQ(items(), without);
  app.AddToRecentFileList(u"/charts/a.ztx");
  app.CheckRecentFileList(&menu, 2);
  app.CheckRecentFileList(&menu, 2);
  EXPECT_EQ(items(), with);
  app.m_pRecentFileList->Remove(0);
  app.CheckRecentFileList(&menu, 2);
  EXPECT_EQ(items(), without);
}

namespace fs = std::filesystem;

// The installation's "Splash Screen" names a picture of the given size (none for an empty size).
fs::path InstallSplash(const CTempRegistry& registry, QSize size) {
  const fs::path base = registry.Folder() / "install";
  fs::create_directories(base);
  SetInstallDataFolder(base);
  std::ofstream(base / "AppData.ini", std::ios::binary) << "[Application Data]\r\nSplash Screen=splash.png\r\n";
  if (!size.isEmpty()) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    picture.save(QString::fromStdString((base / "splash.png").string()));
  }
  return base / "splash.png";
}

TEST(ZentaraBaseApp, TheSplashShowsThePictureCentredEvenWhenItIsLargerThanTheScreen) {
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  for (const QSize picture : {QSize(300, 200), screen + QSize(301, 101)}) {
    CTempRegistry registry;
    InstallSplash(registry, picture);
    CRestoringApp app;
    app.m_pSplashWnd = app.ShowSplashScreen();
    ASSERT_NE(app.m_pSplashWnd, nullptr);
    const QWidget* window = app.m_pSplashWnd->GetSafeHwnd();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->geometry(), QRect(QPoint((screen.width() - picture.width()) / 2,
                                               (screen.height() - picture.height()) / 2), picture));
    app.DismissSplashScreen();
    EXPECT_EQ(app.m_pSplashWnd, nullptr);
    app.DismissSplashScreen();
  }
  CTempRegistry registry;
  InstallSplash(registry, QSize());
  CRestoringApp app;
  EXPECT_EQ(app.ShowSplashScreen(), nullptr);
}

// Without a picture named there is no splash, and nothing about a file on stderr.
TEST(ZentaraBaseApp, WithoutASplashPictureNoneShowsAndNothingIsSaid) {
  SECSplashWndZT splash(CString(), 200, TRUE, TRUE);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(splash.Create(nullptr, WS_POPUP | WS_VISIBLE));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(ZentaraBaseApp, ASplashClosedByItsTimerLeavesTheApplicationWithoutOne) {
  CTempRegistry registry;
  const fs::path picture = InstallSplash(registry, QSize(40, 30));
  CRestoringApp app;
  auto* splash = new SECSplashWndZT(FromUtf8(picture.string()), 200, TRUE, TRUE);
  ASSERT_TRUE(splash->Create(nullptr, WS_POPUP | WS_VISIBLE));
  app.m_pSplashWnd = splash;
  QElapsedTimer waited;
  waited.start();
  while (app.m_pSplashWnd && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(app.m_pSplashWnd, nullptr);
  app.DismissSplashScreen();
}

class CChildFrame : public CMDIChildWnd {};
class CPlainView : public CView {};

// A main frame with one child frame per view, the first child active.
struct CFrames {
  explicit CFrames(CWinApp& app) {
    main.Create(nullptr, u"Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0);
    app.m_pMainWnd = &main;
  }
  CChildFrame& Show(CView& view, CDocument& document) {
    CChildFrame& child = *children.emplace_back(std::make_unique<CChildFrame>());
    child.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &main, 0);
    view.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &child, 0);
    document.AddView(&view);
    child.SetActiveView(&view);
    if (!main.MDIGetActive()) main.MDIActivate(&child);
    return child;
  }
  CMDIFrameWnd main;
  std::vector<std::unique_ptr<CChildFrame>> children;
};

TEST(ZentaraBaseApp, ADocumentInSeveralFramesNumbersTheirTitles) {
  CRestoringApp app;
  app.m_pDocManager = new CDocManager;
  auto* docTemplate = new CMultiDocTemplate(u"\nChart\nChart");
  app.m_pDocManager->AddDocTemplate(docTemplate);
  CDocument twice, once;
  twice.SetTitle(u"Sales");
  once.SetTitle(u"Staff");
  docTemplate->AddDocument(&twice);
  docTemplate->AddDocument(&once);
  CFrames frames(app);
  CPlainView first, second, third;
  CChildFrame& a = frames.Show(first, twice);
  CChildFrame& b = frames.Show(second, twice);
  CChildFrame& c = frames.Show(third, once);
  app.UpdateFrameCounts();
  EXPECT_EQ(a.GetWindowText(), u"Sales:1");
  EXPECT_EQ(b.GetWindowText(), u"Sales:2");
  EXPECT_EQ(c.GetWindowText(), u"Staff");
  twice.RemoveView(&second);
  app.UpdateFrameCounts();
  EXPECT_EQ(a.GetWindowText(), u"Sales");
  docTemplate->RemoveDocument(&twice);
  docTemplate->RemoveDocument(&once);
  app.m_pMainWnd = nullptr;
}

struct CPrinterFacts {
  static bool probe() { return present; }
  static inline bool present = false;
};

TEST(ZentaraBaseApp, TheActiveChartViewAndThePrintCommandsFollowTheActiveChildFrame) {
  CTempRegistry registry;
  CRestoringApp app;
  const auto enabled = [&app](UINT id) {
    struct CState : CCmdUI {
      void Enable(BOOL on) override { state = on; }
      int state = -1;
    } state;
    state.m_nID = id;
    state.DoUpdate(&app, FALSE);
    return state.state;
  };
  const UINT commands[] = {ID_FILE_PRINT_SETUP, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW};
  for (const UINT id : commands) EXPECT_EQ(enabled(id), FALSE) << id;  // no main window
  EXPECT_EQ(app.GetActiveZTView(), nullptr);

  CFrames frames(app);
  CDocument document;
  CPlainView plain;
  CChildFrame& child = frames.Show(plain, document);
  EXPECT_EQ(app.GetActiveZTView(), nullptr);  // a view of another kind
  EXPECT_EQ(enabled(ID_FILE_PRINT_SETUP), TRUE);
  CZTView chartView;
  chartView.Create(nullptr, u"", WS_CHILD, CRect(0, 0, 100, 100), &child, 0);
  child.SetActiveView(&chartView);
  EXPECT_EQ(app.GetActiveZTView(), &chartView);
  EXPECT_EQ(app.getActiveView(), &chartView);

  // Print and its preview need no printer: without one the chart view prints into PDF files.
  TSysData::SetDefaultPrinterProbe(&CPrinterFacts::probe);
  for (const bool installed : {false, true}) {
    app.m_hDevNames = installed ? GlobalAlloc(GMEM_MOVEABLE, 16) : nullptr;
    CPrinterFacts::present = installed;
    TSysData::GetSigletonSysData().updatePrinterExisting();
    for (const UINT id : commands) EXPECT_EQ(enabled(id), TRUE) << id << " " << installed;
    GlobalFree(std::exchange(app.m_hDevNames, nullptr));
  }
  TSysData::SetDefaultPrinterProbe(nullptr);
  TSysData::GetSigletonSysData().updatePrinterExisting();
  frames.main.MDIActivate(nullptr);
  EXPECT_EQ(app.GetActiveZTView(), nullptr);
  EXPECT_EQ(enabled(ID_FILE_PRINT_SETUP), FALSE);
  child.SetActiveView(nullptr);
  app.m_pMainWnd = nullptr;
}

}  // namespace
