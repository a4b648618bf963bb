// The document's chart windows (their tabs, titles and a window made only to print), its sort
// settings, and the commands whose state it decides while their features come later.
#include "DocumentFixture.h"
#include "ZTChart/view/CZTView.h"
#include "document/ChartFrame.h"
#include "document/SortComparers.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Messages.h"

namespace doctest {
namespace {

// A chart window that records what the document asks of its tabs.
class CTabbedFrame : public CMDIChildWnd, public IChartFrame {
public:
  void FillChartTabs(XProject* project, CZentaraDoc* document, XProject* current) override {
    filled = project && project == current && document;
  }
  void RebuildChartTabs(CZentaraDoc*) override { ++rebuilt; }
  bool HasChartTabs() override { return hasTabs; }
  int FindChartTab(XChart* chart) override { return chart ? tabOfChart : -5; }
  void SelectChartTab(int index) override { selected.push_back(index); }
  void ShowChart(XChart*) override {}
  void SyncActiveView() override {}
  void SendMessageToDescendants(UINT message, WPARAM, LPARAM) override { messages.push_back(message); }

  bool filled = false;
  bool hasTabs = true;
  int tabOfChart = 2;
  int rebuilt = 0;
  std::vector<int> selected;
  std::vector<UINT> messages;
};

// A chart view that keeps the commands sent to it, and the object its document's model was to
// show while it got them.
class CPrintingView : public CZTView {
public:
  explicit CPrintingView(CZTModel& model) : m_model(model) {}
  std::vector<UINT> commands;
  vlx::XObj* shownObject = nullptr;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    commands.push_back(UINT(wParam));
    shownObject = m_model.GetWindowObject();
    return TRUE;
  }

private:
  CZTModel& m_model;
};

// The program's template as far as printing goes: a hidden chart window, with or without a chart
// view.
class CPrintFrames : public CDocTemplate, public IChartFrameTemplate {
public:
  CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* mainFrame) override {
    if (!makeFrames) return nullptr;
    frame = std::make_unique<CTabbedFrame>();
    frame->Create(nullptr, u"", WS_CHILD, CRect(0, 0, 200, 100), mainFrame, 0);
    if (chartView) {
      view = std::make_unique<CPrintingView>(dynamic_cast<CZentaraDoc*>(document)->GetModel());
      view->Create(nullptr, u"", WS_CHILD, CRect(0, 0, 200, 100), frame.get(), 1);
      document->AddView(view.get());
      frame->SetActiveView(view.get());
    }
    return frame.get();
  }
  void InitialUpdateFrame(CFrameWnd* updated, CDocument*, BOOL makeVisible) override {
    initialUpdates.push_back({updated, bool(makeVisible)});
  }

  bool makeFrames = true;
  bool chartView = true;
  std::unique_ptr<CTabbedFrame> frame;
  std::unique_ptr<CPrintingView> view;
  std::vector<std::pair<CFrameWnd*, bool>> initialUpdates;
};

TEST_F(DocumentTest, ANewChartWindowShowsTheCurrentChartsTab) {
  struct Case {
    const char* what;
    bool hasTabs;
    int tabOfChart;
    std::vector<int> selected;
  };
  const Case cases[] = {
      {"the chart's tab", true, 2, {2}},
      {"no tab of the chart: the first", true, -1, {0}},
      {"no tab window yet", false, 2, {}},
  };
  const auto document = NewDocument();
  for (const Case& test : cases) {
    CTabbedFrame frame;
    frame.hasTabs = test.hasTabs;
    frame.tabOfChart = test.tabOfChart;
    document->SetupChildFrame(&frame);
    EXPECT_TRUE(frame.filled) << test.what;
    EXPECT_EQ(frame.selected, test.selected) << test.what;
  }
}

