// A template makes a document, its child frame in the main window and the frame's view, gives the
// view its first update and numbers untitled documents; when any step fails nothing stays open.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "platform/ResModule.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"

namespace {

const ResString kStrings[] = {{129, u"\nChart\nChart\nCharts (*.cht)\n.cht"}};
CResModule g_module("DocTemplateTest", kStrings, std::size(kStrings));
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

}  // namespace
