// The view base under the chart view: the page setup that writes the chosen settings into the
// sub-chart's style and hands Print and Print Preview on to the main window, and the scroll bars
// and rulers of a view that is one tab of a chart window.
#include <QTimer>
#include <QWidget>
#include <functional>

#include "ChartWindowFixture.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTViewCtrl/PageSetupDlg.h"
#include "ZtCommon/ChartWindow.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Printer.h"
#include "platform/ui/WinApp.h"

namespace chartwin {
namespace {

// A view that records the page settings it is asked to apply.
class CPageSetupView : public CZentaraView {
public:
  void ChangePageSettings(XChSubChart* subChart, XProperty* style, bool applyToProject) override {
    applied = subChart;
    orientation = style ? dynamic_cast<CSubChartStyle&>(*style).orientation : -1;
    toProject = applyToProject;
  }
  XChSubChart* applied = nullptr;
  int orientation = 0;
  bool toProject = false;
};

class PageSetupTest : public ChartWindowTest {
protected:
  CPageSetupView* OpenView() {
    auto* view = new CPageSetupView();
    views.emplace_back(view);
    document->AddView(view);
    view->SetStartSubChart(subChart.get());
    EXPECT_TRUE(view->CreateView(&child, CRect(0, 0, 600, 400)));
    return view;
  }
  // Runs the page-setup command; the script gets the dialog once it shows.
  static void RunSetup(CPageSetupView* view, std::function<void(CPageSetupDlg&)> script) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = dynamic_cast<CPageSetupDlg*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      if (!dialog || !dialog->GetSafeHwnd()->isVisible()) return;
      poll.stop();
      script(*dialog);
    });
    poll.start(5);
    view->OnFilePrintSetup();
  }
  // The command the main window was posted, 0 for none.
  UINT PostedCommand() {
    MSG posted;
    UINT command = 0;
    while (::PeekMessage(&posted, frame.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE)) command = UINT(posted.wParam);
    return command;
  }
};

TEST_F(PageSetupTest, OkWritesTheChosenSettingsIntoTheStyleOfTheShownSubChart) {
  CPageSetupView* view = OpenView();
  bool previewShown = true;
  RunSetup(view, [&](CPageSetupDlg& dialog) {
    previewShown = dialog.GetDlgItem(CPageSetupDlg::IDC_PREVIEW)->GetSafeHwnd()->isVisible();
    dialog.getPageSettings()->landscape = true;
    dialog.EndDialog(IDOK);
  });
  EXPECT_TRUE(previewShown);
  EXPECT_EQ(view->applied, subChart.get());
  EXPECT_EQ(view->orientation, 2);
  EXPECT_FALSE(view->toProject);
  EXPECT_EQ(PostedCommand(), 0u);
  // A printer that takes the chart's own page writes nothing back; one turned otherwise writes
  // its settings back the same way, for the shown sub-chart only.
  view->applied = nullptr;
  view->DoUpdatePageSetupFromDevmode();
  EXPECT_EQ(view->applied, nullptr);
  IPrintDataHolder* printer = IPrintDataHolder::OfApp();
  ASSERT_TRUE(printer);
  CDevNames file;
  file.driver = u"CUPS";
  file.device = u"PDF";
  file.output = u"FILE:/tmp/zt-page-setup.pdf";
  CDevMode portrait = AfxDefaultDevMode(file.device);
  portrait.SetOrientation(DMORIENT_PORTRAIT);
  printer->SetPrintData(portrait.ToBlock(), file.ToBlock());
  view->DoUpdatePageSetupFromDevmode();
  EXPECT_EQ(view->applied, subChart.get());
  EXPECT_EQ(view->orientation, 1);
  EXPECT_FALSE(view->toProject);
}

