// Static toolbars in a dialog: they take a placeholder's place, track the hot button with the
// mouse, press and run buttons, and as tab stops move the hot button with the arrow keys; custom
// toolbars: their borders docked and floating and their tips.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "ZTViewCtrl/CustomToolBar.h"
#include "bars/StaticToolBar.h"
#include "platform/ui/StatusBarKit.h"

namespace {

constexpr UINT ID_A = 201, ID_B = 202, ID_C = 203, ID_D = 204, IDC_PLACE = 300;
// A, separator, B, C, D.
constexpr UINT kButtons[] = {ID_A, 0, ID_B, ID_C, ID_D};
constexpr DWORD kFlat = CZTToolBarBase::kFlatLook;
constexpr ResString kStrings[] = {{ID_C, u"Runs C\nRun C"}};

// The dialog that holds the placeholder: records the commands and status texts it is sent.
class CHostWnd : public CWnd {
public:
  std::vector<UINT> m_commands;
  std::vector<UINT> m_status;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SETMESSAGESTRING) m_status.push_back(UINT(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    m_commands.push_back(LOWORD(wParam));
    return TRUE;
  }
};

class StaticToolBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_host.Create(nullptr, u"Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 100), nullptr, 0));
    ASSERT_TRUE(m_place.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 250, 50), &m_host, IDC_PLACE));
    m_host.ShowWindow(SW_SHOW);
    QApplication::setActiveWindow(m_host.GetSafeHwnd());
  }
  void TearDown() override { m_host.DestroyWindow(); }

  // A toolbar of the five buttons in the placeholder, C disabled when asked.
  void Make(CZTStaticToolBar& bar, bool disableC = false, DWORD exStyle = kFlat) {
    bar.SetButtons(kButtons, 5);
    ASSERT_TRUE(bar.Subclass(IDC_PLACE, &m_host, exStyle, CBRS_TOOLTIPS | 0x800000));
    if (disableC) bar.EnableButton(ID_C, FALSE);
    bar.RecalcLayout();
  }
  static void Key(CZTStaticToolBar& bar, Qt::Key key) { QTest::keyClick(bar.GetSafeHwnd(), key); }
  static QPoint Middle(CZTStaticToolBar& bar, UINT id) {
    const CRect rect = bar.GetButton(bar.CommandToIndex(id))->GetRect();
    return QPoint(rect.CenterPoint().x, rect.CenterPoint().y);
  }
  static int Index(CZTStaticToolBar& bar, UINT id) { return bar.CommandToIndex(id); }

  CHostWnd m_host;
  CWnd m_place;
};

TEST_F(StaticToolBarTest, ItTakesThePlaceholdersPlaceAndSendsItsCommandsToTheDialog) {
  CZTStaticToolBar bar;
  Make(bar);
  EXPECT_EQ(bar.GetSafeHwnd()->parentWidget(), m_place.GetSafeHwnd());
  EXPECT_EQ(bar.GetBarStyle(), DWORD(CBRS_TOOLTIPS));
  EXPECT_EQ(bar.m_dwExStyle, kFlat | 0x20004);
  // No gripper: 2 pixels of border all round.
  EXPECT_EQ(bar.RecalcLayout(), CSize(4 + 4 * 23 + 6, 4 + 22));

  QTest::mouseClick(bar.GetSafeHwnd(), Qt::LeftButton, Qt::NoModifier, Middle(bar, ID_B));
  EXPECT_EQ(m_host.m_commands, std::vector<UINT>{ID_B});
  EXPECT_EQ(m_host.m_status, (std::vector<UINT>{ID_B, AFX_IDS_IDLEMESSAGE}));

  CZTStaticToolBar second;
  EXPECT_FALSE(second.Subclass(999, &m_host, 0, 0));
}

