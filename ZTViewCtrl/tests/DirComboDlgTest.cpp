// The Directory panel's bar: what it shows when it opens, what it tells the panel, its row layout
// and where the display-mode menu opens.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>

#include "controls/DirComboDlg.h"
#include "platform/ui/Controls.h"

namespace {

class CPanelStub : public IDirComboOwner {
public:
  void doSelChangeCombo() override { ++selChanges; }
  void handleDisplayModeMenu() override {
    ++menus;
    gridFocusedFirst = grid && CWnd::GetFocus() == grid;
  }
  CWnd* GetGridWnd() override { return grid; }

  CWnd* grid = nullptr;
  int selChanges = 0, menus = 0;
  bool gridFocusedFirst = false;
};

class DirComboDlgTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(panel.Create(nullptr, u"Persons", WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    ASSERT_TRUE(grid.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 40, 300, 200), &panel, 1));
    grid.GetSafeHwnd()->setFocusPolicy(Qt::StrongFocus);
    owner.grid = &grid;
    ASSERT_TRUE(bar.Create(&panel));
    QApplication::setActiveWindow(panel.GetSafeHwnd());
  }
  template <class Widget>
  Widget* Control(int id) {
    CWnd* item = bar.GetDlgItem(id);
    return item ? qobject_cast<Widget*>(item->GetSafeHwnd()) : nullptr;
  }

  CWnd panel, grid;
  CPanelStub owner;
  CDirComboDlg bar{&owner};
};

TEST_F(DirComboDlgTest, OpensWithItsPictureAndTipAndTellsThePanel) {
  EXPECT_TRUE(bar.IsReady());
  EXPECT_TRUE(bar.GetSafeHwnd()->isVisible());
  auto* combo = Control<QComboBox>(CDirComboDlg::IDC_COMBO);
  auto* mode = Control<QAbstractButton>(CDirComboDlg::IDC_MODE);
  ASSERT_TRUE(combo && mode);
  EXPECT_FALSE(combo->isEnabled()) << "until the panel fills it";
  EXPECT_TRUE(mode->isVisible());
  EXPECT_FALSE(mode->icon().isNull());
  EXPECT_FALSE(mode->cursor().pixmap().isNull()) << "the hand cursor over the button";
  EXPECT_EQ(mode->toolTip(), "Display Mode");
  EXPECT_EQ(bar.GetToolTipText(CDirComboDlg::IDC_COMBO), CString());

  combo->setEnabled(true);
  combo->addItems({"Staff", "Contractors"});
  combo->setCurrentIndex(1);
  EXPECT_GE(owner.selChanges, 1);
  const int changes = owner.selChanges;
  mode->click();
  EXPECT_EQ(owner.menus, 1);
  EXPECT_TRUE(owner.gridFocusedFirst);
  EXPECT_EQ(owner.selChanges, changes);
}

TEST_F(DirComboDlgTest, TheButtonKeepsItsSizeAtTheRightOfTheRow) {
  auto* combo = Control<QComboBox>(CDirComboDlg::IDC_COMBO);
  auto* mode = Control<QAbstractButton>(CDirComboDlg::IDC_MODE);
  ASSERT_TRUE(combo && mode);
  const QSize button = mode->size();
  for (const int width : {300, 180}) {
    bar.MoveWindow(0, 0, width, 30);
    QApplication::processEvents();
    EXPECT_EQ(mode->size(), button);
    EXPECT_EQ(mode->geometry().right(), width - 1);
    EXPECT_LT(combo->geometry().right(), mode->geometry().left());
    EXPECT_GT(combo->width(), width / 2);
  }
}

TEST_F(DirComboDlgTest, TheMenuOpensBelowTheButtonOnTheScreenSideWithRoom) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  auto* mode = Control<QAbstractButton>(CDirComboDlg::IDC_MODE);
  ASSERT_TRUE(mode);
  for (const bool right : {false, true}) {
    panel.MoveWindow(right ? screen.width() - 320 : 10, 50, 300, 200);
    bar.MoveWindow(0, 0, 300, 30);
    QApplication::processEvents();
    const QPoint topLeft = mode->mapToGlobal(QPoint(0, 0));
    const CPoint at = bar.GetMenuPoint();
    EXPECT_EQ(at.x, right ? topLeft.x() + mode->width() : topLeft.x()) << right;
    EXPECT_EQ(at.y, topLeft.y() + mode->height());
  }
}

}  // namespace
