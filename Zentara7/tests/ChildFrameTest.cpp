// The chart window of a project with three charts, opened through the chart template in a main
// window on the offscreen platform: its tabs follow the charts, a dragged tab reorders them in one
// undo step, a right click on a tab offers the chart commands, and the rulers take their place
// around the view and move with it.
#include <QApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QMenu>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>

#include "DocumentFixture.h"
#include "VLZtxx/CopyExports.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "ZTChart/elements/chart/CPageSettings.h"
#include "MouseGestures.h"
#include "app/ZTDocTemplate.h"
#include "document/ZTTransaction.h"
#include "frame/ChildFrame.h"
#include "view/ZentaraView.h"

namespace doctest {
namespace {

std::vector<std::u16string> Labels(CZTChildTabWnd& tabs) {
  std::vector<std::u16string> labels;
  for (int i = 0; i < tabs.GetTabCount(); ++i) labels.push_back(tabs.GetTabLabel(i).str());
  return labels;
}

std::vector<XChart*> ChartsOf(XChScenario* scenario) {
  std::vector<XChart*> charts;
  XPtr<XIterator> all;
  scenario->EnumCharts(&all);
  for (XPtr<vlx::XObj> item; all && all->GetNext(&item);) charts.push_back(dynamic_cast<XChart*>(item.get()));
  return charts;
}

// The areas of a window that were painted, while it lives.
class CPaintRecorder : public QObject {
public:
  explicit CPaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
  std::vector<QRect> painted;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted.push_back(static_cast<QPaintEvent*>(event)->rect());
    return false;
  }
};

class ChildFrameTest : public DocumentTest {
protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_TRUE(main.Create(nullptr, u"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 800), nullptr, 0));
    app.m_pMainWnd = &main;
    document = chartTemplate.OpenDocumentFile(WrittenWithThreeCharts().GetString());
    ASSERT_TRUE(document);
    ASSERT_FALSE(document->GetViews().empty());
    frame = dynamic_cast<CChildFrame*>(document->GetViews().front()->GetParentFrame());
    ASSERT_TRUE(frame);
    chartDocument = dynamic_cast<CZentaraDoc*>(document);
    project = chartDocument->GetXProject();
    XPtr<vlx::XObj> first;
    XPtr<XIterator> scenarios;
    project->EnumScenarios(&scenarios);
    ASSERT_TRUE(scenarios && scenarios->GetNext(&first));
    scenario = XPtr<XChScenario>(dynamic_cast<XChScenario*>(first.get()));
    Pump();
  }
  void TearDown() override {
    scenario.Release();
    if (document) document->OnCloseDocument();
    Pump();
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
    DocumentTest::TearDown();
  }

  // A project whose scenario holds the charts "North", "South" and "West".
  CString WrittenWithThreeCharts() {
    XPtr<XProject> made;
    XCreateProject(&made, &app, true, nullptr);
    XPtr<XChSubChart> subChart;
    XPtr<XChart> first;
    XPtr<XChScenario> owner;
    EXPECT_TRUE(made->GetFirstSubChart(&subChart) && subChart && subChart->GetChart(&first) >= 0 && first);
    first->GetScenario(&owner);
    made->ExecuteCommand(XCommand(u"North", static_cast<vlx::XObj*>(first.get())));
    for (const char16_t* name : {u"South", u"West"}) {
      XPtr<XChart> another;
      EXPECT_GE(owner->CreateChart(&another, first.get(), nullptr, name, false), 0);
    }
    const CString path = File("three.ztx");
    EXPECT_EQ(XSaveProjectFile(made.get(), path, eflProject7, true), 0);
    return path;
  }

  CZTModel& Model() { return chartDocument->GetModel(); }
  void Change(const WCHAR* step, const CZTCommand& command) {
    CZTTransaction transaction(&Model(), step);
    Model().DoCommand(command);
  }
  std::vector<XChart*> TabCharts() {
    std::vector<XChart*> charts;
    for (int i = 0; i < Tabs().GetTabCount(); ++i) charts.push_back(Tabs().GetChartView(i)->GetXChart());
    return charts;
  }
  CZTChildTabWnd& Tabs() { return frame->GetTabWnd(); }
  QWidget* Strip() { return Tabs().GetTabControl()->GetSafeHwnd(); }
  QPoint TabCentre(int index) {
    const CRect& rect = Tabs().GetTabControl()->GetTab(index).m_rect;
    return QPoint(int(rect.CenterPoint().x), int(rect.CenterPoint().y));
  }
  static QRect Geometry(CWnd& wnd) { return wnd.GetSafeHwnd()->geometry(); }
  static void Pump() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  // The items of the menu that a right click at the point of the strip opens; empty for none.
  QStringList RightClick(QPoint at) {
    QStringList items;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      reader.stop();
      for (QAction* action : menu->actions()) items << action->text();
      menu->close();
    });
    reader.start(10);
    QTest::mousePress(Strip(), Qt::RightButton, {}, at);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, Strip()->mapToGlobal(at));
    QApplication::sendEvent(Strip(), &menu);
    QTest::mouseRelease(Strip(), Qt::RightButton, {}, at);
    Pump();
    return items;
  }

  CMDIFrameWnd main;
  CZTDocTemplate chartTemplate{&CChildFrame::Make};
  CDocument* document = nullptr;
  CZentaraDoc* chartDocument = nullptr;
  CChildFrame* frame = nullptr;
  XProject* project = nullptr;
  XPtr<XChScenario> scenario;
};