TEST_F(PageSetupTest, PrintAndPrintPreviewGoOnToTheMainWindowAndCancelChangesNothing) {
  struct Case {
    int end;
    UINT posted;
    bool applied;
  };
  const Case cases[] = {
      {CPageSetupDlg::kPrint, ID_FILE_PRINT, true},
      {CPageSetupDlg::kPrintPreview, ID_FILE_PRINT_PREVIEW, true},
      {IDCANCEL, 0, false},
  };
  CPageSetupView* view = OpenView();
  for (const Case& test : cases) {
    view->applied = nullptr;
    RunSetup(view, [&](CPageSetupDlg& dialog) { dialog.EndDialog(test.end); });
    EXPECT_EQ(PostedCommand(), test.posted) << test.end;
    EXPECT_EQ(view->applied != nullptr, test.applied) << test.end;
  }
  // From the print preview the dialog offers no second preview.
  bool previewShown = true;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<CPageSetupDlg*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    ASSERT_TRUE(dialog);
    previewShown = dialog->GetDlgItem(CPageSetupDlg::IDC_PREVIEW)->GetSafeHwnd()->isVisible();
    dialog->EndDialog(IDCANCEL);
  });
  EXPECT_EQ(static_cast<CZTView*>(view)->DoFilePageSetup(), 0);
  EXPECT_FALSE(previewShown);
}

// A chart window whose tabs share one pair of scroll bars, and which counts what its rulers do.
class CTabbedFrame : public CMDIChildWnd, public IChartWindow {
public:
  bool HasTab(const CView* view) const override { return std::find(tabs.begin(), tabs.end(), view) != tabs.end(); }
  bool IsActiveTab(const CView* view) const override { return view == active; }
  CWnd* GetTabScrollBar(int bar) const override { return const_cast<CWnd*>(&bars[bar]); }
  void UpdateRulers() override { ++rulerUpdates; }
  void ScrollRulers(int dx, int dy) override { rulersMoved = CPoint(rulersMoved.x + dx, rulersMoved.y + dy); }
  std::vector<const CView*> tabs;
  const CView* active = nullptr;
  CWnd bars[2];
  int rulerUpdates = 0;
  CPoint rulersMoved{0, 0};
};

TEST_F(ChartWindowTest, OnlyTheShownTabMovesAndLocksTheSharedScrollBarsAndTheRulersFollowTheView) {
  CTabbedFrame tabbed;
  ASSERT_TRUE(tabbed.Create(nullptr, u"Tabs", WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 700), &frame, 0));
  for (CWnd& bar : tabbed.bars) ASSERT_TRUE(bar.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &tabbed, 0));
  CZentaraView shown, hidden;
  for (CZentaraView* view : {&shown, &hidden}) {
    document->AddView(view);
    view->SetStartSubChart(subChart.get());
    tabbed.tabs.push_back(view);
    ASSERT_TRUE(view->CreateView(&tabbed, CRect(0, 0, 600, 400)));
  }
  tabbed.active = &shown;
  EXPECT_TRUE(shown.IsActiveTabPage());
  EXPECT_FALSE(hidden.IsActiveTabPage());
  EXPECT_EQ(shown.GetScrollBarCtrl(SB_VERT), &tabbed.bars[SB_VERT]);
  CWnd* own = hidden.GetScrollBarCtrl(SB_VERT);
  ASSERT_TRUE(own);
  EXPECT_NE(own, &tabbed.bars[SB_VERT]);
  EXPECT_EQ(hidden.GetScrollBarCtrl(SB_HORZ), own);

  shown.ScrollLockUpdate();
  for (CWnd& bar : tabbed.bars) EXPECT_FALSE(bar.GetSafeHwnd()->updatesEnabled());
  shown.ScrollUnlockUpdate();
  for (CWnd& bar : tabbed.bars) EXPECT_TRUE(bar.GetSafeHwnd()->updatesEnabled());

  // The rulers follow the view.
  const int updates = tabbed.rulerUpdates;
  shown.UpdateGridRulers();
  shown.OnPanScrollGridRulers(3, -4);
  EXPECT_EQ(tabbed.rulerUpdates, updates + 1);
  EXPECT_EQ(tabbed.rulersMoved, CPoint(3, -4));

  // A view outside any tab window keeps its own bars.
  CZentaraView* plain = Open();
  EXPECT_TRUE(plain->IsActiveTabPage());
  EXPECT_EQ(plain->GetScrollBarCtrl(SB_VERT), static_cast<CScrollView*>(plain)->GetScrollBarCtrl(SB_VERT));
  for (CZentaraView* view : {&shown, &hidden}) view->DestroyWindow();
  tabbed.DestroyWindow();
}

}  // namespace
}  // namespace chartwin
