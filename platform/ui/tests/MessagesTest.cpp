// Qt's events reach a real window as the Windows messages, through its message map; commands are
// routed frame, view, document, template, application; posted messages can be picked out of the
// queue; registered names give one number.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <utility>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/UiMode.h"
#include "platform/ui/WinApp.h"
#include "qt/ModalWatchdog.h"

namespace {

struct Got {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Got&) const = default;
};

// Records what its map receives, through the typed handlers.
class CProbeWnd : public CWnd {
public:
  std::vector<Got> got;
  COLORREF paint = 0x00FF0000;

  void Open(int width = 200, int height = 100) {
    ASSERT_TRUE(Create(nullptr, u"probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0));
  }
  void Take(UINT message, WPARAM wParam, LPARAM lParam) { got.push_back({message, wParam, lParam}); }

protected:
  void OnLButtonDown(UINT flags, CPoint point) { Take(WM_LBUTTONDOWN, flags, MAKEPOINTLPARAM(point.x, point.y)); }
  void OnLButtonUp(UINT flags, CPoint point) { Take(WM_LBUTTONUP, flags, MAKEPOINTLPARAM(point.x, point.y)); }
  void OnLButtonDblClk(UINT flags, CPoint point) { Take(WM_LBUTTONDBLCLK, flags, MAKEPOINTLPARAM(point.x, point.y)); }
  void OnRButtonDown(UINT flags, CPoint point) { Take(WM_RBUTTONDOWN, flags, MAKEPOINTLPARAM(point.x, point.y)); }
  void OnMouseMove(UINT flags, CPoint point) { Take(WM_MOUSEMOVE, flags, MAKEPOINTLPARAM(point.x, point.y)); }
  BOOL OnSetCursor(CWnd*, UINT hitTest, UINT message) {
    Take(WM_SETCURSOR, hitTest, message);
    return TRUE;
  }
  void OnKeyDown(UINT key, UINT repeat, UINT) { Take(WM_KEYDOWN, key, repeat); }
  void OnChar(UINT unit, UINT repeat, UINT) { Take(WM_CHAR, unit, repeat); }
  void OnTimer(UINT_PTR id) { Take(WM_TIMER, id, 0); }
  void OnPaint() {
    CPaintDC dc(this);
    dc.FillSolidRect(0, 0, 50, 50, paint);
  }
  LRESULT OnUser(WPARAM wParam, LPARAM lParam) {
    Take(WM_USER, wParam, lParam);
    return 7;
  }
  LRESULT OnRegistered(WPARAM wParam, LPARAM) {
    Take(Registered(), wParam, 0);
    return 9;
  }

public:
  static UINT Registered() {
    static const UINT number = RegisterWindowMessage(u"ZTI_USERMSG");
    return number;
  }
  static const UINT s_registered;
  DECLARE_MESSAGE_MAP()
};

const UINT CProbeWnd::s_registered = CProbeWnd::Registered();

BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_TIMER()
ON_WM_PAINT()
ON_MESSAGE(WM_USER, OnUser)
ON_REGISTERED_MESSAGE(s_registered, OnRegistered)
END_MESSAGE_MAP()

void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers, QPoint point) {
  QMouseEvent event(type, QPointF(point), widget->mapToGlobal(QPointF(point)), button, buttons, modifiers);
  QApplication::sendEvent(widget, &event);
}

TEST(Messages, MouseEventsArriveWithTheirFlagsAndPoints) {
  CProbeWnd wnd;
  wnd.Open();
  QWidget* widget = wnd.GetSafeHwnd();
  struct Case {
    QEvent::Type type;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;  // after the event, as Qt reports them
    Qt::KeyboardModifiers modifiers;
    QPoint point;
    std::vector<Got> messages;
  };
  const Case cases[] = {
      {QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier, {10, 20},
       {{WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKEPOINTLPARAM(10, 20)}}},
      {QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier, {10, 20},
       {{WM_LBUTTONUP, MK_SHIFT, MAKEPOINTLPARAM(10, 20)}}},
      {QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier, {3, 4},
       {{WM_LBUTTONDBLCLK, MK_LBUTTON | MK_CONTROL, MAKEPOINTLPARAM(3, 4)}}},
      {QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier, {150, 90},
       {{WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, MAKEPOINTLPARAM(150, 90)}}},
      {QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::NoModifier, {30, 40},
       {{WM_SETCURSOR, HTCLIENT, WM_MOUSEMOVE}, {WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(30, 40)}}},
      {QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::NoModifier, {-5, 7},
       {{WM_SETCURSOR, HTCLIENT, WM_MOUSEMOVE}, {WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(-5, 7)}}},
  };
  for (const Case& c : cases) {
    wnd.got.clear();
    SendMouse(widget, c.type, c.button, c.buttons, c.modifiers, c.point);
    EXPECT_EQ(wnd.got, c.messages) << c.type << " at " << c.point.x() << "," << c.point.y();
  }
  EXPECT_EQ(GET_X_LPARAM(MAKEPOINTLPARAM(-5, 7)), -5);
}

TEST(Messages, KeysArriveAsVirtualKeysAndUtf16Characters) {
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    UINT vk;
    std::u16string chars;
  };
  const Case cases[] = {
      {"letter", Qt::Key_A, Qt::NoModifier, "a", 'A', u"a"},
      {"shifted letter", Qt::Key_A, Qt::ShiftModifier, "A", 'A', u"A"},
      {"digit", Qt::Key_7, Qt::NoModifier, "7", '7', u"7"},
      {"F8", Qt::Key_F8, Qt::NoModifier, "", VK_F1 + 7, u""},
      {"keypad plus", Qt::Key_Plus, Qt::KeypadModifier, "+", VK_ADD, u"+"},
      {"plus above the equals sign", Qt::Key_Plus, Qt::ShiftModifier, "+", VK_OEM_PLUS, u"+"},
      {"keypad 3", Qt::Key_3, Qt::KeypadModifier, "3", VK_NUMPAD0 + 3, u"3"},
      {"left", Qt::Key_Left, Qt::NoModifier, "", VK_LEFT, u""},
      {"down", Qt::Key_Down, Qt::NoModifier, "", VK_DOWN, u""},
      {"return", Qt::Key_Return, Qt::NoModifier, "\r", VK_RETURN, u"\r"},
      {"outside the basic plane", 0, Qt::NoModifier, QString::fromUtf16(u"\U0001F600"), VK_PACKET, u"\U0001F600"},
  };
  CProbeWnd wnd;
  wnd.Open();
  for (const Case& c : cases) {
    wnd.got.clear();
    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.text);
    QApplication::sendEvent(wnd.GetSafeHwnd(), &press);
    std::vector<Got> expected = {{WM_KEYDOWN, c.vk, 1}};
    for (char16_t unit : c.chars) expected.push_back({WM_CHAR, unit, 1});
    EXPECT_EQ(wnd.got, expected) << c.name;
  }
}

