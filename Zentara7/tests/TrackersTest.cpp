// The tools' trackers on the real view: handles just inside a small rectangle, the move flag of a
// move band, the limits of a page margin, and the inches a resize keeps.
#include <QTest>
#include <QTimer>
#include <functional>

#include "ChartWindowFixture.h"
#include "MouseGestures.h"
#include "ZTChart/elements/chart/CPageSettings.h"
#include "controllers/LineTrackers.h"
#include "controllers/MoveTrackers.h"

namespace chartwin {
namespace {

class TrackersTest : public ChartWindowTest {
protected:
  void SetUp() override {
    ChartWindowTest::SetUp();
    view = Open();
    tool = view->GetViewport().GetController();
    ASSERT_TRUE(tool);
  }
  QWidget* Window() const { return view->GetSafeHwnd(); }
  // The gesture runs once the tracker's loop is going: moves with the button held, then the release.
  void During(std::vector<QPoint> moves) {
    QTimer::singleShot(0, [this, moves] {
      for (const QPoint& at : moves) MoveHeld(Window(), at);
      QTest::mouseRelease(Window(), Qt::LeftButton, {}, moves.back());
    });
  }

  CZentaraView* view = nullptr;
  CZTController* tool = nullptr;
};

TEST_F(TrackersTest, ASmallRectangleIsResizedFromJustInsideItsHandles) {
  struct Case {
    CPoint press, movedTo;
    int handle;
  };
  // A 6 x 6 rectangle: its handles lie outside it, a press 2 pixels inside a corner still takes it.
  for (const Case& c : {Case{{104, 104}, {107, 107}, CRectTracker::hitBottomRight},
                        Case{{102, 102}, {99, 99}, CRectTracker::hitTopLeft},
                        Case{{104, 102}, {107, 99}, CRectTracker::hitTopRight}}) {
    CShapeTracker tracker(tool);
    tracker.SetDeviceRect(CRect(100, 100, 106, 106));
    EXPECT_EQ(tracker.HitTest(c.press), CRectTracker::hitMiddle);
    CPoint at = c.press;
    ASSERT_TRUE(tracker.HitHandleNear(at));
    EXPECT_EQ(at.x, c.movedTo.x);
    EXPECT_EQ(at.y, c.movedTo.y);
    During({QPoint(at.x, at.y) + QPoint(c.movedTo.x > 103 ? 20 : -20, c.movedTo.y > 103 ? 20 : -20)});
    EXPECT_TRUE(tracker.TrackInView(at, true));
    EXPECT_EQ(tracker.GetLastHandle(), c.handle);
  }
  // Far from a tiny rectangle nothing is taken.
  CShapeTracker tracker(tool);
  tracker.SetDeviceRect(CRect(100, 100, 106, 106));
  CPoint far(140, 140);
  EXPECT_FALSE(tracker.HitHandleNear(far));
}

TEST_F(TrackersTest, AMoveBandIsAMoveOnlyBeyondFourPixels) {
  struct Case {
    QPoint by;
    bool moved;
  };
  const CDRect object(1, 1, 2, 1.5);
  for (const Case& c : {Case{{4, 0}, false}, Case{{5, 0}, true}, Case{{-3, 4}, false}, Case{{0, -5}, true}}) {
    CMoveRectTracker tracker(tool, &object, false);
    During({QPoint(200, 200) + c.by});
    tracker.TrackRubberBandInView(CPoint(200, 200), true);
    EXPECT_EQ(tracker.IsMoved(), c.moved) << c.by.x() << "," << c.by.y();
    SIZE offset;
    tracker.GetOffset(offset);
    EXPECT_EQ(offset.cx, c.by.x());
    EXPECT_EQ(offset.cy, c.by.y());
  }
}

TEST_F(TrackersTest, TheLeftPageMarginStopsAtThePrintersMarginAndAtAThirdOfThePaper) {
  CPageSettings* settings = view->GetZTChart()->GetPageSettings(false);
  ASSERT_TRUE(settings);
  settings->paperWidth = 8.5;
  settings->paperHeight = 11;
  settings->printerMargins.left = 0.25;
  // The page as the chart draws it, without the room the window leaves around it.
  CDRect drawn = view->GetZTChart()->GetBackgroundRect();
  view->ABStoDP(drawn);
  const CRect page(LONG(drawn.left + 0.5), LONG(drawn.top + 0.5), LONG(drawn.right + 0.5), LONG(drawn.bottom + 0.5));
  CDSize paper(settings->paperWidth, 0.25);
  view->ABStoDP(paper);
  const LONG third = LONG(paper.cx + 0.5) / 3, least = LONG(paper.cy + 0.5);
  struct Case {
    LONG draggedTo, stopsAt;
  };
  for (const Case& c : {Case{page.left, page.left + least}, Case{page.left + least + 7, page.left + least + 7},
                        Case{page.left + 2 * third, page.left + third}}) {
    CPgMarginsTracker tracker(tool, 0);
    RECT line;
    tracker.ConstrainRect(line, CRect(page.left + 10, page.top + 20, c.draggedTo, page.top + 20));
    EXPECT_EQ(line.left, c.stopsAt) << c.draggedTo;
    EXPECT_EQ(line.right, c.stopsAt);
    // The line spans the page.
    EXPECT_EQ(line.top, page.top);
    EXPECT_EQ(line.bottom, page.bottom);
  }
}

TEST_F(TrackersTest, AResizeKeepsTheInchesOfTheEdgesItDidNotMove) {
  struct Case {
    int handle;
    QPoint by;
    bool left, top, right, bottom;  // which coordinates change
  };
  const CDRect stored(1.0137, 1.0219, 2.0311, 1.5173);
  for (const Case& c : {Case{CRectTracker::hitRight, {25, 9}, false, false, true, false},
                        Case{CRectTracker::hitTopLeft, {-12, -8}, true, true, false, false},
                        Case{CRectTracker::hitBottom, {3, 14}, false, false, false, true}}) {
    CShapeTracker tracker(tool);
    tracker.SetAbsRect(stored);
    const CRect pixels = tracker.m_rect;
    const CPoint handles[] = {pixels.TopLeft(), {pixels.right, pixels.top}, pixels.BottomRight(),
                              {pixels.left, pixels.bottom}, {(pixels.left + pixels.right) / 2, pixels.top},
                              {pixels.right, (pixels.top + pixels.bottom) / 2},
                              {(pixels.left + pixels.right) / 2, pixels.bottom},
                              {pixels.left, (pixels.top + pixels.bottom) / 2}};
    CPoint at = handles[c.handle];
    // The handle square lies outside the edge: one pixel out.
    at.x += c.handle == CRectTracker::hitRight ? 1 : c.handle == CRectTracker::hitTopLeft ? -1 : 0;
    at.y += c.handle == CRectTracker::hitBottom ? 1 : c.handle == CRectTracker::hitTopLeft ? -1 : 0;
    ASSERT_EQ(tracker.HitTest(at), c.handle);
    During({QPoint(at.x, at.y) + c.by});
    ASSERT_TRUE(tracker.TrackInView(at, true));
    CDRect result;
    tracker.GetFinalAbsRect(result);
    EXPECT_EQ(result.left == stored.left, !c.left) << c.handle;
    EXPECT_EQ(result.top == stored.top, !c.top) << c.handle;
    EXPECT_EQ(result.right == stored.right, !c.right) << c.handle;
    EXPECT_EQ(result.bottom == stored.bottom, !c.bottom) << c.handle;
  }
}

TEST_F(TrackersTest, AHorizontalSegmentKeepsItsExtentOrItsOverlap) {
  CDRect segment(1, 1.5, 2, 1.5);
  CHorSegmentTracker tracker(tool, segment);
  const CRect initial = tracker.m_rect;
  RECT out;
  // Moved as a whole it keeps its x extent.
  tracker.SetWholeSegment(true);
  tracker.ConstrainRect(out, CRect(initial.left + 30, initial.top + 12, initial.right + 30, initial.bottom + 12));
  EXPECT_EQ(out.left, initial.left);
  EXPECT_EQ(out.right, initial.right);
  EXPECT_EQ(out.top, initial.top + 12);
  // Its left end dragged past the right end stops there, on the segment's height.
  tracker.SetWholeSegment(false);
  tracker.ConstrainRect(out, CRect(initial.right + 40, initial.top + 9, initial.right, initial.bottom + 9));
  EXPECT_EQ(out.left, initial.right);
  EXPECT_EQ(out.top, initial.top);
}

TEST_F(TrackersTest, TheBandIsDrawnOverTheChartWhileItRunsAndGoesWithIt) {
  // Dark pixels along the band's top edge.
  auto darkOnEdge = [this] {
    const QImage shot = Window()->grab().toImage();
    int dark = 0;
    for (int x = 200; x < 260; ++x) dark += qGray(shot.pixel(x, 200)) < 64;
    return dark;
  };
  const int before = darkOnEdge();
  CZTSelectTracker band(tool);
  int during = 0;
  bool registered = false;
  QTimer::singleShot(0, [&] {
    MoveHeld(Window(), QPoint(260, 240));
    registered = tool->GetTracker() == &band;
    during = darkOnEdge();
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(260, 240));
  });
  EXPECT_TRUE(band.TrackRubberBandInView(CPoint(200, 200), true));
  EXPECT_TRUE(registered);
  EXPECT_GT(during, before + 10);
  EXPECT_EQ(tool->GetTracker(), nullptr);
  Pump();
  EXPECT_EQ(darkOnEdge(), before);
}

}  // namespace
}  // namespace chartwin