TEST_F(StaticToolBarTest, APressOnADisabledButtonDoesNotPressIt) {
  CZTStaticToolBar bar;
  Make(bar, true);
  QTest::mousePress(bar.GetSafeHwnd(), Qt::LeftButton, Qt::NoModifier, Middle(bar, ID_C));
  EXPECT_EQ(bar.GetPressedIndex(), -1);
  EXPECT_FALSE(bar.GetButtonStyle(Index(bar, ID_C)) & TBBS_PRESSED);
  QTest::mouseRelease(bar.GetSafeHwnd(), Qt::LeftButton, Qt::NoModifier, Middle(bar, ID_C));
  EXPECT_TRUE(m_host.m_commands.empty());
  EXPECT_TRUE(m_host.m_status.empty());

  // Released away from the button, a press runs nothing.
  QTest::mousePress(bar.GetSafeHwnd(), Qt::LeftButton, Qt::NoModifier, Middle(bar, ID_A));
  EXPECT_EQ(bar.GetPressedIndex(), Index(bar, ID_A));
  QTest::mouseRelease(bar.GetSafeHwnd(), Qt::LeftButton, Qt::NoModifier, Middle(bar, ID_D));
  EXPECT_EQ(bar.GetPressedIndex(), -1);
  EXPECT_TRUE(m_host.m_commands.empty());
}

TEST_F(StaticToolBarTest, ArrowsWrapRoundTheNavigableButtonsAndSpaceRunsTheHotOne) {
  CZTStaticToolBar bar(true);
  Make(bar, true);
  EXPECT_EQ(bar.GetSafeHwnd()->focusPolicy(), Qt::TabFocus);
  bar.SetFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar.GetHotIndex() >= 0; }));
  struct Step {
    Qt::Key key;
    UINT hot;
  };
  // The separator and the disabled C are skipped both ways.
  for (const Step& step : {Step{Qt::Key_Right, ID_B}, Step{Qt::Key_Right, ID_D}, Step{Qt::Key_Right, ID_A},
                           Step{Qt::Key_Left, ID_D}, Step{Qt::Key_Left, ID_B}, Step{Qt::Key_Left, ID_A}}) {
    Key(bar, step.key);
    EXPECT_EQ(bar.GetHotIndex(), Index(bar, step.hot)) << step.hot;
    EXPECT_TRUE(bar.GetButtonStyle(bar.GetHotIndex()) & SEC_TBBS_RAISED);
  }
  Key(bar, Qt::Key_Space);
  EXPECT_EQ(m_host.m_commands, std::vector<UINT>{ID_A});

  // Hidden buttons are skipped too; with no navigable button left there is no hot one.
  bar.HideButton(Index(bar, ID_B), TRUE);
  Key(bar, Qt::Key_Right);
  EXPECT_EQ(bar.GetHotIndex(), Index(bar, ID_D));
  for (UINT id : {ID_A, ID_D}) bar.EnableButton(int(id), FALSE);
  Key(bar, Qt::Key_Right);
  EXPECT_EQ(bar.GetHotIndex(), -1);
  for (int i = 0; i < bar.GetBtnCount(); ++i) EXPECT_FALSE(bar.GetButtonStyle(i) & SEC_TBBS_RAISED) << i;
}

TEST_F(StaticToolBarTest, WithoutTheTabStopFlagItTakesNoFocusAndIgnoresArrows) {
  CZTStaticToolBar bar;
  Make(bar);
  EXPECT_EQ(bar.GetSafeHwnd()->focusPolicy(), Qt::NoFocus);
  QTest::mouseMove(bar.GetSafeHwnd(), Middle(bar, ID_A));
  ASSERT_EQ(bar.GetHotIndex(), Index(bar, ID_A));
  for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Space}) Key(bar, key);
  EXPECT_EQ(bar.GetHotIndex(), Index(bar, ID_A));
  EXPECT_TRUE(m_host.m_commands.empty());
}

