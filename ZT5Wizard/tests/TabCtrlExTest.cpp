// Tabs that can be disabled, and blocks of controls moved as one.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/ui/Messages.h"
#include "wizard/CAltPane.h"
#include "wizard/CTab.h"
#include "wizard/CTabCtrlEx.h"

namespace {

// A window with a tab control of four tabs; it notes the selection changes it is told of.
class CTabHost : public CWnd {
public:
  CTabHost() {
    Create(nullptr, u"Tabs", WS_OVERLAPPED, CRect(0, 0, 400, 200), nullptr, 0);
    tabs.Create(WS_VISIBLE, CRect(0, 0, 400, 30), this, kTabsId);
    for (const WCHAR* text : {u"One", u"Two", u"Three", u"Four"}) tabs.InsertItem(tabs.GetItemCount(), text);
  }
  ~CTabHost() override { DestroyWindow(); }
  void Click(int tab) {
    CRect place;
    tabs.GetItemRect(tab, &place);
    tabs.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(place.CenterPoint().x, place.CenterPoint().y));
  }
  void Key(UINT key) { tabs.SendMessage(WM_KEYDOWN, key, 0); }
  void Disable(std::initializer_list<int> disabled) {
    for (const int tab : disabled) tabs.EnableTab(tab, FALSE);
  }

  static constexpr UINT kTabsId = 77;
  CTabCtrlEx tabs;
  int changes = 0;

protected:
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    if (reinterpret_cast<NMHDR*>(lParam)->code == TCN_SELCHANGE) ++changes;
    *result = 0;
    return TRUE;
  }
};

TEST(TabCtrlExTest, TheOnlyEnabledTabCannotBeDisabled) {
  CTabHost host;
  host.Disable({1, 2, 3});
  EXPECT_FALSE(host.tabs.EnableTab(0, FALSE));
  EXPECT_TRUE(host.tabs.IsTabEnabled(0));
  EXPECT_FALSE(host.tabs.IsTabEnabled(4)) << "outside the tabs";
  // Disabling the selected tab hands the selection on.
  EXPECT_TRUE(host.tabs.EnableTab(2, TRUE));
  EXPECT_TRUE(host.tabs.EnableTab(0, FALSE));
  EXPECT_EQ(host.tabs.GetCurSel(), 2);
}

TEST(TabCtrlExTest, KeysSkipDisabledTabsAndWrap) {
  const struct {
    int start;
    std::vector<int> disabled;
    UINT key;
    int selected;
  } cases[] = {
      {3, {}, VK_RIGHT, 0}, {3, {0}, VK_RIGHT, 1}, {0, {}, VK_LEFT, 3},
      {0, {3, 2}, VK_UP, 1}, {1, {2}, VK_DOWN, 3}, {1, {0, 2, 3}, VK_RIGHT, 1},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.start);
    CTabHost host;
    host.tabs.SetCurSel(row.start);
    for (const int tab : row.disabled) host.tabs.EnableTab(tab, FALSE);
    host.Key(row.key);
    EXPECT_EQ(host.tabs.GetCurSel(), row.selected);
    EXPECT_EQ(host.changes, row.selected == row.start ? 0 : 1);
  }
}

TEST(TabCtrlExTest, AClickOnADisabledTabKeepsTheSelection) {
  CTabHost host;
  host.Disable({2});
  host.Click(2);
  EXPECT_EQ(host.tabs.GetCurSel(), 0);
  EXPECT_EQ(host.changes, 0);
  host.Click(3);
  EXPECT_EQ(host.tabs.GetCurSel(), 3);
  EXPECT_EQ(host.changes, 1);
}

TEST(TabCtrlExTest, SelectingADisabledTabMovesOnOnlyByOneStep) {
  const struct {
    int start, target, result, selected;
  } cases[] = {{0, 1, 0, 2}, {3, 2, 3, 0}, {0, 2, -1, 0}, {3, 0, 3, 2}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.target);
    CTabHost host;
    host.tabs.SetCurSel(row.start);
    host.Disable({1});
    host.tabs.EnableTab(row.target, FALSE);
    EXPECT_EQ(host.tabs.SetCurSel(row.target), row.result);
    EXPECT_EQ(host.tabs.GetCurSel(), row.selected);
  }
}

TEST(AltPaneTest, APaneMovesWholeAndGrowsItsControlsTogether) {
  QWidget parent;
  parent.resize(300, 200);
  QPushButton first(&parent), second(&parent);
  first.setGeometry(10, 20, 50, 20);
  second.setGeometry(70, 50, 40, 30);
  CAltPane pane;
  pane << AltPaneItem{&first, 0, {}} << AltPaneItem{&second, 0, {}};
  CWnd owner;
  pane.Initialize(&owner);
  EXPECT_EQ(pane.GetHeight(), 0) << "a pane needs a parent window";
  struct COwner : CWnd {
    explicit COwner(QWidget* widget) { Attach(widget); }
  } wrapped(&parent);
  pane.Initialize(&wrapped);
  EXPECT_EQ(pane.GetRect(), CRect(10, 20, 110, 80));
  pane.Move(100, 100, -1, -1);
  EXPECT_EQ(first.geometry(), QRect(100, 100, 50, 20)) << "moved, not resized";
  EXPECT_EQ(second.geometry(), QRect(160, 130, 40, 30));
  pane.Move(0, 0, 110, 70);
  EXPECT_EQ(first.geometry(), QRect(0, 0, 60, 30)) << "each control grows by what the pane grew";
  EXPECT_EQ(pane.GetBottom(), 70);
  pane.Show(SW_HIDE);
  EXPECT_TRUE(first.isHidden() && second.isHidden());
}

}  // namespace

namespace {

TEST(TabWindowTest, ActivatingATabShowsItsWindowAlone) {
  CWnd host;
  host.Create(nullptr, u"Output", WS_OVERLAPPED, CRect(0, 0, 300, 200), nullptr, 0);
  CTab tabs;
  ASSERT_TRUE(tabs.Create(&host, WS_VISIBLE, 1));
  CWnd first, second;
  first.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &tabs, 11);
  second.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &tabs, 12);
  tabs.AddTab(&first, u"Output");
  tabs.AddTab(&second, u"Refresh");
  EXPECT_TRUE(tabs.ActivateTab(&second, 1));
  EXPECT_EQ(tabs.GetActiveWnd(), &second);
  EXPECT_TRUE(second.GetSafeHwnd()->isVisibleTo(tabs.GetSafeHwnd()));
  EXPECT_FALSE(first.GetSafeHwnd()->isVisibleTo(tabs.GetSafeHwnd()));
  EXPECT_FALSE(tabs.ActivateTab(&first, 1)) << "a window that is not the tab's";
  tabs.FocusActiveTab();
  EXPECT_EQ(tabs.GetActiveWnd(), &second);
  first.DestroyWindow();
  second.DestroyWindow();
  tabs.DestroyWindow();
  host.DestroyWindow();
}

}  // namespace
