// The tracker in a real view: rubber bands, resizes ended by Escape or the right button, and the
// auxiliary rectangles that follow a resize.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/support/ViewFixture.h"
#include "ZTChart/view/CFTracker.h"

using namespace elements;

namespace {

// Queues the gesture to run once the tracker's loop is going.
void During(const std::function<void()>& gesture) { QTimer::singleShot(0, gesture); }

void Move(QWidget* w, QPoint to) {
  QMouseEvent move(QEvent::MouseMove, QPointF(to), w->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(w, &move);
}

class TrackerTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(view.CreateView(nullptr, CRect(0, 0, 400, 300))); }
  QWidget* Window() { return view.GetSafeHwnd(); }
  CTestView view;
};

TEST_F(TrackerTest, ARubberBandReleasedWhereItStartedIsNoRectangle) {
  CFTracker tracker;
  During([&] { QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(40, 40)); });
  EXPECT_FALSE(tracker.TrackRubberBandEx(&view, CPoint(40, 40), TRUE));
  EXPECT_TRUE(tracker.m_rect.IsRectEmpty());
  During([&] {
    Move(Window(), QPoint(90, 70));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(90, 70));
  });
  EXPECT_TRUE(tracker.TrackRubberBandEx(&view, CPoint(40, 40), TRUE));
  EXPECT_EQ(tracker.m_rect.right, 90);
  EXPECT_EQ(tracker.m_rect.bottom, 70);
}

TEST_F(TrackerTest, EscapeAndTheRightButtonRestoreTheRectangle) {
  for (bool escape : {true, false}) {
    CFTracker tracker;
    tracker.m_rect = CRect(50, 50, 150, 100);
    During([&] {
      Move(Window(), QPoint(190, 120));
      if (escape) {
        QTest::keyClick(Window(), Qt::Key_Escape);
      } else {
        QTest::mousePress(Window(), Qt::RightButton, {}, QPoint(190, 120));
      }
    });
    EXPECT_FALSE(tracker.TrackEx(&view, CPoint(150, 100), TRUE)) << escape;
    EXPECT_EQ(tracker.GetLastHandle(), CRectTracker::hitBottomRight);
    EXPECT_EQ(tracker.m_rect.right, 150);
    EXPECT_EQ(tracker.m_rect.bottom, 100);
    EXPECT_EQ(tracker.IsEscapePressed(), escape);
  }
}

TEST_F(TrackerTest, AuxiliaryRectanglesFollowTheRightEdge) {
  CFTracker tracker;
  tracker.m_rect = CRect(0, 0, 100, 50);
  tracker.AddRect(CRect(10, 10, 20, 20), false);
  tracker.AddRect(CRect(10, 10, 20, 20), true);
  During([&] {
    Move(Window(), QPoint(200, 25));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(200, 25));
  });
  EXPECT_TRUE(tracker.TrackEx(&view, CPoint(100, 25), TRUE));
  EXPECT_EQ(tracker.GetLastHandle(), CRectTracker::hitRight);
  CRect free, kept;
  ASSERT_TRUE(tracker.GetAuxFinalRect(free, 0));
  ASSERT_TRUE(tracker.GetAuxFinalRect(kept, 1));
  EXPECT_FALSE(tracker.GetAuxFinalRect(kept, 2));
  EXPECT_EQ(free.Width(), 20);
  EXPECT_EQ(free.Height(), 10);
  EXPECT_EQ(kept.Width(), 20);
  EXPECT_EQ(kept.Height(), 20);
  // Grown to the right and downwards.
  EXPECT_EQ(kept.left, 10);
  EXPECT_EQ(kept.top, 10);
}

// A refused auxiliary position keeps the last accepted one while the tracked rectangle goes on.
TEST_F(TrackerTest, ARefusedAuxiliaryRectangleKeepsItsLastPlace) {
  class CLimited : public CFTracker {
  public:
    bool IsRectAllowed(CRect& rect, bool) override { return rect.Width() < 40 || rect.Width() > 90; }
  } tracker;
  tracker.m_rect = CRect(0, 0, 100, 50);
  tracker.AddRect(CRect(0, 0, 20, 20), false);
  During([&] {
    Move(Window(), QPoint(150, 25));
    Move(Window(), QPoint(250, 25));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(250, 25));
  });
  EXPECT_TRUE(tracker.TrackEx(&view, CPoint(100, 25), TRUE));
  EXPECT_EQ(tracker.m_rect.right, 250);
  CRect aux;
  ASSERT_TRUE(tracker.GetAuxFinalRect(aux, 0));
  EXPECT_EQ(aux.Width(), 30);
}

TEST(Tracker, TheDragScrollSettingsDefaultWithoutAProfile) {
  const CFTracker::CDragScroll& settings = CFTracker::DragScrollSettings();
  EXPECT_EQ(settings.inset, 11);
  EXPECT_EQ(settings.delay, 50);
  EXPECT_EQ(settings.interval, 50);
}

// A window that goes away ends the loop: no drag outlives its view.
TEST(Tracker, AHiddenViewEndsTheLoop) {
  CTestView view;
  ASSERT_TRUE(view.CreateView(nullptr, CRect(0, 0, 200, 200)));
  CFTracker tracker;
  tracker.m_rect = CRect(10, 10, 50, 50);
  During([&] {
    Move(view.GetSafeHwnd(), QPoint(80, 80));
    view.ShowWindow(SW_HIDE);
  });
  EXPECT_FALSE(tracker.TrackEx(&view, CPoint(50, 50), TRUE));
  EXPECT_EQ(tracker.m_rect.right, 50);
}

}  // namespace
