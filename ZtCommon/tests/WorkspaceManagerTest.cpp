// The stored workspace: the layout is written under "StoredWorkspace" and read from the current
// or the previous tree version; only the chart window that was active is reopened, and not when
// the start carries a command; saving never saves a document; a missing layout starts with the
// frame's own.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TempRegistry.h"
#include "ZtCommon/ZTWorkspaceManagerEx.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"

namespace {

constexpr const WCHAR* kSection = u"Layouts";

class CPlainDoc : public CDocument {
public:
  BOOL SaveModified() override {
    ++saveQuestions;
    return TRUE;
  }
  int saveQuestions = 0;
};

// A document shown in one child frame of the main frame, as a chart window is.
struct CShownDocument {
  CShownDocument(CDocTemplate& docTemplate, CMDIFrameWnd& main, const char16_t* path) {
    docTemplate.AddDocument(&document);
    if (path) document.SetPathName(path);
    EXPECT_TRUE(frame.Create(nullptr, u"child", WS_CHILD, CRect(0, 0, 100, 100), &main, 0));
    EXPECT_TRUE(view.Create(nullptr, u"view", WS_CHILD, CRect(0, 0, 100, 100), &frame, 1));
    document.AddView(&view);
  }
  ~CShownDocument() { document.RemoveView(&view); }
  CPlainDoc document;
  CMDIChildWnd frame;
  CView view;
};

class CWorkspaceApp : public CZentaraBaseApp {
public:
  CWorkspaceApp() {
    m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(new CMultiDocTemplate(u"\nChart\nChart"));
    main.Create(nullptr, u"main", 0, CRect(0, 0, 300, 200), nullptr, 0);
    m_pMainWnd = &main;
  }
  CDocTemplate& Template() { return *m_pDocManager->GetTemplates().front(); }
  // Opening shows the file in a new child frame.
  CDocument* OpenDocumentFile(LPCWSTR path) override {
    opened.push_back(CString(path));
    shown.push_back(std::make_unique<CShownDocument>(Template(), main, path));
    return &shown.back()->document;
  }
  void StartWithCommand() {
    m_bNoDocuments = true;
    m_bOpenWorkspace = true;
  }