TEST(Messages, APaintHandlerDrawsOnTheWindowThroughItsPaintDC) {
  CProbeWnd wnd;
  wnd.paint = RGB(0, 128, 255);
  wnd.Open();
  const QImage picture = wnd.GetSafeHwnd()->grab().toImage();
  EXPECT_EQ(picture.pixelColor(10, 10), QColor(0, 128, 255));
  EXPECT_NE(picture.pixelColor(100, 80), QColor(0, 128, 255));
}

std::vector<std::string> g_routed;

// A class at one level of the routing that handles its own command and, maybe, the shared one (10).
#define ROUTED_CLASS(Name, Base, own, shared)         \
  class Name : public Base {                          \
  protected:                                          \
    void OnOwn() { g_routed.push_back(#Name); }       \
    DECLARE_MESSAGE_MAP()                             \
  };                                                  \
  BEGIN_MESSAGE_MAP(Name, Base)                       \
  ON_COMMAND(own, OnOwn)                              \
  ON_COMMAND(shared, OnOwn)                           \
  END_MESSAGE_MAP()

ROUTED_CLASS(RoutedView, CView, 1, 0)
ROUTED_CLASS(RoutedFrame, CFrameWnd, 2, 10)
ROUTED_CLASS(RoutedDocument, CDocument, 3, 10)
ROUTED_CLASS(RoutedTemplate, CDocTemplate, 4, 0)
ROUTED_CLASS(RoutedApp, CWinApp, 5, 10)

TEST(Messages, ACommandReachesTheFirstLevelOfTheRoutingThatHandlesIt) {
  RoutedApp app;
  RoutedTemplate docTemplate;
  RoutedDocument document;
  RoutedView view;
  RoutedFrame frame;
  document.m_pDocTemplate = &docTemplate;
  view.m_pDocument = &document;
  frame.SetActiveView(&view);
  ASSERT_TRUE(frame.Create(nullptr, u"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0));
  struct Case {
    UINT id;
    const char* reached;
  };
  // 10 is handled by the frame, the document and the application: the view's document comes first.
  for (const Case& c : {Case{1, "RoutedView"}, Case{2, "RoutedFrame"}, Case{3, "RoutedDocument"},
                        Case{4, "RoutedTemplate"}, Case{5, "RoutedApp"}, Case{10, "RoutedDocument"},
                        Case{11, nullptr}}) {
    g_routed.clear();
    frame.SendMessage(WM_COMMAND, c.id, 0);
    EXPECT_EQ(g_routed, c.reached ? std::vector<std::string>{c.reached} : std::vector<std::string>{}) << c.id;
  }
}

// A frame whose map handles two commands and disables one of them.
class CMenuFrame : public CFrameWnd {
public:
  std::vector<UINT> ran;

protected:
  void OnOpen() { ran.push_back(100); }
  void OnLocked() { ran.push_back(102); }
  void OnUpdateLocked(CCmdUI* state) { state->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuFrame, CFrameWnd)
ON_COMMAND(100, OnOpen)
ON_COMMAND(102, OnLocked)
ON_UPDATE_COMMAND_UI(102, OnUpdateLocked)
END_MESSAGE_MAP()

// Clicks the item of the open popup menu once the menu runs.
void ClickWhenShown(UINT id) {
  QTimer::singleShot(50, [id] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions()) {
      if (action->data().toUInt() == id) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }
    if (menu->isVisible()) menu->close();
  });
}

TEST(Messages, AMenuItemThatNothingEnablesCannotBeChosen) {
  CMenuFrame frame;
  ASSERT_TRUE(frame.Create(nullptr, u"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 100, u"&Open");
  menu.AppendMenu(MF_STRING, 101, u"No handler");
  menu.AppendMenu(MF_STRING, 102, u"Disabled by its update");
  struct Case {
    UINT clicked;
    UINT chosen;
  };
  for (const Case& c : {Case{101, 0}, Case{102, 0}, Case{100, 100}}) {
    ClickWhenShown(c.clicked);
    EXPECT_EQ(UINT(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &frame)), c.chosen) << c.clicked;
  }
  EXPECT_EQ(menu.GetMenuState(101, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  // Without TPM_RETURNCMD the choice reaches the frame as a command.
  ClickWhenShown(100);
  EXPECT_TRUE(menu.TrackPopupMenu(0, 10, 10, &frame));
  QApplication::processEvents();
  EXPECT_EQ(frame.ran, std::vector<UINT>{100});
  // A command sent without a menu is not run either while nothing enables it.
  frame.SendMessage(WM_COMMAND, 102, 0);
  EXPECT_EQ(frame.ran, std::vector<UINT>{100});
}

// A control that reads its menu's choice back handles none of its items; it disables one.
class CMenuControl : public CWnd {
protected:
  void OnUpdateLocked(CCmdUI* state) { state->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuControl, CWnd)
ON_UPDATE_COMMAND_UI(102, OnUpdateLocked)
END_MESSAGE_MAP()

TEST(Messages, AControlsOwnMenuOffersItsItemsThoughNoHandlerTakesThem) {
  CMenuFrame frame;
  ASSERT_TRUE(frame.Create(nullptr, u"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  CMenuControl control;
  ASSERT_TRUE(control.Create(nullptr, u"link", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &frame, 1));
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 101, u"No handler");
  menu.AppendMenu(MF_STRING, 102, u"Disabled by its update");
  for (const auto& [clicked, chosen] : {std::pair<UINT, UINT>{101, 101}, {102, 0}}) {
    ClickWhenShown(clicked);
    EXPECT_EQ(UINT(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 10, 10, &control)), chosen) << clicked;
  }
}

// Its update of item 200 rebuilds the items after it in its menu, one per level, as a submenu that
// lists what the document holds does; the level shown is checked.
class CLevelsFrame : public CFrameWnd {
public:
  int levels = 0, shown = 0;

protected:
  void OnLevel(UINT) {}
  void OnUpdateLevel(CCmdUI* state) {
    if (state->m_nID == 200 && state->m_pMenu) {
      for (UINT id = 201; id < 210; ++id) state->m_pMenu->DeleteMenu(id, MF_BYCOMMAND);
      for (int level = 2; level <= levels; ++level) state->m_pMenu->AppendMenu(MF_STRING, 199 + UINT(level), u"level");
    }
    state->SetCheck(int(state->m_nID) - 199 == shown);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLevelsFrame, CFrameWnd)
ON_COMMAND_RANGE(200, 209, OnLevel)
ON_UPDATE_COMMAND_UI_RANGE(200, 209, OnUpdateLevel)
END_MESSAGE_MAP()

TEST(Messages, AnUpdateThatRebuildsItsSubmenuLeavesEveryItemThereUpdated) {
  CLevelsFrame frame;
  ASSERT_TRUE(frame.Create(nullptr, u"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  auto* levels = new CMenu;
  ASSERT_TRUE(levels->CreatePopupMenu());
  ASSERT_TRUE(menu.AppendMenu(MF_POPUP, UINT_PTR(levels), u"Show &Levels"));
  levels->AppendMenu(MF_STRING, 150, u"No handler");
  for (UINT id = 200; id < 206; ++id) levels->AppendMenu(MF_STRING, id, u"level");
  // Each row: the levels the update lists, the one shown; fewer items than before, more, as many.
  const struct {
    int levels, shown;
  } cases[] = {{3, 3}, {8, 7}, {8, 1}, {1, 1}, {4, 2}};
  for (const auto& c : cases) {
    frame.levels = c.levels;
    frame.shown = c.shown;
    QTimer::singleShot(50, [] {
      if (auto* shownMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) shownMenu->close();
    });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &frame), 0);
    ASSERT_EQ(levels->GetMenuItemCount(), 1 + c.levels) << c.levels;
    EXPECT_EQ(levels->GetMenuState(150, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    for (int level = 1; level <= c.levels; ++level) {
      const UINT state = levels->GetMenuState(199 + UINT(level), MF_BYCOMMAND);
      EXPECT_EQ(state & MF_GRAYED, 0u) << c.levels << " level " << level;
      EXPECT_EQ((state & MF_CHECKED) != 0, level == c.shown) << c.levels << " level " << level;
    }
  }
}

// Records the private messages its window procedure sees.
class CLogWnd : public CWnd {
public:
  std::vector<Got> got;
  void Open() { ASSERT_TRUE(Create(nullptr, u"log", WS_OVERLAPPEDWINDOW, CRect(0, 0, 10, 10), nullptr, 0)); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER && message < WM_APP) got.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(Messages, RemovingPostedRequestsLeavesTheOtherMessagesInOrder) {
  CLogWnd first, second;
  first.Open();
  second.Open();
  const UINT request = WM_USER + 5, other = WM_USER + 6;
  std::vector<Got> othersOfFirst, othersOfSecond;
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(first.PostMessage(request, WPARAM(i), 0));
    if (i % 10 == 0) {
      ASSERT_TRUE(first.PostMessage(other, WPARAM(i), 0));
      othersOfFirst.push_back({other, WPARAM(i), 0});
      // The same message to another window is not one of the requests.
      ASSERT_TRUE(second.PostMessage(request, WPARAM(i), 0));
      othersOfSecond.push_back({request, WPARAM(i), 0});
    }
  }
  int removed = 0;
  for (MSG msg; PeekMessage(&msg, first, request, request, PM_REMOVE); ++removed) EXPECT_EQ(msg.wParam, WPARAM(removed));
  EXPECT_EQ(removed, 50);
  MSG next;
  ASSERT_TRUE(PeekMessage(&next, first, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(next.message, other);
  QApplication::processEvents();
  EXPECT_EQ(first.got, othersOfFirst);
  EXPECT_EQ(second.got, othersOfSecond);
  EXPECT_FALSE(PeekMessage(&next, nullptr, 0, 0, PM_NOREMOVE));
}

TEST(Messages, PostedMessagesArriveInOrderAndNotAfterTheWindowIsGone) {
  CLogWnd kept;
  auto gone = std::make_unique<CLogWnd>();
  kept.Open();
  gone->Open();
  for (WPARAM i = 0; i < 3; ++i) {
    kept.PostMessage(WM_USER + 1, i, 0);
    gone->PostMessage(WM_USER + 1, i, 0);
  }
  HWND goneHandle = gone->GetSafeHwnd();
  gone.reset();
  EXPECT_FALSE(PostMessage(goneHandle, WM_USER + 1, 9, 0));
  QApplication::processEvents();
  EXPECT_EQ(kept.got, (std::vector<Got>{{WM_USER + 1, 0, 0}, {WM_USER + 1, 1, 0}, {WM_USER + 1, 2, 0}}));
}

// A button whose presses reach its map through the wrapper the window is known by.
class CPressedButton : public CButton {
public:
  explicit CPressedButton(HWND widget) : CButton(widget) { ForwardMouseMessages(); }
  int presses = 0;

protected:
  void OnLButtonDown(UINT, CPoint) { ++presses; }
  LRESULT OnUser(WPARAM, LPARAM) {
    ++presses;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPressedButton, CButton)
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_USER, OnUser)
END_MESSAGE_MAP()

TEST(Messages, AShortLivedWrapperOverAWrappedControlLeavesTheControlToItsOwnWrapperOnceItIsGone) {
  QPushButton push(QStringLiteral("OK"));
  CPressedButton button(&push);
  { CButton(&push).GetCheck(); }
  EXPECT_EQ(CWnd::FromHandle(&push), &button);
  SendMouse(&push, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  SendMouse(&push, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier, QPoint(2, 2));
  ASSERT_TRUE(PostMessage(&push, WM_USER, 0, 0));
  QApplication::processEvents();
  EXPECT_EQ(button.presses, 2) << "the press and the posted message";
  // While a second wrapper lives it answers for the control.
  CButton passing(&push);
  EXPECT_EQ(CWnd::FromHandle(&push), &passing);
}

TEST(Messages, ARegisteredNameGivesOneNumberAndReachesItsHandler) {
  const UINT number = RegisterWindowMessage(u"ZTI_USERMSG");
  EXPECT_GE(number, 0xC000u);
  EXPECT_EQ(RegisterWindowMessage(u"zti_usermsg"), number);
  EXPECT_NE(RegisterWindowMessage(u"ZTI_OTHERMSG"), number);
  EXPECT_EQ(RegisterWindowMessage(u""), 0u);
  CProbeWnd wnd;
  wnd.Open();
  EXPECT_EQ(wnd.SendMessage(number, 3, 0), 9);
  EXPECT_EQ(wnd.SendMessage(WM_USER, 4, 5), 7);
  EXPECT_EQ(wnd.got, (std::vector<Got>{{number, 3, 0}, {WM_USER, 4, 5}}));
}

TEST(Messages, ATimerReportsItsIdUntilKilled) {
  CProbeWnd wnd;
  wnd.Open();
  EXPECT_EQ(wnd.SetTimer(7, 5), 7u);
  for (int i = 0; i < 200 && wnd.got.empty(); ++i) QTest::qWait(5);
  ASSERT_FALSE(wnd.got.empty());
  EXPECT_EQ(wnd.got.front(), (Got{WM_TIMER, 7, 0}));
  EXPECT_TRUE(wnd.KillTimer(7));
  EXPECT_FALSE(wnd.KillTimer(7));
  wnd.got.clear();
  QTest::qWait(30);
  EXPECT_TRUE(wnd.got.empty());
}

TEST(Messages, TheWatchdogEndsAModalLoopThatNobodyEnds) {
  std::vector<std::string> reports;
  AfxSetModalWatchdog(100, [&](const CString& what) {
    reports.push_back(ToUtf8(std::u16string_view(what.GetString(), what.GetLength())));
  });
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 1, u"Item");
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr), 0);
  WatchModalLoops();
  EXPECT_EQ(reports, std::vector<std::string>{"popup menu"});
}

}  // namespace

TEST(Messages, AMenuResourceBuildsItsPopupsAndAMalformedOneNoMenu) {
  static const ResData menus[] = {
      MenuResource(1, "{ Context\n  10 &Open\tCtrl+O\n  -\n  { &More\n    11 Two words\n  }\n}\n"),
      MenuResource(2, "{ Unclosed\n  10 Open\n"), MenuResource(3, "{ A\n}\n}\n"), MenuResource(4, "{ A\n  x Open\n}\n")};
  static CResModule module("MenuTest", nullptr, 0, menus, std::size(menus));
  CLibraryResources entry(&module, nullptr);
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(1));
  CMenu* context = menu.GetSubMenu(0);
  ASSERT_TRUE(context);
  ASSERT_EQ(context->GetMenuItemCount(), 3);
  CString text;
  context->GetMenuString(10, text, MF_BYCOMMAND);
  EXPECT_EQ(text, CString(u"&Open\tCtrl+O"));
  EXPECT_EQ(context->GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
  ASSERT_TRUE(context->GetSubMenu(2));
  context->GetSubMenu(2)->GetMenuString(11, text, MF_BYCOMMAND);
  EXPECT_EQ(text, CString(u"Two words"));
  for (UINT id : {2u, 3u, 4u, 5u}) {
    CMenu bad;
    EXPECT_FALSE(bad.LoadMenu(id)) << id;
    EXPECT_EQ(bad.GetMenuItemCount(), -1) << id;
  }
}

namespace {

// Ends itself on a click, as a popup does when a cell is clicked.
class CSelfEndingWnd : public CWnd {
public:
  int leaves = 0;

protected:
  void OnLButtonDown(UINT, CPoint) { DestroyWindow(); }
  LRESULT OnMouseLeave(WPARAM, LPARAM) {
    ++leaves;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfEndingWnd, CWnd)
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

}  // namespace

TEST(Messages, AWindowThatEndsInItsOwnEventHearsNothingOnceItIsGone) {
  auto* wnd = new CSelfEndingWnd;
  ASSERT_TRUE(wnd->Create(nullptr, u"Popup", WS_VISIBLE, CRect(10, 10, 110, 60), nullptr, 0));
  QPointer<QWidget> widget = wnd->GetSafeHwnd();
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
  // The window object goes at once; its widget, busy with the click, only later.
  EXPECT_EQ(wnd->GetSafeHwnd(), nullptr);
  delete wnd;
  ASSERT_FALSE(widget.isNull());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(widget, &leave);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(widget.isNull());
}
