// The main frame's MDI area and docking: child frames are sub-windows of the area and the frame
// knows the active one; bars dock in rows at the sides, float in frames of their own and are
// dragged between them by the dock context; the kit's tabbed window shows one tab's window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <utility>
#include <vector>

#include "PlainButton.h"
#include "platform/ui/DockingKit.h"
#include "platform/ui/MenuBarKit.h"
#include "platform/ui/MiniDockFrame.h"
#include "platform/ui/TabKit.h"

namespace {

void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Queues a mouse event for the widget at a screen point; a drag's loop takes it.
void PostMouse(QWidget* widget, QEvent::Type type, CPoint screen, Qt::KeyboardModifiers keys = Qt::NoModifier) {
  const QPoint global(int(screen.x), int(screen.y));
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QCoreApplication::postEvent(
      widget, new QMouseEvent(type, QPointF(widget->mapFromGlobal(global)), QPointF(global), button, held, keys));
}

// A toolbar of plain buttons laid out by the kit's primitives, one line for a length.
class CPlainToolBar : public SECCustomToolBar {
public:
  CPlainToolBar() : SECCustomToolBar(nullptr) {}
  CSize CalcLayout(DWORD mode, int length) override {
    const CSize size = WrapButtons(length > 0 ? length : 32767, (mode & LM_HORZ) != 0);
    if (mode & LM_COMMIT) PlaceButtons(true, CPoint(0, 0));
    return size;
  }
  SECStdBtn* CreateButton(UINT id, SECCustomToolBar* owner) override {
    auto* button = new CPlainButton;
    button->m_nID = id;
    button->m_pToolBar = owner ? owner : this;
    return button;
  }
  SECStdBtn* CreateSeparator(SECCustomToolBar* owner) override {
    SECStdBtn* button = CreateButton(0, owner);
    button->m_nStyle = TBBS_SEPARATOR;
    return button;
  }
};

class DockingTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(frame.Create(nullptr, u"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
    frame.EnableDocking(CBRS_ALIGN_ANY);
    for (SECControlBar* bar : {&left, &floating}) {
      ASSERT_TRUE(bar->Create(&frame, u"Bar", WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_SIZE_DYNAMIC, 0, 0));
      bar->EnableDocking(CBRS_ALIGN_ANY);
    }
    frame.DockControlBarEx(&left, AFX_IDW_DOCKBAR_LEFT, 0, 0, 1.0f, 150);
    frame.FloatControlBar(&floating, CPoint(400, 300), CBRS_ALIGN_TOP);
    Pump();
  }
  void TearDown() override { frame.DestroyWindow(); }

  // A drag of the bar from its floating frame's caption, by the offsets, released at the end.
  BOOL Drag(SECControlBar& bar, std::initializer_list<CPoint> moves, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    CRect place;
    bar.GetWindowRect(&place);
    CPoint at(place.left + 5, place.top + 5);
    for (CPoint move : moves) {
      at.Offset(move.x, move.y);
      PostMouse(bar.GetSafeHwnd(), QEvent::MouseMove, at, keys);
    }
    PostMouse(bar.GetSafeHwnd(), QEvent::MouseButtonRelease, at, keys);
    return bar.m_pDockContext->StartDrag(CPoint(place.left + 5, place.top + 5));
  }
  // Moves the floating frame so that its bar lies over the left dock bar.
  void FloatOverLeftDockBar() {
    CRect dock;
    left.m_pDockBar->GetWindowRect(&dock);
    frame.FloatControlBar(&floating, CPoint(dock.left + 20, dock.top + 40), CBRS_ALIGN_TOP);
    Pump();
  }

  SECMDIFrameWnd frame;
  SECControlBar left, floating;
};

// A child frame that notes the activation notices it hears: (child left, child activated).
class CNotedChild : public CMDIChildWnd {
public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_MDIACTIVATE) notices.emplace_back(reinterpret_cast<HWND>(wParam), reinterpret_cast<HWND>(lParam));
    return CMDIChildWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<std::pair<HWND, HWND>> notices;
};