TEST_F(ChildFrameTest, TheTabsFollowTheChartsOfTheProject) {
  EXPECT_EQ(Labels(Tabs()), (std::vector<std::u16string>{u"North", u"South", u"West"}));
  EXPECT_EQ(TabCharts(), ChartsOf(scenario.get()));
  EXPECT_EQ(frame->GetActiveView(), Tabs().GetActiveChartView());
  // The default show state maximises the window.
  auto* sub = qobject_cast<QMdiSubWindow*>(frame->GetSafeHwnd()->parentWidget());
  ASSERT_TRUE(sub);
  EXPECT_TRUE(sub->isMaximized());

  // Only the shown tab's view counts as the active tab page.
  const std::vector<XChart*> charts = ChartsOf(scenario.get());
  EXPECT_EQ(frame->ActivateChartTab(charts[2]), Tabs().GetChartView(2));
  EXPECT_EQ(frame->GetActiveView(), Tabs().GetChartView(2));
  EXPECT_TRUE(Tabs().GetChartView(2)->IsActiveTabPage());
  EXPECT_FALSE(Tabs().GetChartView(0)->IsActiveTabPage());
  EXPECT_EQ(frame->ActivateChartTab(nullptr), nullptr);
  XPtr<XChSubChart> top;
  ASSERT_TRUE(charts[0]->GetMainSubChart(&top) && top);
  EXPECT_EQ(frame->NavigateSubchart(top.get(), nullptr), Tabs().GetChartView(0));
  EXPECT_EQ(Tabs().GetActiveTabIndex(), 0);
  EXPECT_EQ(Tabs().GetChartView(0)->GetXSubChart(), top.get());
  EXPECT_EQ(frame->NavigateSubchart(nullptr, nullptr), nullptr);

  XChart* south = charts[1];
  XVariant name;
  name.SetString(u"Southeast");
  Change(u"Rename", CZTCommand(name, south, 0, 0));
  EXPECT_EQ(Labels(Tabs()), (std::vector<std::u16string>{u"North", u"Southeast", u"West"}));

  CZTCommand removal(south);
  removal.kind = kDeleteCode;
  Change(u"Delete", removal);
  Pump();
  EXPECT_EQ(Labels(Tabs()), (std::vector<std::u16string>{u"North", u"West"}));
  EXPECT_EQ(TabCharts(), ChartsOf(scenario.get()));
  EXPECT_EQ(document->GetViews().size(), 2u);
  EXPECT_EQ(chartTemplate.GetDocuments(), std::vector<CDocument*>{document});
}

// The tabs hold the first scenario's charts: one of another scenario comes to the front in a tab
// of its own, once however often it is shown.
TEST_F(ChildFrameTest, AChartOfAnotherScenarioIsShownInATabOfItsOwn) {
  XPtr<XChScenario> plan;
  {
    CZTTransaction step(&Model(), u"Plan");
    project->CreateNamedScenario(&plan, u"Plan", true);
  }
  ASSERT_TRUE(plan);
  XChart* planned = ChartsOf(plan.get()).at(0);
  ASSERT_EQ(Tabs().FindChartTab(planned), -1);
  for (int shown = 0; shown < 2; ++shown) {
    frame->ShowChart(planned);
    EXPECT_EQ(Tabs().GetTabCount(), 4);
    ASSERT_NE(Tabs().GetActiveChartView(), nullptr);
    EXPECT_EQ(Tabs().GetActiveChartView()->GetXChart(), planned);
    EXPECT_EQ(frame->GetActiveView(), Tabs().GetActiveChartView());
  }
  frame->ShowChart(ChartsOf(scenario.get())[1]);
  EXPECT_EQ(Tabs().GetActiveTabIndex(), 1);
}