  CMDIFrameWnd main;
  std::vector<std::unique_ptr<CShownDocument>> shown;
  std::vector<CString> opened;
};

class CRecordingBars : public IWorkspaceBarLayout {
public:
  void HideBars() override { steps.push_back("hide"); }
  void SaveBars(SECPersistentTreeNode& frameNode) override { frameNode.AddChild(u"Bars")->SetProperty(u"Docked", 3); }
  void RestoreBars(const SECPersistentTreeNode& frameNode) override {
    int docked = 0;
    const SECPersistentTreeNode* bars = frameNode.FindChild(u"Bars");
    steps.push_back(bars && bars->GetProperty(u"Docked", docked) && docked == 3 ? "restore" : "restore nothing");
  }
  std::vector<std::string> steps;
};

// Saves a workspace of two shown files, the second active, and an untitled document.
void SaveTwoFiles(bool secondModified) {
  CWorkspaceApp app;
  CRecordingBars bars;
  CShownDocument first(app.Template(), app.main, u"/tmp/first.ztx");
  CShownDocument second(app.Template(), app.main, u"/tmp/second.ztx");
  CShownDocument untitled(app.Template(), app.main, nullptr);
  second.document.SetModifiedFlag(secondModified);
  app.main.MDIActivate(&second.frame);
  CZTWorkspaceManagerEx manager(&app.main, kSection);
  manager.SetBarLayout(&bars);
  ASSERT_TRUE(manager.SaveWorkspace());
  EXPECT_EQ(second.document.saveQuestions, 0);
  EXPECT_EQ(second.document.IsModified(), secondModified);
}

TEST(WorkspaceManager, TheActiveChartWindowAndTheBarsComeBackInTheNextRun) {
  CTempRegistry registry;
  SaveTwoFiles(true);
  CWorkspaceApp app;
  CRecordingBars bars;
  CZTWorkspaceManagerEx manager(&app.main, kSection);
  manager.SetBarLayout(&bars);
  EXPECT_EQ(manager.OpenWorkspace(CZTWorkspaceManagerEx::WorkspaceName, TRUE), 1);
  EXPECT_EQ(app.opened, std::vector<CString>{CString(u"/tmp/second.ztx")});
  ASSERT_EQ(app.shown.size(), 1u);
  EXPECT_EQ(app.main.MDIGetActive(), &app.shown.front()->frame);
  EXPECT_EQ(bars.steps, (std::vector<std::string>{"hide", "restore"}));
  EXPECT_TRUE(manager.IsWorkspaceLoaded());
  EXPECT_TRUE(app.main.IsWindowVisible());
}

TEST(WorkspaceManager, AStartWithACommandRestoresTheBarsButNoWindow) {
  CTempRegistry registry;
  SaveTwoFiles(false);
  CWorkspaceApp app;
  app.StartWithCommand();
  CRecordingBars bars;
  CZTWorkspaceManagerEx manager(&app.main, kSection);
  manager.SetBarLayout(&bars);
  EXPECT_EQ(manager.OpenWorkspace(u"", TRUE), 0) << "no name and no current workspace";
  EXPECT_EQ(manager.OpenWorkspace(CZTWorkspaceManagerEx::WorkspaceName, TRUE), 1);
  EXPECT_TRUE(app.opened.empty());
  EXPECT_EQ(bars.steps, (std::vector<std::string>{"hide", "restore"}));
  CRecordingBars restoredBars;
  manager.SetBarLayout(&restoredBars);
  EXPECT_NE(manager.Restore(), 0);
  EXPECT_EQ(restoredBars.steps, (std::vector<std::string>{"hide", "restore"}));
}

TEST(WorkspaceManager, TheOlderTreeVersionIsReadAndWindowsNeverActiveStayClosed) {
  CTempRegistry registry;
  CWorkspaceApp app;
  SECPersistentTreeNode root(CZTWorkspaceManagerEx::PreviousRoot);
  SECPersistentTreeNode* childFrames = root.AddChild(u"Frame")->AddChild(u"ChildFrames");
  SECPersistentTreeNode* quiet = childFrames->AddChild(u"Document");
  quiet->SetProperty(u"Path", CString(u"/tmp/quiet.ztx"));
  quiet->AddChild(u"Window")->SetProperty(u"IsActiveChildFrame", 0);
  quiet->AddChild(u"Window");
  SECPersistentTreeNode* shown = childFrames->AddChild(u"Document");
  shown->SetProperty(u"Path", CString(u"/tmp/older.ztx"));
  shown->AddChild(u"Window")->SetProperty(u"IsActiveChildFrame", 1);
  ASSERT_TRUE(SECPersistentTreeStore(kSection, CZTWorkspaceManagerEx::WorkspaceName).Save(root));
  CZTWorkspaceManagerEx manager(&app.main, kSection);
  EXPECT_EQ(manager.OpenWorkspace(CZTWorkspaceManagerEx::WorkspaceName, TRUE), 1);
  EXPECT_EQ(app.opened, std::vector<CString>{CString(u"/tmp/older.ztx")});
}

TEST(WorkspaceManager, AMissingLayoutStartsWithTheFramesOwnAndSaysSoOnlyWhenAsked) {
  CTempRegistry registry;
  for (int silent : {TRUE, FALSE}) {
    CWorkspaceApp app;
    app.m_nCmdShow = SW_SHOWMAXIMIZED;
    int boxes = 0;
    CMessageBoxScript script([&](const MessageBoxRequest&) { return ++boxes, IDOK; });
    CZTWorkspaceManagerEx manager(&app.main, kSection);
    EXPECT_EQ(manager.OpenWorkspace(CZTWorkspaceManagerEx::WorkspaceName, silent), 0);
    EXPECT_EQ(boxes, silent ? 0 : 1);
    EXPECT_TRUE(app.main.IsWindowVisible());
    EXPECT_FALSE(manager.IsWorkspaceLoaded());
    EXPECT_EQ(manager.GetCurrentWorkspaceName(), CZTWorkspaceManagerEx::WorkspaceName);
    EXPECT_EQ(manager.Restore(), 0);
  }
}

}  // namespace