TEST(MdiFrame, ChildFramesAreSubWindowsOfTheAreaAndTheFrameKnowsTheActiveOne) {
  CMDIFrameWnd frame;
  ASSERT_TRUE(frame.Create(nullptr, u"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
  auto* area = qobject_cast<QMdiArea*>(frame.GetMDIClientWidget());
  ASSERT_NE(area, nullptr);
  CNotedChild first, second;
  ASSERT_TRUE(first.Create(nullptr, u"First", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &frame, 1));
  ASSERT_TRUE(second.Create(nullptr, u"Second", WS_CHILD | WS_VISIBLE, CRect(20, 20, 320, 220), &frame, 2));
  EXPECT_EQ(area->subWindowList().size(), 2);
  EXPECT_EQ(first.GetMDIFrame(), &frame);

  frame.MDIActivate(&first);
  EXPECT_EQ(frame.MDIGetActive(), &first);
  EXPECT_EQ(area->activeSubWindow()->widget(), first.GetSafeHwnd());
  // The user's activation of a sub-window.
  area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(second.GetSafeHwnd()->parentWidget()));
  EXPECT_EQ(frame.MDIGetActive(), &second);
  // Both children hear each change once; activating the active child again tells nobody.
  const std::pair<HWND, HWND> change(first.GetSafeHwnd(), second.GetSafeHwnd());
  EXPECT_EQ(first.notices.back(), change);
  EXPECT_EQ(second.notices.back(), change);
  first.notices.clear();
  second.notices.clear();
  frame.MDIActivate(&second);
  EXPECT_TRUE(first.notices.empty() && second.notices.empty());
  frame.MDIActivate(&first);
  EXPECT_EQ(first.notices, (std::vector<std::pair<HWND, HWND>>{{second.GetSafeHwnd(), first.GetSafeHwnd()}}));
  EXPECT_EQ(second.notices, first.notices);

  // A child frame made hidden shows with its window.
  CMDIChildWnd hidden;
  ASSERT_TRUE(hidden.Create(nullptr, u"Hidden", WS_CHILD, CRect(0, 0, 300, 200), &frame, 3));
  EXPECT_FALSE(hidden.IsWindowVisible());
  hidden.ShowWindow(SW_SHOW);
  EXPECT_TRUE(hidden.IsWindowVisible());
  hidden.ShowWindow(SW_HIDE);
  EXPECT_FALSE(hidden.GetSafeHwnd()->parentWidget()->isVisible());
  hidden.DestroyWindow();

  second.DestroyWindow();
  Pump();
  EXPECT_EQ(area->subWindowList().size(), 1);
  first.DestroyWindow();
  frame.DestroyWindow();
}

TEST_F(DockingTest, DockedAndFloatingBarsLiveInTheirDockBars) {
  ASSERT_NE(left.m_pDockBar, nullptr);
  EXPECT_EQ(left.m_pDockBar->GetDlgCtrlID(), int(AFX_IDW_DOCKBAR_LEFT));
  EXPECT_FALSE(left.IsFloating());
  EXPECT_TRUE(left.IsWindowVisible());
  CRect place;
  left.GetWindowRect(&place);
  EXPECT_EQ(place.Width(), 150);

  ASSERT_NE(floating.m_pDockBar, nullptr);
  EXPECT_TRUE(floating.m_pDockBar->IsFloatingDockBar());
  EXPECT_TRUE(floating.IsFloating());
  auto* mini = dynamic_cast<CMiniDockFrameWnd*>(floating.m_pDockBar->GetParent());
  ASSERT_NE(mini, nullptr);
  EXPECT_TRUE(mini->IsWindowVisible());
  CRect caption = mini->GetCaptionRect();
  CPoint onCaption(caption.left + 10, caption.top + 5);
  mini->ClientToScreen(&onCaption);
  EXPECT_EQ(mini->HitTest(onCaption), HTCAPTION);

  // Hiding the bar hides its frame; docking it lets the frame go.
  frame.ShowControlBar(&floating, FALSE, FALSE);
  EXPECT_FALSE(mini->IsWindowVisible());
  frame.ShowControlBar(&floating, TRUE, FALSE);
  frame.DockControlBar(&floating, AFX_IDW_DOCKBAR_TOP);
  Pump();
  EXPECT_EQ(floating.m_pDockBar, frame.GetDockBar(AFX_IDW_DOCKBAR_TOP));
  EXPECT_FALSE(floating.IsFloating());
  EXPECT_TRUE(floating.IsWindowVisible());
}

TEST_F(DockingTest, ADraggedBarDocksOverADockBarFloatsElsewhereAndStaysOnEscape) {
  FloatOverLeftDockBar();
  // Ctrl held: no docking.
  EXPECT_TRUE(Drag(floating, {{2, 0}, {3, 0}}, Qt::ControlModifier));
  EXPECT_TRUE(floating.IsFloating());

  // Escape cancels.
  CRect before;
  floating.GetWindowRect(&before);
  QWidget* widget = floating.GetSafeHwnd();
  PostMouse(widget, QEvent::MouseMove, CPoint(before.left + 300, before.top));
  QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  EXPECT_FALSE(floating.m_pDockContext->StartDrag(CPoint(before.left + 5, before.top + 5)));
  CRect after;
  floating.GetWindowRect(&after);
  EXPECT_EQ(after.TopLeft().x, before.TopLeft().x);
  EXPECT_TRUE(floating.IsFloating());

  // Released over the dock bar: docked beside the other bar.
  EXPECT_TRUE(Drag(floating, {{1, 0}}));
  EXPECT_FALSE(floating.IsFloating());
  EXPECT_EQ(floating.m_pDockBar, left.m_pDockBar);
  EXPECT_EQ(floating.m_pDockContext->m_uMRUDockID, AFX_IDW_DOCKBAR_LEFT);

  // Dragged out into the middle of the frame: floating again, and a double click docks it back.
  EXPECT_TRUE(Drag(floating, {{350, 150}}));
  EXPECT_TRUE(floating.IsFloating());
  floating.m_pDockContext->ToggleDocking();
  EXPECT_EQ(floating.m_pDockBar, left.m_pDockBar);
}

TEST_F(DockingTest, ABarDockedAtARowAndColumnTakesItsPlace) {
  CDockBar* dock = left.m_pDockBar;
  frame.DockControlBarEx(&floating, AFX_IDW_DOCKBAR_LEFT, 0, 0, 0.5f, 150);
  EXPECT_EQ(dock->GetRow(0), (std::vector<CControlBar*>{&floating, &left}));
  frame.DockControlBarEx(&floating, AFX_IDW_DOCKBAR_LEFT, 0, 5, 0.5f, 150);
  EXPECT_EQ(dock->GetRow(0), std::vector<CControlBar*>{&left});
  EXPECT_EQ(dock->GetRow(1), std::vector<CControlBar*>{&floating});
}

TEST(DockRow, TheMenuBarTakesItsRowAndToolbarsLieSideBySideAtTheirOwnSizeOrBelowWhenTheRowIsShort) {
  const UINT ids[] = {1, 2, 3, 0, 4, 5, 6, 7};
  // Each toolbar is 7 buttons of 24 and a separator of 6: 174 x 22.
  const struct {
    int frameWidth;
    bool sideBySide;
  } cases[] = {{800, true}, {300, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frameWidth);
    SECMDIFrameWnd frame;
    ASSERT_TRUE(
        frame.Create(nullptr, u"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, c.frameWidth, 400), nullptr, 0));
    frame.EnableDocking(CBRS_ALIGN_ANY);
    CMenu menu;
    menu.CreatePopupMenu();
    for (const char16_t* item : {u"&File", u"&Edit", u"&Help"}) menu.AppendMenu(MF_STRING, 100, item);
    SECMDIMenuBar menuBar(nullptr);
    menuBar.SetMenu(&menu);
    CPlainToolBar first, second;
    int id = 1;
    for (SECCustomToolBar* bar : {static_cast<SECCustomToolBar*>(&menuBar), static_cast<SECCustomToolBar*>(&first),
                                  static_cast<SECCustomToolBar*>(&second)}) {
      ASSERT_TRUE(bar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &frame, UINT(id++)));
      bar->EnableDocking(CBRS_ALIGN_ANY);
    }
    first.SetButtons(ids, int(std::size(ids)));
    second.SetButtons(ids, int(std::size(ids)));
    frame.DockControlBarEx(&menuBar, AFX_IDW_DOCKBAR_TOP, 0, 0, 1.0f, 0);
    frame.DockControlBarEx(&first, AFX_IDW_DOCKBAR_TOP, 0, 1, 1.0f, 0);
    frame.DockControlBarEx(&second, AFX_IDW_DOCKBAR_TOP, 1, 1, 1.0f, 0);
    frame.RecalcLayout();
    Pump();

    const auto place = [](CControlBar& bar) {
      QWidget* widget = bar.GetSafeHwnd();
      return QRect(widget->pos(), widget->size());
    };
    const QRect menuPlace = place(menuBar), firstPlace = place(first), secondPlace = place(second);
    EXPECT_EQ(menuPlace, QRect(0, 0, menuBar.m_pDockBar->GetSafeHwnd()->width(), menuPlace.height()));
    int needed = 0;
    for (int i = 0; i < menuBar.GetBtnCount(); ++i) needed += menuBar.GetButton(i)->GetWidth();
    EXPECT_GE(menuPlace.width(), needed);
    EXPECT_GT(menuPlace.height(), 10);
    EXPECT_EQ(firstPlace, QRect(0, menuPlace.height(), 174, 22));
    EXPECT_EQ(secondPlace.size(), QSize(174, 22));
    EXPECT_EQ(secondPlace.topLeft(),
              c.sideBySide ? QPoint(174, menuPlace.height()) : QPoint(0, menuPlace.height() + 22));
    // The dock bar holds all the rows, and the buttons are placed one beside the other.
    EXPECT_EQ(menuBar.m_pDockBar->GetSafeHwnd()->height(), secondPlace.bottom() + 1);
    EXPECT_EQ(first.GetButton(4)->GetRect(), CRect(3 * 24 + 6, 0, 4 * 24 + 6, 22));
    EXPECT_GT(menuBar.GetButton(1)->m_x, menuBar.GetButton(0)->m_x);
    frame.DestroyWindow();
  }
}

TEST(TabWnd, OneTabsWindowIsShownAndTheSizerSetsTheTabAreaWidth) {
  CWnd host;
  ASSERT_TRUE(host.Create(nullptr, u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  SECTabWnd tabs;
  ASSERT_TRUE(tabs.Create(&host, WS_VISIBLE, 1));
  tabs.MoveWindow(0, 0, 400, 300);
  CWnd a, b;
  ASSERT_TRUE(a.Create(nullptr, u"A", WS_CHILD | WS_VISIBLE, CRect(), &host, 2));
  ASSERT_TRUE(b.Create(nullptr, u"B", WS_CHILD | WS_VISIBLE, CRect(), &host, 3));
  tabs.AddTab(&a, u"A");
  tabs.AddTab(&b, u"B");
  EXPECT_TRUE(a.IsWindowVisible());
  EXPECT_FALSE(b.IsWindowVisible());
  tabs.SendMessage(TCM_TABSEL, 1, 0);
  EXPECT_FALSE(a.IsWindowVisible());
  EXPECT_TRUE(b.IsWindowVisible());
  CWnd* active = nullptr;
  ASSERT_TRUE(tabs.GetActiveTab(active));
  EXPECT_EQ(active, &b);
  // Out-of-range selections change nothing.
  EXPECT_FALSE(tabs.ActivateTab(5));
  EXPECT_TRUE(b.IsWindowVisible());
  tabs.DestroyWindow();
  host.DestroyWindow();
}

}  // namespace
