// The application's idle step: once the events are handled, the bars of the shown main window
// take the states their command-update handlers give (toolbar buttons enabled and checked, status
// panes' texts, lock-key panes), a button nobody handles is disabled, and the menu bar keeps its
// items; the step runs once per burst of events and waits while a nested loop runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "PlainButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MenuBarKit.h"
#include "platform/ui/StatusBarKit.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr UINT ID_UNDO = 201, ID_MODE = 202, ID_PLAIN = 203, ID_NOBODY = 204, ID_BAR_OWN = 205, ID_COUNT_PANE = 206,
               ID_FIXED_PANE = 207;

void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

class CNoImages : public SECBmpMgr {
public:
  BOOL LoadBitmap(BmpInfo*, BOOL) override { return FALSE; }
};

// A toolbar that checks one of its buttons itself.
class CPlainToolBar : public SECCustomToolBar {
public:
  CPlainToolBar() : SECCustomToolBar(std::make_unique<CNoImages>()) {}
  CSize CalcLayout(DWORD, int) override { return CSize(200, 24); }
  SECStdBtn* CreateButton(UINT id, SECCustomToolBar* owner) override {
    auto* button = new CPlainButton;
    button->m_nID = id;
    button->m_pToolBar = owner;
    return button;
  }
  SECStdBtn* CreateSeparator(SECCustomToolBar* owner) override {
    SECStdBtn* button = CreateButton(0, owner);
    button->m_nStyle = TBBS_SEPARATOR;
    return button;
  }
  UINT Style(UINT id) const { return GetButtonStyle(CommandToIndex(id)); }

protected:
  void OnUpdateOwn(CCmdUI* cmdUI) { cmdUI->SetCheck(1); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPlainToolBar, SECCustomToolBar)
ON_UPDATE_COMMAND_UI(ID_BAR_OWN, OnUpdateOwn)
END_MESSAGE_MAP()

class CStateFrame : public CFrameWnd {
public:
  BOOL m_undoable = FALSE;
  int m_mode = 0;
  CString m_count = u"none";
  int m_updates = 0;

protected:
  void OnCommandStub() {}
  void OnUpdateUndo(CCmdUI* cmdUI) {
    ++m_updates;
    cmdUI->Enable(m_undoable);
  }
  void OnUpdateMode(CCmdUI* cmdUI) { cmdUI->SetCheck(m_mode); }
  void OnUpdateCount(CCmdUI* cmdUI) { cmdUI->SetText(m_count); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CStateFrame, CFrameWnd)
ON_COMMAND(ID_UNDO, OnCommandStub)
ON_COMMAND(ID_MODE, OnCommandStub)
ON_COMMAND(ID_PLAIN, OnCommandStub)
ON_UPDATE_COMMAND_UI(ID_UNDO, OnUpdateUndo)
ON_UPDATE_COMMAND_UI(ID_MODE, OnUpdateMode)
ON_UPDATE_COMMAND_UI(ID_COUNT_PANE, OnUpdateCount)
END_MESSAGE_MAP()

// Records the counts the idle step is called with.
class CIdleApp : public CWinApp {
public:
  BOOL OnIdle(LONG count) override {
    m_counts.push_back(count);
    return CWinApp::OnIdle(count);
  }
  std::vector<LONG> m_counts;
};

class IdleUpdateTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_frame.Create(nullptr, u"Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 300), nullptr, 0));
    static const UINT buttons[] = {ID_UNDO, 0, ID_MODE, ID_PLAIN, ID_NOBODY, ID_BAR_OWN};
    ASSERT_TRUE(m_toolBar.SetButtons(buttons, int(std::size(buttons))));
    ASSERT_TRUE(m_toolBar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 24), &m_frame, 0xE800));
    m_frame.ShowWindow(SW_SHOW);
    m_app.m_pMainWnd = &m_frame;
  }
  void TearDown() override {
    m_app.m_pMainWnd = nullptr;
    m_frame.DestroyWindow();
  }
  // New work for the window: a posted message, as a click or a timer gives.
  void Nudge() { m_frame.PostMessage(WM_NULL); }

  CIdleApp m_app;
  CStateFrame m_frame;
  CPlainToolBar m_toolBar;
};

TEST_F(IdleUpdateTest, ButtonsFollowTheirUpdateHandlersAndAButtonNobodyHandlesIsDisabled) {
  m_frame.m_mode = 0;
  Pump();
  EXPECT_EQ(m_toolBar.Style(ID_UNDO), TBBS_DISABLED);
  EXPECT_EQ(m_toolBar.Style(ID_MODE), TBBS_CHECKBOX);
  EXPECT_EQ(m_toolBar.Style(ID_PLAIN), 0u);
  EXPECT_EQ(m_toolBar.Style(ID_NOBODY), TBBS_DISABLED);
  EXPECT_EQ(m_toolBar.Style(ID_BAR_OWN), TBBS_CHECKBOX | TBBS_CHECKED);
  EXPECT_EQ(m_toolBar.GetButtonStyle(1), UINT(TBBS_SEPARATOR));

  struct Case {
    BOOL undoable;
    int mode;
    UINT undoStyle, modeStyle;
  };
  const Case cases[] = {{TRUE, 1, 0, TBBS_CHECKBOX | TBBS_CHECKED},
                        {TRUE, 2, 0, TBBS_CHECKBOX | TBBS_INDETERMINATE},
                        {FALSE, 0, TBBS_DISABLED, TBBS_CHECKBOX}};
  for (const Case& c : cases) {
    m_frame.m_undoable = c.undoable;
    m_frame.m_mode = c.mode;
    Nudge();
    Pump();
    EXPECT_EQ(m_toolBar.Style(ID_UNDO), c.undoStyle) << c.mode;
    EXPECT_EQ(m_toolBar.Style(ID_MODE), c.modeStyle) << c.mode;
  }
}

