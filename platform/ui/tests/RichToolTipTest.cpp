// The rich tooltip window: it shows a tool's picture once the pointer has rested, stays while the
// pointer is over the tool's hold rectangle or the tooltip, and pops off the tool or on the wheel.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "platform/ui/RichToolTip.h"

namespace {

class CRecordingTip : public CPPToolTip {
public:
  bool canShow = true;
  CSize size{40, 20};
  int paints = 0, pops = 0;

protected:
  bool CanShow(void*) override { return canShow; }
  CSize MeasureTip(void*) override { return size; }
  void PaintTip(void*, CDC*, const CRect&) override { ++paints; }
  bool DisplayPoint(void*, CPoint& point) override {
    point = CPoint(300, 200);
    return true;
  }
  CSize TipOffset(void*) override { return CSize(5, -5); }
  void OnPopped(void*) override { ++pops; }
};

MSG Move(CWnd& owner, int x, int y) { return MSG{owner.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(x, y)}; }

class RichToolTip : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(owner.Create(nullptr, u"Owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200), nullptr, 0));
    owner.ShowWindow(SW_SHOW);
    ASSERT_TRUE(tip.Create(&owner, TRUE));
    tip.AddTool(PPTOOLINFO{&owner, 0, CRect(0, 0, 100, 100), &data});
    tip.SetDelayTime(TTDT_INITIAL, 10);
  }
  void TearDown() override {
    tip.DestroyWindow();
    owner.DestroyWindow();
  }
  bool Shows() { return QTest::qWaitFor([&] { return bool(tip.IsWindowVisible()); }, 2000); }

  int data = 0;
  CWnd owner;
  CRecordingTip tip;
};

TEST_F(RichToolTip, ShowsAfterTheRestWhereTheHooksSayAndTakesNoFocus) {
  tip.RelayEvent(Move(owner, 10, 10));
  EXPECT_TRUE(tip.IsWaiting());
  ASSERT_TRUE(Shows());
  CRect window;
  tip.GetWindowRect(&window);
  EXPECT_EQ(window, CRect(305, 195, 345, 215));
  EXPECT_TRUE(QTest::qWaitFor([&] { return tip.paints > 0; }, 2000));
  EXPECT_TRUE(tip.GetSafeHwnd()->windowFlags() & Qt::WindowDoesNotAcceptFocus);
  EXPECT_FALSE(tip.GetSafeHwnd()->hasFocus());
  PPTOOLINFO found;
  EXPECT_TRUE(tip.FindTool(&owner, &found));
  EXPECT_EQ(found.rectBounds, CRect(0, 0, 100, 100));
}

TEST_F(RichToolTip, MovesKeepRearmOrPopTheTooltip) {
  CPoint origin(0, 0);
  owner.ClientToScreen(&origin);
  tip.SetHoldRect(CRect(origin.x, origin.y, origin.x + 50, origin.y + 50));
  struct Case {
    bool reshow;
    MSG message;
    bool visible, waiting;
    int pops;
  };
  tip.RelayEvent(Move(owner, 10, 10));
  ASSERT_TRUE(Shows());
  const Case cases[] = {
      {false, Move(owner, 40, 40), true, false, 0},    // inside the hold rectangle
      {false, Move(owner, 70, 70), false, true, 1},    // on the tool, elsewhere: re-armed
      {false, Move(owner, 150, 150), false, false, 1}, // off every tool, while only waiting
      {true, MSG{owner.GetSafeHwnd(), WM_MOUSEWHEEL, 0, MAKEPOINTLPARAM(10, 10)}, false, false, 2},
  };
  for (const Case& step : cases) {
    if (step.reshow) {
      tip.RelayEvent(Move(owner, 10, 10));
      ASSERT_TRUE(Shows());
    }
    tip.RelayEvent(step.message);
    EXPECT_EQ(bool(tip.IsWindowVisible()), step.visible) << step.pops;
    EXPECT_EQ(tip.IsWaiting(), step.waiting) << step.pops;
    EXPECT_EQ(tip.pops, step.pops);
  }
}

TEST_F(RichToolTip, NothingToShowOrAnEmptySizeKeepsItHidden) {
  for (bool refuse : {true, false}) {
    tip.canShow = !refuse;
    tip.size = refuse ? CSize(40, 20) : CSize(0, 20);
    tip.Pop();
    tip.RelayEvent(Move(owner, 10 + refuse, 10));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tip.IsWaiting(); }, 2000));
    QTest::qWait(20);
    EXPECT_FALSE(tip.IsWindowVisible()) << refuse;
  }
}

}  // namespace
