// The chart view's zoom steps and limits, its scroll sizes and pan, and the overview window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "tests/support/ViewFixture.h"
#include "platform/ui/Cursor.h"
#include "ZTChart/view/ZTSECPanWnd.h"

using namespace elements;

namespace {

TEST(ChartViewZoom, StepsGoToTheNeighbouringFactorAndStopAtTheEnds) {
  CTestView view;
  struct Case {
    float at, up, down;
  };
  for (const Case& c : {Case{1.0000005f, 1.25f, 0.75f}, Case{1.0f, 1.25f, 0.75f}, Case{20.0f, 20.0f, 16.0f},
                        Case{0.1f, 0.25f, 0.1f}, Case{3.0f, 4.0f, 2.0f}, Case{50.0f, 20.0f, 20.0f}}) {
    view.SetZoom(c.at);
    EXPECT_FLOAT_EQ(view.GetNextZoom(true), c.up) << c.at;
    EXPECT_FLOAT_EQ(view.GetNextZoom(false), c.down) << c.at;
  }
}

TEST(ChartViewZoom, TheLargestFactorKeepsTheChartWithin32000Pixels) {
  struct Case {
    double width;
    float max;
  };
  for (const Case& c : {Case{40.0, 32000.0f / 3840}, Case{400.0, 1.0f}, Case{5.0, 20.0f}}) {
    CTestView view;
    view.SetOwnRenderObjects(false);
    CZTChart chart;
    chart.SetSize(CDSize(c.width, 5.0));
    chart.SetPageMargins(CDRect());
    view.AddRenderObject(&chart);
    float min = 0, max = 0;
    view.GetZoomMinMax(min, max);
    EXPECT_FLOAT_EQ(max, c.max) << c.width;
    EXPECT_FLOAT_EQ(min, CZTView::kDefaultZoomMin);
    EXPECT_TRUE(view.IsCorrectZoomLevel(1.0f));
    EXPECT_FALSE(view.IsCorrectZoomLevel(c.max * 1.01f));
  }
}

// Zoom commands on a shown chart: the steps, their ends, fitting and the keys.
TEST(ChartViewZoom, CommandsAndKeysZoomTheShownChart) {
  CViewProject project;
  for (int i = 0; i < 6; ++i) project.Add(project.root);
  auto view = OpenView(project.subChart.get());
  view->DoZoomIn();
  EXPECT_FLOAT_EQ(view->GetZoomLevel(), 1.25f);
  view->DoSetZoomLevel(20.0);
  view->DoZoomIn();
  EXPECT_FLOAT_EQ(view->GetZoomLevel(), 20.0f);
  view->DoSetZoomLevel(0.1);
  view->DoZoomOut();
  EXPECT_FLOAT_EQ(view->GetZoomLevel(), 0.1f);

  view->DoActualSize();
  QTest::keyClick(view->GetSafeHwnd(), Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_FLOAT_EQ(view->GetZoomLevel(), 1.25f);
  QTest::keyClick(view->GetSafeHwnd(), Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_FLOAT_EQ(view->GetZoomLevel(), 1.0f);
  QTest::keyClick(view->GetSafeHwnd(), Qt::Key_F8);
  EXPECT_EQ(view->GetZoomMode(), CZoomView::kZoomFit);
  const CSize chart = view->GetChartLogicalSize();
  const CSize client = view->GetTrueClientSize();
  EXPECT_FLOAT_EQ(view->GetZoomLevel(), std::min(float(client.cx) / chart.cx, float(client.cy) / chart.cy));
  // Delete goes to the derived view's key operation.
  QTest::keyClick(view->GetSafeHwnd(), Qt::Key_Delete);
  EXPECT_EQ(view->keys, 1);
}

// A chart whose limit lies between two steps: zooming in stops at the limit, not at the next step.
TEST(ChartViewZoom, ZoomingInStopsAtTheLargestFactor) {
  CViewProject project;
  for (int i = 0; i < 26; ++i) project.Add(project.root);
  auto view = OpenView(project.subChart.get());
  const float max = float(view->GetMaxScale());
  ASSERT_GT(max, 10.0f);
  ASSERT_LT(max, 16.0f);
  view->DoSetZoomLevel(10.0);
  view->DoZoomIn();
  EXPECT_FLOAT_EQ(view->GetZoomLevel(), max);
  QTest::keyClick(view->GetSafeHwnd(), Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_FLOAT_EQ(view->GetZoomLevel(), max);
  view->DoZoomOut();
  EXPECT_FLOAT_EQ(view->GetZoomLevel(), 10.0f);
}

struct CRecordingCmdUI : CCmdUI {
  void Enable(BOOL on) override { enabled = on != FALSE; }
  void SetCheck(int check) override { checked = check; }
  bool enabled = false;
  int checked = -1;
};

// Zoom in and out are offered while the next step stays within the limits and, zooming out,
// above the fit; fit and the overview are toggles, checked while on.
TEST(ChartViewZoom, CommandStatesFollowTheLimitsTheFitAndTheOverview) {
  CViewProject project;
  for (int i = 0; i < 6; ++i) project.Add(project.root);
  auto view = OpenView(project.subChart.get());
  const double fit = view->GetFitToPageZoom();
  struct Case {
    double zoom;
    bool in, out;
  };
  for (const Case& c : {Case{1.0, true, fit < 1.0}, Case{20.0, false, true}, Case{17.0, false, true},
                        Case{fit, true, false}, Case{CZTView::kDefaultZoomMin, true, false}}) {
    view->DoSetZoomLevel(c.zoom);
    CRecordingCmdUI in, out;
    view->DoUpdateZoomIn(&in);
    view->DoUpdateZoomOut(&out);
    EXPECT_EQ(in.enabled, c.in) << c.zoom;
    EXPECT_EQ(out.enabled, c.out) << c.zoom;
  }
  CRecordingCmdUI fitted, overview;
  view->DoUpdateZoomToFit(&fitted);
  view->DoUpdateOverviewWindow(&overview);
  EXPECT_TRUE(fitted.enabled && overview.enabled);
  EXPECT_EQ(fitted.checked, 0);
  EXPECT_EQ(overview.checked, 0);
  view->DoZoomToFit();
  view->DoOverviewWindow();
  view->DoUpdateZoomToFit(&fitted);
  view->DoUpdateOverviewWindow(&overview);
  EXPECT_EQ(fitted.checked, 1);
  EXPECT_EQ(overview.checked, 1);
  view->HideOverviewWnd();
}

TEST(ChartViewZoom, AClickWithoutDraggingInZoomRectangleModeZoomsOneStep) {
  CViewProject project;
  project.Add(project.root);
  auto view = OpenView(project.subChart.get());
  view->SetViewMode(evmZoomArmed);
  QTimer::singleShot(0, [&] { QTest::mouseRelease(view->GetSafeHwnd(), Qt::LeftButton, {}, QPoint(50, 50)); });
  QTest::mousePress(view->GetSafeHwnd(), Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_FLOAT_EQ(view->GetZoomLevel(), 1.25f);
  EXPECT_EQ(view->GetViewMode(), evmNormal);
}

TEST(ChartViewZoom, ScrollingToATinyBoxEnlargesItTo150Pixels) {
  CViewProject project;
  XChPosition* child = project.Add(project.root);
  auto view = OpenView(project.subChart.get());
  CZTBox* box = dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(child, 7));
  ASSERT_TRUE(box);
  // A zoom at which the box's larger side is 20 pixels.
  const auto larger = [&] {
    CDRect rect = box->GetRect(false);
    view->ABStoDP(rect);
    return std::max(rect.Width(), rect.Height());
  };
  view->DoSetZoomLevel(20.0 / larger());
  ASSERT_NEAR(larger(), 20, 1);
  view->ScrollToBox(box, false, true);
  EXPECT_NEAR(larger(), 150, 8);
}

TEST(ChartViewZoom, AWheelNotchOverTheHorizontalBarScrollsSideways) {
  CViewProject project;
  for (int i = 0; i < 8; ++i) project.Add(project.root);
  auto view = OpenView(project.subChart.get(), 300, 200);
  view->DoSetZoomLevel(4.0);
  CZTView::SetZoomWheel(true);
  ASSERT_TRUE(view->IsScrollBarActive(SB_HORZ));
  RECT bar;
  view->GetScrollBarCtrl(SB_HORZ)->GetWindowRect(&bar);
  const int before = view->GetScrollPos(SB_HORZ);
  const float zoom = view->GetZoomLevel();
  view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(-WHEEL_DELTA))),
                    MAKEPOINTLPARAM((bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2));
  CZTView::SetZoomWheel(false);
  EXPECT_EQ(view->GetScrollPos(SB_HORZ), before + view->GetLineSize().cx);
  EXPECT_FLOAT_EQ(view->GetZoomLevel(), zoom);
}

TEST(PanView, ScrollSizesAreMadeUsable) {
  CTestView view;
  view.SetScrollSizes(MM_TEXT, SIZE{0, 0}, SIZE{0, 0}, SIZE{0, 0});
  EXPECT_EQ(view.GetMapMode(), MM_ANISOTROPIC);
  EXPECT_EQ(view.GetTotalLogSize().cx, 1);
  EXPECT_EQ(view.GetTotalLogSize().cy, 1);
  view.SetScrollSizes(MM_ISOTROPIC, SIZE{1000, 500}, SIZE{0, 0}, SIZE{0, 0});
  EXPECT_EQ(view.GetMapMode(), MM_ISOTROPIC);
  // A zero page is a tenth of the total, a zero line a tenth of the page.
  EXPECT_EQ(view.GetPageSize().cx, 100);
  EXPECT_EQ(view.GetLineSize().cx, 10);
}

TEST(PanView, WithoutScrollBarsAPanMovesNothing) {
  CViewProject project;
  project.Add(project.root);
  auto view = OpenView(project.subChart.get(), 800, 600);
  ASSERT_FALSE(view->IsScrollBarActive(SB_HORZ));
  ASSERT_FALSE(view->IsScrollBarActive(SB_VERT));
  EXPECT_FALSE(view->DoScroll(CSize(40, 40), true));
  CPoint start(10, 10), end(60, 60);
  view->StartPan(&start, 0);
  view->ContinuePan(&end);
  view->EndPan(&end);
  EXPECT_EQ(view->GetDeviceScrollPosition().x, 0);
  EXPECT_EQ(view->GetDeviceScrollPosition().y, 0);
}

TEST(PanView, TheOverviewTakesTheChartsAspect) {
  struct Case {
    double aspect;
    CSize client;
  };
  for (const Case& c : {Case{1.0, {200, 200}}, Case{0.0, {200, 200}}, Case{2.0, {200, 100}}, Case{0.5, {100, 200}}}) {
    CTestView view;
    ASSERT_TRUE(view.CreateView(nullptr, CRect(0, 0, 300, 300)));
    ASSERT_TRUE(view.ShowOverviewWnd(CRect(400, 0, 600, 200), c.aspect));
    CRect client;
    view.GetOverviewWindow()->GetClientRect(&client);
    EXPECT_EQ(client.Width(), c.client.cx) << c.aspect;
    EXPECT_EQ(client.Height(), c.client.cy) << c.aspect;
    EXPECT_TRUE(view.HideOverviewWnd());
    EXPECT_FALSE(view.IsOverviewShown());
  }
}

// Escape during a drag of the overview's outline closes it; the view stays where the last live
// pan put it.
TEST(PanView, EscapeDuringAnOverviewDragClosesItWhereTheLivePanLeftTheView) {
  CViewProject project;
  for (int i = 0; i < 8; ++i) project.Add(project.root);
  auto view = OpenView(project.subChart.get(), 300, 200);
  view->DoSetZoomLevel(4.0);
  ASSERT_TRUE(view->ShowOverviewWnd(CRect(500, 0, 900, 400), 0.0));
  ZTSECPanWnd* overview = view->GetOverviewWindow();
  ASSERT_TRUE(overview);
  QApplication::processEvents();
  const CRect outline = overview->OutlineRect();
  const QPoint from(outline.left + 2, outline.top + 2);
  QWidget* window = overview->GetSafeHwnd();
  QTest::mousePress(window, Qt::LeftButton, {}, from);
  QTest::mouseMove(window, from + QPoint(10, 6));
  QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(12, 8)), window->mapToGlobal(QPointF(from + QPoint(12, 8))),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &move);
  ASSERT_TRUE(overview->IsDragging());
  const CPoint panned = view->GetDeviceScrollPosition();
  EXPECT_GT(panned.x + panned.y, 0);
  QTest::keyClick(window, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(view->IsOverviewShown());
  EXPECT_EQ(view->GetDeviceScrollPosition().x, panned.x);
  EXPECT_EQ(view->GetDeviceScrollPosition().y, panned.y);
}

// A change of the document or of the view's place reaches the overview, which takes the
// visible rectangle again; without an overview nothing happens.
TEST(PanView, AnUpdateOfTheViewRedrawsItsOverview) {
  CViewProject project;
  for (int i = 0; i < 8; ++i) project.Add(project.root);
  auto view = OpenView(project.subChart.get(), 300, 200);
  view->DoSetZoomLevel(4.0);
  view->OnUpdate(nullptr, 0, nullptr);
  ASSERT_TRUE(view->ShowOverviewWnd(CRect(500, 0, 900, 400), 0.0));
  ZTSECPanWnd* overview = view->GetOverviewWindow();
  const CRect before = overview->GetVisibleRect();
  view->SetScrollPos(SB_HORZ, view->GetScrollPos(SB_HORZ) + 40);
  ASSERT_NE(view->GetVisibleLogicalRect(), before);
  EXPECT_EQ(overview->GetVisibleRect(), before);
  view->OnUpdate(nullptr, 0, nullptr);
  EXPECT_EQ(overview->GetVisibleRect(), view->GetVisibleLogicalRect());
}

// A pan drag shows its cursor while it lasts and gives the one before back when it ends.
TEST(PanView, APanShowsItsCursorUntilItEnds) {
  CTestView view;
  ASSERT_TRUE(view.CreateView(nullptr, CRect(0, 0, 300, 200)));
  const HCURSOR before = LoadCursor(nullptr, IDC_CROSS);
  ::SetCursor(before);
  CPoint at(10, 10);
  view.StartPan(&at, 0);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZEALL));
  view.EndPan(&at);
  EXPECT_EQ(GetCursor(), before);
}

}  // namespace