TEST_F(ChildFrameTest, ANewChartGetsItsTabAtItsPlaceAndBecomesTheActiveTab) {
  Tabs().ActivateTab(0);
  XPtr<XChart> added;
  {
    CZTTransaction step(&Model(), u"New chart");
    ASSERT_GE(scenario->CreateChart(&added, ChartsOf(scenario.get())[0], nullptr, u"East", false), 0);
  }
  EXPECT_EQ(TabCharts(), ChartsOf(scenario.get()));
  EXPECT_EQ(Tabs().GetActiveChartView()->GetXChart(), added.get());
}

TEST_F(ChildFrameTest, AChosenTabTakesTheOverviewAndIsLaidOutForTheCurrentMasterPageMode) {
  Tabs().ActivateTab(0);
  CZentaraView* shown = Tabs().GetChartView(0);
  CZentaraView* next = Tabs().GetChartView(1);
  ASSERT_TRUE(shown && next && next->GetZTChart());
  shown->DoOverviewWindow();
  ASSERT_TRUE(shown->IsOverviewShown());
  // Another window switched the project to its master page while this tab was hidden.
  constexpr LONG kMasterPageMode = 2;
  project->SetMode(kMasterPageMode);
  ASSERT_FALSE(next->GetZTChart()->GetLayoutMPMode());

  Tabs().ActivateTab(1);
  EXPECT_TRUE(next->GetZTChart()->GetLayoutMPMode());
  EXPECT_FALSE(shown->IsOverviewShown());
  EXPECT_TRUE(next->IsOverviewShown());
  project->SetMode(0);
  Tabs().ActivateTab(0);
  EXPECT_FALSE(shown->GetZTChart()->GetLayoutMPMode());
}

TEST_F(ChildFrameTest, PageSettingsReachTheShownSubChartOrEveryChartsOwnSubChartInOneStep) {
  auto orientationOf = [](XChSubChart* shown) {
    CSubChartStyle style;
    style.members = CPageSettings::kStyleMask;
    return shown->GetSubChartStyle(style) ? int(style.orientation) : -1;
  };
  std::vector<XPtr<XChSubChart>> own;
  for (XChart* chart : ChartsOf(scenario.get())) {
    XPtr<XChSubChart> main;
    ASSERT_TRUE(chart->GetMainSubChart(&main) && main);
    own.push_back(main);
  }
  const int before = orientationOf(own[1].get());
  const int turned = before == 2 ? 1 : 2;
  XPtr<XProperty> property;
  ASSERT_TRUE(XCreateProp(&property, XP_SUBCHART));
  auto& style = dynamic_cast<CSubChartStyle&>(*property);
  style.members = CPageSettings::kStyleMask;
  ASSERT_TRUE(own[0]->GetSubChartStyle(style));
  style.orientation = turned;

  CZentaraView* view = Tabs().GetChartView(0);
  const int steps = UndoCount(project);
  view->ChangePageSettings(own[0].get(), property.get(), false);
  EXPECT_EQ(UndoCount(project), steps + 1);
  EXPECT_EQ(LastStep(project), u"Change page setup");
  EXPECT_EQ(orientationOf(own[0].get()), turned);
  EXPECT_EQ(orientationOf(own[1].get()), before);

  view->ChangePageSettings(own[0].get(), property.get(), true);
  EXPECT_EQ(UndoCount(project), steps + 2);
  for (const XPtr<XChSubChart>& each : own) EXPECT_EQ(orientationOf(each.get()), turned);
}

