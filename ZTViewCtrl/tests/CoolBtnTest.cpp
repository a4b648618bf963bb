// The split button: the button part's command, the menu part's menu, the press that closes it,
// and its face.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "ZTViewCtrl/CoolBtn.h"
#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/MsgMap.h"

namespace {

constexpr UINT kButton = 1201, kFirst = 32801, kSecond = 32802;
constexpr UINT kCancelMode = 0x001F;

class CCommandSink : public CWnd {
public:
  std::vector<UINT> commands;
  int cancels = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) commands.push_back(LOWORD(wParam));
    if (message == kCancelMode) ++cancels;
    return CWnd::WindowProc(message, wParam, lParam);
  }

protected:
  // Menu items without a handler are greyed when the menu opens.
  void OnItem() {}
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandSink, CWnd)
ON_COMMAND(kFirst, OnItem)
ON_COMMAND(kSecond, OnItem)
END_MESSAGE_MAP()

void Mouse(QWidget* widget, QEvent::Type type, QPoint at) {
  const QPoint global = widget->mapToGlobal(at);
  QMouseEvent event(type, at, global, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

class CoolBtnTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Create(nullptr, u"Dialog", WS_VISIBLE, CRect(100, 100, 400, 200), nullptr, 0));
    ASSERT_TRUE(button.Create(u"Open", WS_VISIBLE | BS_DEFPUSHBUTTON, CRect(10, 10, 110, 33), &parent, kButton));
  }
  void Click(QPoint at, QPoint release) {
    Mouse(button.GetSafeHwnd(), QEvent::MouseButtonPress, at);
    if (release != at) Mouse(button.GetSafeHwnd(), QEvent::MouseMove, release);
    Mouse(button.GetSafeHwnd(), QEvent::MouseButtonRelease, release);
    QApplication::sendPostedEvents();
    QApplication::processEvents();
  }
  QImage Drawn(UINT state) {
    QImage image(100, 23, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
      CPainterDevice device(&image, 96, 96);
      CDC dc(&device);
      DRAWITEMSTRUCT item{};
      item.CtlType = ODT_BUTTON;
      item.itemState = state;
      item.hDC = &dc;
      item.rcItem = CRect(0, 0, 100, 23);
      button.DrawItem(&item);
    }
    return image;
  }
  static QRgb Rgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

  CCommandSink parent;
  CXCoolBtn button;
};

TEST_F(CoolBtnTest, TheButtonPartSendsItsCommandOnlyWhenReleasedOverIt) {
  const QPoint menuPart(95, 11);
  Click(menuPart, menuPart);
  EXPECT_EQ(parent.commands, std::vector<UINT>{kButton}) << "without items the menu part is button too";
  parent.commands.clear();
  Click(QPoint(20, 11), QPoint(150, 11));
  EXPECT_TRUE(parent.commands.empty()) << "released outside";
  EXPECT_FALSE(button.IsPressed());
  Click(QPoint(20, 11), QPoint(30, 12));
  EXPECT_EQ(parent.commands, std::vector<UINT>{kButton});
}

TEST_F(CoolBtnTest, TheMenuPartOpensTheMenuAndAPressThereClosesIt) {
  ASSERT_TRUE(button.AddMenuItem(kFirst, u"&Open"));
  ASSERT_TRUE(button.AddMenuSeperator());
  ASSERT_TRUE(button.AddMenuItem(kSecond, u"Open as &Link"));
  EXPECT_EQ(button.CheckMenuItem(kSecond, TRUE), UINT(MF_UNCHECKED));
  EXPECT_EQ(button.GetMenu()->GetMenuState(kSecond, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));

  const QPoint menuPart(95, 11);
  POINT screen{0, 0};
  button.ClientToScreen(&screen);
  EXPECT_TRUE(button.IsPointInMenuPart(POINT{screen.x + 90, screen.y + 5}));
  EXPECT_FALSE(button.IsPointInMenuPart(POINT{screen.x + 80, screen.y + 5}));

  // Open: the checked item shows its mark; a press on the menu part ends the menu.
  int shown = 0;
  bool checkedShown = false, showingSeen = false;
  QTimer::singleShot(50, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    ++shown;
    showingSeen = button.IsMenuShowing();
    for (QAction* action : menu->actions())
      if (action->data().toUInt() == kSecond) checkedShown = action->isCheckable() && action->isChecked();
    const QPoint global = button.GetSafeHwnd()->mapToGlobal(menuPart);
    QMouseEvent press(QEvent::MouseButtonPress, menu->mapFromGlobal(global), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(menu, &press);
  });
  Mouse(button.GetSafeHwnd(), QEvent::MouseButtonPress, menuPart);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(showingSeen);
  EXPECT_TRUE(checkedShown);
  EXPECT_FALSE(button.IsMenuShowing());
  Mouse(button.GetSafeHwnd(), QEvent::MouseButtonRelease, menuPart);
  QApplication::sendPostedEvents();
  QApplication::processEvents();
  EXPECT_EQ(parent.cancels, 1);
  EXPECT_TRUE(parent.commands.empty()) << "neither the button nor an item";

  // The next press on the menu part opens it again; a chosen item goes to the parent.
  QTimer::singleShot(50, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      ++shown;
      for (QAction* action : menu->actions())
        if (action->data().toUInt() == kFirst) menu->setActiveAction(action);
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(menu, &enter);
    }
  });
  Mouse(button.GetSafeHwnd(), QEvent::MouseButtonPress, menuPart);
  Mouse(button.GetSafeHwnd(), QEvent::MouseButtonRelease, menuPart);
  QApplication::sendPostedEvents();
  QApplication::processEvents();
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(parent.commands, std::vector<UINT>{kFirst});
}

TEST_F(CoolBtnTest, TheFaceShowsTheMenuPartAndTheDefaultFrame) {
  const QRgb shadow = Rgb(GetSysColor(COLOR_BTNSHADOW)), highlight = Rgb(GetSysColor(COLOR_BTNHIGHLIGHT));
  const QRgb ink = Rgb(GetSysColor(COLOR_WINDOWTEXT)), grey = Rgb(GetSysColor(COLOR_GRAYTEXT));
  QImage plain = Drawn(0);
  EXPECT_EQ(plain.pixel(0, 5), qRgb(0, 0, 0)) << "the default button's black frame";
  EXPECT_NE(plain.pixel(87, 5), shadow) << "no menu part without items";

  button.AddMenuItem(kFirst, u"&Open");
  const QImage face = Drawn(0);
  // The separator at the menu part's left edge, and the arrow centred in the part: 5, 3 and 1 pixels.
  EXPECT_EQ(face.pixel(87, 5), shadow);
  EXPECT_EQ(face.pixel(88, 5), highlight);
  const int cx = 87 + 13 / 2, cy = 23 / 2;
  EXPECT_EQ(face.pixel(cx, cy), ink);
  EXPECT_EQ(face.pixel(cx - 1, cy - 1), ink);
  EXPECT_EQ(face.pixel(cx - 2, cy - 2), ink);
  EXPECT_EQ(face.pixel(cx + 2, cy - 2), ink);
  EXPECT_NE(face.pixel(cx - 1, cy), ink);
  EXPECT_NE(face.pixel(cx - 3, cy - 2), ink);
  const QImage disabled = Drawn(ODS_DISABLED);
  EXPECT_EQ(disabled.pixel(cx, cy), grey);
  EXPECT_NE(disabled.pixel(0, 5), qRgb(0, 0, 0)) << "a disabled button has no black frame";
}

}  // namespace
