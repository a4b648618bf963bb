// A template makes a document, its child frame in the main window and the frame's view, gives the
// view its first update and numbers untitled documents; when any step fails nothing stays open.
#include <gtest/gtest.h>

#include <QWidget>

#include <iterator>
#include <vector>

#include "platform/ResModule.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"

namespace {

const ResString kStrings[] = {{129, u"\nChart\nChart\nCharts (*.cht)\n.cht"}, {130, u"Charts\nmain window"}};
// The main window's icon: two by two blue pixels.
constexpr BYTE kIconPng[] = {137, 80, 78, 71, 13, 10, 26, 10, 0,   0,   0,   13, 73,  72,  68,  82, 0,  0,  0,
                             2,   0,  0,  0,  2,  8,  6,  0,  0,   0,   114, 182, 13, 36,  0,   0,  0,  17, 73,
                             68,  65, 84, 120, 156, 99, 80, 72, 88, 240, 31,  132, 25, 96,  12,  0,  70, 180, 8,
                             125, 38, 67, 73, 223, 0,  0,  0,  0,  73,  69,  78,  68, 174, 66,  96, 130};
const ResData kData[] = {{3, nullptr, 130, nullptr, kIconPng, DWORD(sizeof kIconPng)}};
CResModule g_module("DocTemplateTest", kStrings, std::size(kStrings), kData, std::size(kData));
CLibraryResources g_entry(&g_module, u"DocTemplateTestRes");

struct Counts {
  int documents = 0, views = 0, initialUpdates = 0;
};
Counts g_counts;

class CCountedDoc : public CDocument {
public:
  CCountedDoc() { ++g_counts.documents; }
  ~CCountedDoc() override { --g_counts.documents; }
  BOOL OnNewDocument() override { return newWorks && CDocument::OnNewDocument(); }
  BOOL OnOpenDocument(LPCWSTR) override { return openWorks; }
  static inline bool newWorks = true, openWorks = true;
};

class CCountedView : public CView {
public:
  CCountedView() { ++g_counts.views; }
  ~CCountedView() override { --g_counts.views; }
  void OnInitialUpdate() override { ++g_counts.initialUpdates; }
};

class DocTemplateTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_counts = {};
    CCountedDoc::newWorks = CCountedDoc::openWorks = true;
    ASSERT_TRUE(main.Create(nullptr, u"main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, 0));
    app.m_pMainWnd = &main;
  }
  void TearDown() override {
    for (CDocument* document : std::vector<CDocument*>(docTemplate.GetDocuments())) document->OnCloseDocument();
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
    EXPECT_EQ(g_counts.documents, 0);
    EXPECT_EQ(g_counts.views, 0);
  }
  CMultiDocTemplate MakeTemplate(bool withView) {
    return CMultiDocTemplate(
        129, [] { return new CCountedDoc; }, [] { return new CMDIChildWnd; },
        withView ? CMultiDocTemplate::ViewMaker([] { return new CCountedView; }) : [] { return nullptr; });
  }

  CWinApp app;
  CMDIFrameWnd main;
  CMultiDocTemplate docTemplate = MakeTemplate(true);
};

TEST_F(DocTemplateTest, NewDocumentsAreNumberedAndShownInAnActiveChildFrame) {
  CString name;
  ASSERT_TRUE(docTemplate.GetDocString(name, CMultiDocTemplate::filterExt));
  EXPECT_EQ(name, CString(u".cht"));
  CDocument* first = docTemplate.OpenDocumentFile(nullptr);
  CDocument* second = docTemplate.OpenDocumentFile(nullptr);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->GetTitle(), CString(u"Chart1"));
  EXPECT_EQ(second->GetTitle(), CString(u"Chart2"));
  EXPECT_EQ(g_counts.initialUpdates, 2);
  ASSERT_EQ(second->GetViews().size(), 1u);
  CFrameWnd* frame = second->GetViews().front()->GetParentFrame();
  EXPECT_EQ(main.MDIGetActive(), frame);
  EXPECT_EQ(frame->GetActiveView(), second->GetViews().front());
  EXPECT_FALSE(second->IsEmbedded());

  CDocument* hidden = docTemplate.OpenDocumentFile(nullptr, FALSE);
  ASSERT_TRUE(hidden);
  EXPECT_TRUE(hidden->IsEmbedded());
  EXPECT_EQ(g_counts.initialUpdates, 2) << "a frame that is not shown gets no first update";
}