TEST_F(ChildFrameTest, ADraggedTabReordersTheChartsInOneUndoStepWithoutRebuildingTheTabs) {
  const int steps = UndoCount(project);
  std::vector<CWnd*> windows;
  for (int i : {1, 2, 0}) windows.push_back(Tabs().GetTabWnd(i));
  // North dragged past South and West, then released.
  QTimer::singleShot(0, [this] {
    chartwin::MoveHeld(Strip(), TabCentre(0) + QPoint(1, 0));
    chartwin::MoveHeld(Strip(), TabCentre(1));
    chartwin::MoveHeld(Strip(), TabCentre(2));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(TabCentre(2)), Strip()->mapToGlobal(QPointF(TabCentre(2))),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Strip(), &release);
  });
  static_cast<CDragTabControl*>(Tabs().GetTabControl())->StartSwap(0);
  Pump();

  EXPECT_EQ(Labels(Tabs()), (std::vector<std::u16string>{u"South", u"West", u"North"}));
  EXPECT_EQ(UndoCount(project), steps + 1);
  EXPECT_EQ(LastStep(project), u"Store chart tab order");
  EXPECT_EQ(TabCharts(), ChartsOf(scenario.get()));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Tabs().GetTabWnd(i), windows[size_t(i)]) << i;
}

TEST_F(ChildFrameTest, ARightClickOnATabActivatesItAndOffersTheChartCommands) {
  Tabs().ActivateTab(0);
  const CRect& last = Tabs().GetTabControl()->GetTab(2).m_rect;
  EXPECT_TRUE(RightClick(QPoint(int(last.right) + 20, int(last.CenterPoint().y))).isEmpty());
  EXPECT_EQ(Tabs().GetActiveTabIndex(), 0);

  const QStringList items = RightClick(TabCentre(1));
  EXPECT_EQ(Tabs().GetActiveTabIndex(), 1);
  EXPECT_EQ(frame->GetActiveView(), Tabs().GetTabWnd(1));
  EXPECT_EQ(items, (QStringList{"&New Chart...", "&Delete Chart", "&Rename Chart..."}));
}

TEST_F(ChildFrameTest, ShownRulersInsetTheViewAndFollowItsScrolling) {
  CWnd* view = Tabs().GetTabWnd(Tabs().GetActiveTabIndex());
  const QRect before = Geometry(*view);
  ASSERT_FALSE(Tabs().AreRulersShown());
  // The document's Show Ruler command switches the project's setting, then the frame shows them
  // again, which changes nothing.
  Run(*chartDocument, CZentaraDoc::ID_SHOW_RULER);
  EXPECT_TRUE(IsProjectRulerVisible(project));
  for (int twice = 0; twice < 2; ++twice) {
    if (twice) frame->ShowRuler(true);
    const int right = before.right() + 1, bottom = before.bottom() + 1;
    EXPECT_EQ(Geometry(Tabs().GetRuler(CChartGridRuler::kHorizontal)), QRect(16, 0, right - 16, 16));
    EXPECT_EQ(Geometry(Tabs().GetRuler(CChartGridRuler::kVertical)), QRect(0, 16, 16, bottom - 16));
    EXPECT_EQ(Geometry(Tabs().GetRuler(CChartGridRuler::kCorner)), QRect(0, 0, 16, 16));
    EXPECT_EQ(Geometry(*view), before.adjusted(16, 16, 0, 0));
  }

  EXPECT_FALSE(Tabs().GetRuler(CChartGridRuler::kCorner).Create(&Tabs()));

  // The corner box: a dotted light-blue cross on the button face.
  const QImage corner = Tabs().GetRuler(CChartGridRuler::kCorner).GetSafeHwnd()->grab().toImage();
  const QColor blue(100, 200, 255);
  int dotsAcross = 0, dotsDown = 0;
  for (int i = 0; i < 15; ++i) {
    dotsAcross += corner.pixelColor(i, 7) == blue;
    dotsDown += corner.pixelColor(7, i) == blue;
  }
  EXPECT_GE(dotsAcross, 4);
  EXPECT_GE(dotsDown, 4);
  EXPECT_EQ(corner.pixelColor(0, 0), QColor(0xD4, 0xD0, 0xC8));

  // Panning repaints the band that came into view; scrolling one line down the band at the
  // bottom with 16 pixels more.
  CChartGridRuler& vertical = Tabs().GetRuler(CChartGridRuler::kVertical);
  CPaintRecorder paints(vertical.GetSafeHwnd());
  const int height = Geometry(vertical).height();
  frame->ScrollRulers(0, -5);
  ASSERT_FALSE(paints.painted.empty());
  EXPECT_EQ(paints.painted.back(), QRect(0, height - 5, 16, 5));
  auto* chartView = Tabs().GetActiveChartView();
  chartView->ZoomRequest(800);
  ASSERT_GT(chartView->GetScrollLimit(SB_VERT), chartView->GetLineSize().cy);
  const int at = chartView->GetScrollPos(SB_VERT), line = chartView->GetLineSize().cy;
  Tabs().SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(chartView->GetScrollPos(SB_VERT), at + line);
  EXPECT_EQ(paints.painted.back(), QRect(0, height - 16 - line, 16, 16 + line));
  Tabs().SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(chartView->GetScrollPos(SB_VERT), chartView->GetScrollLimit(SB_VERT));

  Run(*chartDocument, CZentaraDoc::ID_SHOW_RULER);
  EXPECT_EQ(Geometry(*view), before);
  EXPECT_FALSE(Tabs().GetRuler(CChartGridRuler::kCorner).IsWindowVisible());
}