TEST_F(StaticToolBarTest, TheHotButtonFollowsTheMouseButStaysWhileTheBarHasTheFocus) {
  for (const bool focused : {false, true}) {
    CZTStaticToolBar bar(true);
    Make(bar, true);
    QTest::mouseMove(bar.GetSafeHwnd(), Middle(bar, ID_C));
    EXPECT_EQ(bar.GetHotIndex(), -1) << "a disabled button is never hot";
    QTest::mouseMove(bar.GetSafeHwnd(), Middle(bar, ID_B));
    EXPECT_EQ(bar.GetHotIndex(), Index(bar, ID_B));
    QTest::mouseMove(bar.GetSafeHwnd(), Middle(bar, ID_D));
    EXPECT_EQ(bar.GetHotIndex(), Index(bar, ID_D));
    EXPECT_FALSE(bar.GetButtonStyle(Index(bar, ID_B)) & SEC_TBBS_RAISED);
    if (focused) {
      bar.SetFocus();
      ASSERT_TRUE(QTest::qWaitFor([&] { return CWnd::GetFocus() == &bar; }));
    }
    QTest::mouseMove(m_host.GetSafeHwnd(), QPoint(290, 90));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar.GetSafeHwnd(), &leave);
    EXPECT_EQ(bar.GetHotIndex(), focused ? Index(bar, ID_D) : -1) << focused;
    bar.DestroyWindow();
  }
}

class CustomToolBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(AfxInitExtensionModule(m_state, &m_module));
    m_link = std::make_unique<CDynLinkLibrary>(m_state);
    ASSERT_TRUE(m_owner.Create(nullptr, u"Owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 80), nullptr, 0));
    m_bar.SetButtons(kButtons, 5);
    m_bar.SetBarStyle(m_bar.GetBarStyle() | CBRS_TOOLTIPS);
    ASSERT_TRUE(m_bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_owner, 0xE800));
  }
  void TearDown() override {
    m_bar.DestroyWindow();
    m_owner.DestroyWindow();
    m_link.reset();
    AfxTermExtensionModule(m_state);
  }

  CResModule m_module{"custom bars", kStrings, std::size(kStrings)};
  AFX_EXTENSION_MODULE m_state;
  std::unique_ptr<CDynLinkLibrary> m_link;
  CWnd m_owner;
  CZTCustomToolBar m_bar;
};

TEST_F(CustomToolBarTest, DockedBordersAreThinnerThanFloatingOnes) {
  constexpr int kButtonH = 22;
  EXPECT_EQ(m_bar.CalcLayout(LM_HORZ | LM_HORZDOCK | LM_COMMIT).cy, kButtonH + 1 + 1);
  m_bar.OnBarFloat();
  m_bar.SetBarStyle(m_bar.GetBarStyle() | CBRS_FLOATING);
  // Floating bars report 2 pixels less.
  EXPECT_EQ(m_bar.CalcLayout(LM_HORZ | LM_MRUWIDTH | LM_COMMIT).cy, kButtonH + 2 + 3 - 2);
  m_bar.OnBarDock();
  m_bar.SetBarStyle(m_bar.GetBarStyle() & ~CBRS_FLOATING);
  EXPECT_EQ(m_bar.CalcLayout(LM_HORZ | LM_HORZDOCK | LM_COMMIT).cy, kButtonH + 1 + 1);
}

TEST_F(CustomToolBarTest, TipsComeFromChildWindowsAndButtons) {
  m_bar.CalcLayout(LM_HORZ | LM_HORZDOCK | LM_COMMIT);
  m_bar.MoveWindow(0, 0, 300, 24);
  CWnd child;
  ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(250, 2, 290, 20), &m_bar, 77));
  TOOLINFO info;
  EXPECT_EQ(m_bar.OnToolHitTest(CPoint(260, 10), &info), 77);
  EXPECT_EQ(CRect(info.rect), CRect(250, 2, 290, 20));

  const CRect c = m_bar.GetButton(m_bar.CommandToIndex(ID_C))->GetRect();
  info = TOOLINFO();
  EXPECT_EQ(m_bar.OnToolHitTest(c.CenterPoint(), &info), INT_PTR(ID_C));
  EXPECT_EQ(info.lpszText, CString(u"Run C"));
  EXPECT_EQ(CRect(info.rect), c);
  const CRect separator = m_bar.GetButton(1)->GetRect();
  EXPECT_EQ(m_bar.OnToolHitTest(separator.CenterPoint(), &info), -1);
  child.DestroyWindow();
}

}  // namespace