TEST_F(DocTemplateTest, AFileTakesItsPathAndAFailedStepLeavesNothingOpen) {
  CDocument* opened = docTemplate.OpenDocumentFile(u"/tmp/a.cht");
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->GetPathName(), CString(u"/tmp/a.cht"));

  int boxes = 0;
  CMessageBoxScript script([&](const MessageBoxRequest&) { return ++boxes, IDOK; });
  CCountedDoc::openWorks = false;
  EXPECT_EQ(docTemplate.OpenDocumentFile(u"/tmp/b.cht"), nullptr);
  CCountedDoc::openWorks = true;
  CCountedDoc::newWorks = false;
  EXPECT_EQ(docTemplate.OpenDocumentFile(nullptr), nullptr);
  EXPECT_EQ(boxes, 0) << "the document tells what went wrong in its reading";
  EXPECT_EQ(docTemplate.m_nUntitledCount, 0u);

  CMultiDocTemplate viewless = MakeTemplate(false);
  EXPECT_EQ(viewless.OpenDocumentFile(nullptr), nullptr);
  EXPECT_EQ(boxes, 1);
  EXPECT_TRUE(viewless.GetDocuments().empty());
  EXPECT_EQ(docTemplate.GetDocuments().size(), 1u);
  EXPECT_EQ(g_counts.documents, 1);
  EXPECT_EQ(g_counts.views, 1);
}

// The captions follow the titles: a child frame shows its document's, the main window its own
// and the active child's document's; a frame made from a resource shows that resource's icon.
TEST_F(DocTemplateTest, CaptionsFollowTheDocumentTitles) {
  CMDIFrameWnd window;
  ASSERT_TRUE(window.LoadFrame(130, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
  EXPECT_EQ(window.GetWindowText(), CString(u"Charts"));
  EXPECT_FALSE(window.GetSafeHwnd()->windowIcon().isNull());
  app.m_pMainWnd = &window;
  CDocument* opened = docTemplate.OpenDocumentFile(u"/tmp/a.cht");
  ASSERT_TRUE(opened);
  CFrameWnd* child = opened->GetViews().front()->GetParentFrame();
  EXPECT_EQ(opened->GetTitle(), CString(u"a.cht"));
  EXPECT_EQ(child->GetWindowText(), CString(u"a.cht"));
  EXPECT_EQ(window.GetWindowText(), CString(u"Charts - a.cht"));

  opened->SetPathName(u"/tmp/saved as.cht");
  EXPECT_EQ(child->GetWindowText(), CString(u"saved as.cht"));
  EXPECT_EQ(window.GetWindowText(), CString(u"Charts - saved as.cht"));

  CDocument* fresh = docTemplate.OpenDocumentFile(nullptr);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(window.GetWindowText(), CString(u"Charts - Chart1"));
  window.MDIActivate(static_cast<CMDIChildWnd*>(child));
  EXPECT_EQ(window.GetWindowText(), CString(u"Charts - saved as.cht"));
  // A title set while another child is active leaves the main window's caption alone.
  fresh->SetTitle(u"Renamed");
  EXPECT_EQ(fresh->GetViews().front()->GetParentFrame()->GetWindowText(), CString(u"Renamed"));
  EXPECT_EQ(window.GetWindowText(), CString(u"Charts - saved as.cht"));

  for (CDocument* document : std::vector<CDocument*>(docTemplate.GetDocuments())) document->OnCloseDocument();
  EXPECT_EQ(window.GetWindowText(), CString(u"Charts"));
  app.m_pMainWnd = nullptr;
  window.DestroyWindow();
}

// A document with unsaved changes is marked in both captions; the idle step brings them up to date.
TEST_F(DocTemplateTest, TheIdleStepMarksUnsavedChangesInTheCaptions) {
  CDocManager documents;
  auto* charts = new CMultiDocTemplate(MakeTemplate(true));
  documents.AddDocTemplate(charts);
  app.m_pDocManager = &documents;
  main.ShowWindow(SW_SHOW);
  CDocument* opened = charts->OpenDocumentFile(u"/tmp/a.cht");
  ASSERT_TRUE(opened);
  CFrameWnd* child = opened->GetViews().front()->GetParentFrame();
  EXPECT_TRUE(ToUtf8(main.GetWindowText().str()).ends_with("a.cht"));
  opened->SetModifiedFlag(TRUE);
  app.OnIdle(0);
  EXPECT_EQ(child->GetWindowText(), CString(u"a.cht*"));
  EXPECT_TRUE(ToUtf8(main.GetWindowText().str()).ends_with("a.cht*"));
  opened->SetModifiedFlag(FALSE);
  app.OnIdle(0);
  EXPECT_TRUE(ToUtf8(main.GetWindowText().str()).ends_with("a.cht"));
  EXPECT_EQ(child->GetWindowText(), CString(u"a.cht"));
  opened->OnCloseDocument();
  app.m_pDocManager = nullptr;
}

}  // namespace