// A view that scrolls itself to show a point, as the editor and the key walk do, scrolls through
// its tab window, so the rulers move with it; a hidden tab scrolls alone.
TEST_F(ChildFrameTest, TheRulersFollowAViewThatScrollsItselfIntoView) {
  Run(*chartDocument, CZentaraDoc::ID_SHOW_RULER);
  CZentaraView* shown = Tabs().GetActiveChartView();
  ASSERT_TRUE(shown);
  shown->ZoomRequest(800);
  Pump();
  CPaintRecorder paints(Tabs().GetRuler(CChartGridRuler::kVertical).GetSafeHwnd());
  const int at = shown->GetScrollPos(SB_VERT);
  shown->EnsureVisible(CPoint(10, shown->GetClientRect().bottom + 40));
  Pump();
  EXPECT_GT(shown->GetScrollPos(SB_VERT), at);
  EXPECT_FALSE(paints.painted.empty());

  CZentaraView* hidden = Tabs().GetChartView(Tabs().GetActiveTabIndex() == 0 ? 1 : 0);
  ASSERT_TRUE(hidden && hidden != shown);
  const int shownAt = shown->GetScrollPos(SB_VERT);
  hidden->SendThumbScrollMessage(false, 0, nullptr);
  EXPECT_EQ(shown->GetScrollPos(SB_VERT), shownAt);
}

TEST_F(ChildFrameTest, ClosingTheLastWindowOfTheDocumentClosesTheDocument) {
  scenario.Release();
  frame->SendMessage(WM_CLOSE);
  Pump();
  EXPECT_TRUE(chartTemplate.GetDocuments().empty());
  document = nullptr;
}

// A project swapped into the document: each tab keeps its zoom (the fitted one is fitted to the new
// chart), the shown tab's window redraws again, and the document is modified.
TEST_F(ChildFrameTest, ASwappedProjectKeepsEveryTabsZoomAndModifiesTheDocument) {
  const std::vector<XChart*> charts = ChartsOf(scenario.get());
  CZentaraView* fitted = frame->ActivateChartTab(charts[1]);
  CZentaraView* shown = frame->ActivateChartTab(charts[0]);
  ASSERT_TRUE(shown && fitted && shown != fitted);
  CPoint centre = shown->GetLogicalCenterPoint();
  shown->DoZoomToScale(1.5f, &centre);
  fitted->DoZoomToFit();
  ASSERT_EQ(shown->GetZoomMode(), CZoomView::kZoomNormal);
  chartDocument->SetModifiedFlag(FALSE);

  XPtr<XProject> copy;
  ASSERT_LE(XCopyProject(&copy, project), 9);
  scenario.Release();
  copy->AddRef();
  chartDocument->ReplaceProject(copy.get());
  Pump();

  EXPECT_NE(chartDocument->GetXProject(), project);
  EXPECT_TRUE(chartDocument->IsModified());
  EXPECT_FLOAT_EQ(shown->GetZoomLevel(), 1.5f);
  EXPECT_EQ(shown->GetZoomMode(), CZoomView::kZoomNormal);
  EXPECT_EQ(fitted->GetZoomMode(), CZoomView::kZoomFit);
  EXPECT_TRUE(Tabs().GetSafeHwnd()->updatesEnabled());
  for (int i = 0; i < Tabs().GetTabCount(); ++i) {
    XChart* chart = Tabs().GetChartView(i)->GetXChart();
    ASSERT_TRUE(chart);
    EXPECT_EQ(XGetProject(chart), chartDocument->GetXProject());
  }
}

}  // namespace
}  // namespace doctest
