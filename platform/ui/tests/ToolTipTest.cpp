// A window's tool tips: Qt's tool-tip event asks the window which tool is under the point and
// shows that tool's text, or hides the tip where there is none.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include "platform/ui/Wnd.h"

namespace {

// The left half of the window is a tool with a text, the middle one without; the rest none.
class CToolWnd : public CWnd {
public:
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override {
    if (point.x >= 60) return CWnd::OnToolHitTest(point, info);
    info->uId = point.x < 40 ? 7 : 8;
    info->rect = CRect(0, 0, 40, 100);
    if (point.x < 40) info->lpszText = u"Left half";
    return INT_PTR(info->uId);
  }
};

TEST(ToolTip, AWindowShowsTheTextOfTheToolUnderThePointAndNothingElsewhere) {
  CToolWnd wnd;
  ASSERT_TRUE(wnd.Create(nullptr, u"Tools", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0));
  wnd.ShowWindow(SW_SHOW);
  QWidget* widget = wnd.GetSafeHwnd();
  struct Case {
    int x;
    bool shown;
  };
  for (const Case& at : {Case{50, false}, Case{10, true}, Case{80, false}, Case{20, true}, Case{50, false}}) {
    QHelpEvent event(QEvent::ToolTip, QPoint(at.x, 10), widget->mapToGlobal(QPoint(at.x, 10)));
    EXPECT_TRUE(QApplication::sendEvent(widget, &event)) << at.x;
    if (at.shown) {
      EXPECT_TRUE(QToolTip::isVisible()) << at.x;
      EXPECT_EQ(QToolTip::text(), QString("Left half")) << at.x;
    } else {
      // A tip that was up fades out.
      EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); })) << at.x;
    }
  }
  wnd.DestroyWindow();
}

}  // namespace