TEST_F(DocumentTest, PrintingFromOutsideUsesAHiddenWindowThatGoesAgain) {
  struct Case {
    const char* what;
    bool mainFrame;
    bool makeFrames;
    bool chartView;
    bool printed;
  };
  const Case cases[] = {
      {"printed", true, true, true, true},
      {"no main frame", false, true, true, false},
      {"no window made", true, false, true, false},
      {"no chart view in it", true, true, false, false},
  };
  for (const Case& test : cases) {
    CMDIFrameWnd main;
    ASSERT_TRUE(main.Create(nullptr, u"Main", 0, CRect(0, 0, 400, 300), nullptr, 0));
    CWnd plain;
    ASSERT_TRUE(plain.Create(nullptr, u"Main", 0, CRect(0, 0, 400, 300), nullptr, 0));
    app.m_pMainWnd = test.mainFrame ? static_cast<CWnd*>(&main) : &plain;
    CPrintFrames frames;
    frames.makeFrames = test.makeFrames;
    frames.chartView = test.chartView;
    const auto document = NewDocument();
    document->m_pDocTemplate = &frames;
    XPtr<XChSubChart> subChart;
    ASSERT_TRUE(document->GetXProject()->GetFirstSubChart(&subChart));
    auto* object = static_cast<vlx::XObj*>(subChart.get());

    EXPECT_EQ(document->OpenPrintFrame(object), test.printed) << test.what;
    EXPECT_EQ(document->GetModel().GetWindowObject(), nullptr) << test.what;
    if (frames.frame) {
      EXPECT_EQ(frames.frame->GetSafeHwnd(), nullptr) << test.what;
      ASSERT_EQ(frames.initialUpdates.size(), 1u) << test.what;
      EXPECT_FALSE(frames.initialUpdates[0].second) << test.what;
    }
    if (test.printed) {
      EXPECT_EQ(frames.frame->messages, std::vector<UINT>{0x0364});
      EXPECT_EQ(frames.view->commands, std::vector<UINT>{ID_FILE_PRINT_DIRECT});
      EXPECT_EQ(frames.view->shownObject, object);
    }
    if (frames.view) document->RemoveView(frames.view.get());
    document->m_pDocTemplate = nullptr;
    app.m_pMainWnd = nullptr;
  }
}

TEST_F(DocumentTest, ChartWindowsFollowTheNameAndTheProjectOfTheDocument) {
  const CString path = Written("chart.ztx", eflProject7);
  const auto document = Opened(path);
  CTabbedFrame frame;
  ASSERT_TRUE(frame.Create(nullptr, u"", 0, CRect(0, 0, 200, 100), nullptr, 0));
  CView view;
  ASSERT_TRUE(view.Create(nullptr, u"", WS_CHILD, CRect(0, 0, 200, 100), &frame, 1));
  document->AddView(&view);
  frame.SetActiveView(&view);
  document->SetSortSettings(std::make_unique<CSortInfoExt>(document->GetXProject()));

  document->SetTitle(u"Sales");
  CSaveDialogAnswer dialog(File("renamed.ztx"), 0);
  EXPECT_EQ(frame.GetWindowText(), CString(u"Sales"));
  ASSERT_TRUE(document->DoSave(nullptr));
  // Saved under a new name, the document is called after its file.
  EXPECT_EQ(frame.GetWindowText(), CString(u"renamed.ztx"));

  // Going back to the file reads another project: the tabs and the sort settings take it.
  document->SetModifiedFlag(TRUE);
  Run(*document, CZentaraDoc::ID_DISCARD_CHANGES);
  EXPECT_EQ(frame.rebuilt, 1);
  EXPECT_EQ(document->GetSortSettings()->GetProject(), document->GetXProject());
  document->RemoveView(&view);
}

TEST_F(DocumentTest, RefreshIsOfferedForAProjectFromADataSourceAskedOnce) {
  const auto plain = NewDocument();
  EXPECT_FALSE(StateOf(*plain, CZentaraDoc::ID_REFRESH_DATA).enabled);
  // The answer is kept: a later change of the project does not turn it.
  MakeRefreshable(plain->GetXProject());
  EXPECT_FALSE(StateOf(*plain, CZentaraDoc::ID_REFRESH_PROPERTIES).enabled);

  const auto imported = NewDocument();
  MakeRefreshable(imported->GetXProject());
  for (const UINT command : {CZentaraDoc::ID_REFRESH_DATA, CZentaraDoc::ID_REFRESH_PROPERTIES})
    EXPECT_TRUE(StateOf(*imported, command).enabled) << command;
}

TEST_F(DocumentTest, InsertNewChartIsOfferedForANewChart) {
  const auto document = NewDocument();
  EXPECT_TRUE(StateOf(*document, CZentaraDoc::ID_INSERT_NEW_CHART).enabled);
}

TEST_F(DocumentTest, RefreshPropertiesOfAChartWithoutADataSourceLeaveItAsItWas) {
  const auto document = NewDocument();
  CShownBoxes boxes;
  Run(*document, CZentaraDoc::ID_REFRESH_PROPERTIES);
  EXPECT_FALSE(document->IsModified());
  EXPECT_FALSE(boxes.Shown("not available"));
}

TEST_F(DocumentTest, ARefreshOfAChartNeverSavedAsksForTheSaveAndChangesNothing) {
  const auto document = NewDocument();
  MakeRefreshable(document->GetXProject());
  XProject* const project = document->GetXProject();
  CShownBoxes boxes;
  Run(*document, CZentaraDoc::ID_REFRESH_DATA);
  EXPECT_TRUE(boxes.Shown("must be saved before the data can be refreshed"));
  EXPECT_EQ(document->GetXProject(), project);
  EXPECT_FALSE(document->IsModified());
}

}  // namespace
}  // namespace doctest
