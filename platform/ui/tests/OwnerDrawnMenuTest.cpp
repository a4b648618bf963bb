// Owner-drawn menu items: laid out in columns split at the column breaks, each measured and drawn
// by the menu feature as the item it is, hovered and chosen like any other item.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWidgetAction>
#include <QWindow>
#include <array>
#include <functional>
#include <map>

#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuBarKit.h"
#include "platform/ui/WinApp.h"

namespace {

// Item n is 10 * n pixels wide and n + 10 high; each drawing is noted with its rectangle.
class CSizedFeature : public SECMenuBarFeature {
public:
  std::map<UINT, RECT> drawn;
  std::map<UINT, UINT> states;
  void OnMeasureItem(MEASUREITEMSTRUCT* item) override {
    item->itemWidth = 10 * item->itemID;
    item->itemHeight = item->itemID + 10;
  }
  BOOL OnDrawItem(int, DRAWITEMSTRUCT* item) override {
    drawn[item->itemID] = item->rcItem;
    states[item->itemID] = item->itemState;
    return TRUE;
  }
};

class CChoiceFrame : public CFrameWnd {
protected:
  void OnItem(UINT) {}
  void OnUpdateFive(CCmdUI* state) { state->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CChoiceFrame, CFrameWnd)
ON_COMMAND_RANGE(1, 9, OnItem)
ON_UPDATE_COMMAND_UI(5, OnUpdateFive)
END_MESSAGE_MAP()

void Move(QWidget* grid, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, grid->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
  QApplication::sendEvent(grid, &move);
}

}  // namespace

TEST(OwnerDrawnMenu, ItemsStandInColumnsDrawnAsThemselvesAndAreChosenByAClick) {
  CChoiceFrame frame;
  ASSERT_TRUE(frame.Create(nullptr, u"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 9, u"Plain");
  // Two columns: 1, 2, 3 and 4, 5 (which its update greys).
  for (UINT id = 1; id <= 5; ++id) menu.AppendMenu(MF_OWNERDRAW | (id == 4 ? MF_MENUBARBREAK : 0), id, u"cell");
  CSizedFeature feature;
  feature.Attach(menu);
  feature.Attach(menu);  // a second attachment adds no second grid
  EXPECT_EQ(menu.GetMenuItemCount(), 6) << "the grid is none of the menu's items";
  EXPECT_EQ(menu.GetMenuItemID(5), 5u);
  EXPECT_EQ(menu.GetMenuState(4, MF_BYCOMMAND) & (MF_OWNERDRAW | MF_MENUBARBREAK), MF_OWNERDRAW | MF_MENUBARBREAK);
  EXPECT_EQ(menu.GetMenuState(9, MF_BYCOMMAND) & MF_OWNERDRAW, 0u);
  // A plain item made owner-drawn keeps its place, text and state.
  menu.AppendMenu(MF_STRING | MF_CHECKED, 6, u"Six");
  menu.ModifyMenu(6, MF_BYCOMMAND | MF_OWNERDRAW, 6, nullptr);
  CString text;
  menu.GetMenuString(6, text, MF_BYCOMMAND);
  EXPECT_EQ(text, CString(u"Six"));
  EXPECT_EQ(menu.GetMenuState(6, MF_BYCOMMAND) & (MF_OWNERDRAW | MF_CHECKED), MF_OWNERDRAW | MF_CHECKED);
  EXPECT_EQ(menu.GetMenuItemID(6), 6u);

  QWidget* grid = nullptr;
  for (QAction* action : menu.GetQMenu()->actions())
    if (auto* widget = qobject_cast<QWidgetAction*>(action); widget && !action->data().isValid())
      grid = widget->defaultWidget();  // the grid, which stands for no command
  ASSERT_NE(grid, nullptr);
  std::vector<UINT> hovered;
  QObject::connect(menu.GetQMenu(), &QMenu::hovered, [&](QAction* action) { hovered.push_back(action->data().toUInt()); });

  const auto checks = [&] {
    // The first column is as wide as its widest item, the second starts 4 pixels after it.
    EXPECT_EQ(grid->sizeHint(), QSize(30 + 4 + 60, 14 + 15 + 16)) << "item 6 joins the second column";
    grid->repaint();
    const std::map<UINT, RECT> places = {{1, {0, 0, 30, 11}},   {2, {0, 11, 30, 23}},  {3, {0, 23, 30, 36}},
                                         {4, {34, 0, 94, 14}}, {5, {34, 14, 94, 29}}, {6, {34, 29, 94, 45}}};
    for (const auto& [id, rect] : places) {
      ASSERT_TRUE(feature.drawn.count(id)) << id;
      const RECT& got = feature.drawn[id];
      EXPECT_EQ((std::array<LONG, 4>{got.left, got.top, got.right, got.bottom}),
                (std::array<LONG, 4>{rect.left, rect.top, rect.right, rect.bottom}))
          << id;
    }
    EXPECT_EQ(feature.states[5] & ODS_GRAYED, UINT(ODS_GRAYED));
    EXPECT_EQ(feature.states[2], 0u);
    EXPECT_EQ(feature.states[6], UINT(ODS_CHECKED));
    Move(grid, QPoint(40, 5));
    grid->repaint();
    EXPECT_EQ(feature.states[4] & ODS_SELECTED, UINT(ODS_SELECTED));
    // A greyed item is not chosen; item 2 is.
    QMouseEvent greyed(QEvent::MouseButtonRelease, QPoint(40, 20), grid->mapToGlobal(QPoint(40, 20)), Qt::LeftButton,
                       Qt::NoButton, {});
    QApplication::sendEvent(grid, &greyed);
    EXPECT_TRUE(menu.GetQMenu()->isVisible());
    QMouseEvent click(QEvent::MouseButtonRelease, QPoint(5, 15), grid->mapToGlobal(QPoint(5, 15)), Qt::LeftButton,
                      Qt::NoButton, {});
    QApplication::sendEvent(grid, &click);
  };
  // The menu paints only once its window is exposed, which on a busy machine can take a while; a
  // failed check still closes it, so that the loop ends.
  std::function<void()> whenShown = [&] {
    const QWindow* window = menu.GetQMenu()->windowHandle();
    if (!window || !window->isExposed()) {
      QTimer::singleShot(20, whenShown);
      return;
    }
    checks();
    if (menu.GetQMenu()->isVisible()) menu.GetQMenu()->close();
  };
  QTimer::singleShot(0, whenShown);
  EXPECT_EQ(UINT(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &frame)), 2u);
  EXPECT_EQ(hovered, std::vector<UINT>{4});
  EXPECT_FALSE(menu.GetQMenu()->isVisible());
}