TEST_F(IdleUpdateTest, StatusPanesTakeTheirHandlersTextsAndLockPanesShowOnlyWhileTheLockIsOn) {
  const ResString strings[] = {{ID_FIXED_PANE, u"fixed"}, {ID_COUNT_PANE, u"count"}, {ID_INDICATOR_CAPS, u"CAP"},
                               {ID_INDICATOR_NUM, u"NUM"},   {ID_INDICATOR_SCRL, u"SCRL"}};
  CResModule module("strings", strings, std::size(strings), nullptr, 0);
  AFX_EXTENSION_MODULE state;
  ASSERT_TRUE(AfxInitExtensionModule(state, &module));
  auto link = std::make_unique<CDynLinkLibrary>(state);
  SECStatusBar bar;
  const UINT panes[] = {ID_SEPARATOR, ID_FIXED_PANE, ID_COUNT_PANE, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                        ID_INDICATOR_SCRL};
  ASSERT_TRUE(bar.Create(&m_frame));
  ASSERT_TRUE(bar.SetIndicators(panes, int(std::size(panes))));
  m_frame.m_count = u"3 boxes";
  Nudge();
  Pump();
  EXPECT_EQ(bar.GetPaneText(2), CString(u"3 boxes"));
  // Panes nobody handles keep their texts and stay enabled.
  EXPECT_EQ(bar.GetPaneText(1), CString(u"fixed"));
  EXPECT_FALSE(bar.GetPaneStyle(1) & SBPS_DISABLED);
  const int keys[] = {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ((bar.GetPaneStyle(3 + i) & SBPS_DISABLED) != 0, !(GetKeyState(keys[i]) & 1)) << i;
  bar.DestroyWindow();
  link.reset();
  AfxTermExtensionModule(state);
}

TEST_F(IdleUpdateTest, TheMenuBarKeepsItsItemsEnabled) {
  CMenu menu;
  auto* popup = new CMenu;
  ASSERT_TRUE(popup->CreatePopupMenu());
  popup->AppendMenu(MF_STRING, ID_NOBODY, u"Nothing");
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_POPUP, UINT_PTR(popup), u"&File");
  SECMDIMenuBar bar(std::make_unique<CNoImages>());
  ASSERT_TRUE(bar.SetMenu(&menu));
  ASSERT_TRUE(bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 30, 200, 54), &m_frame, 0xE801));
  Nudge();
  Pump();
  EXPECT_FALSE(bar.GetButtonStyle(0) & TBBS_DISABLED);
  bar.DestroyWindow();
}

TEST_F(IdleUpdateTest, TheStepRunsOncePerBurstAndWaitsForANestedLoopToEnd) {
  Pump();
  m_app.m_counts.clear();
  Nudge();
  Nudge();
  Pump();
  EXPECT_EQ(m_app.m_counts, (std::vector<LONG>{0, 1}));
  Pump();
  EXPECT_EQ(m_app.m_counts.size(), 2u) << "no new events, no new step";

  // The main loop, and a modal loop inside it.
  QEventLoop mainLoop;
  int duringNested = -1;
  int beforeNested = -1;
  QTimer::singleShot(0, [&] {
    beforeNested = m_frame.m_updates;
    Nudge();
    QEventLoop nested;
    QTimer::singleShot(20, &nested, &QEventLoop::quit);
    nested.exec();
    duringNested = m_frame.m_updates;
    QTimer::singleShot(250, &mainLoop, &QEventLoop::quit);
  });
  mainLoop.exec();
  EXPECT_EQ(duringNested, beforeNested);
  EXPECT_GT(m_frame.m_updates, duringNested);
}

TEST(IdleStep, AHiddenMainWindowIsNotUpdated) {
  CWinApp app;
  CStateFrame frame;
  ASSERT_TRUE(frame.Create(nullptr, u"Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
  app.m_pMainWnd = &frame;
  CPlainToolBar bar;
  static const UINT buttons[] = {ID_UNDO};
  bar.SetButtons(buttons, 1);
  ASSERT_TRUE(bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 24), &frame, 0xE800));
  app.OnIdle(0);
  EXPECT_EQ(frame.m_updates, 0);
  EXPECT_EQ(bar.Style(ID_UNDO), 0u);
  app.m_pMainWnd = nullptr;
  frame.DestroyWindow();
}

}  // namespace
