// The select tool's connector segments on a real chart window: the bus of a branch dragged down
// moves it in one step; a segment whose place nothing stores is not dragged.
#include <cmath>
#include <optional>

#include "ToolFixture.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "ZTChart/elements/lines/CZTConnectorSegment.h"
#include "ZTChart/elements/lines/SegmentAdjuster.h"
#include "controllers/SelectController.h"
#include "document/ModelProperties.h"
#include "vlx/XChPosition.h"

namespace chartwin {
namespace {

class SelectSegmentsTest : public ToolTest {
protected:
  QPoint Device(const CDPoint& point) const {
    CDPoint at = point;
    view->ABStoDP(at);
    return QPoint(int(std::lround(at.x)), int(std::lround(at.y)));
  }
  // A shown segment whose middle a press hits, with an adjuster of its body or without one.
  CZTConnectorSegment* Segment(bool adjusted, bool horizontal) const {
    CZTElementList segments(false);
    view->GetZTChart()->GetConnectLineSegmentList(segments);
    for (CZTElement* element : segments) {
      auto* segment = dynamic_cast<CZTConnectorSegment*>(element);
      const bool flat = segment->GetStartPoint().y == segment->GetEndPoint().y;
      const QPoint from = Device(segment->GetStartPoint()), to = Device(segment->GetEndPoint());
      if (segment->IsHidden() || flat != horizontal || (from - to).manhattanLength() < 20) continue;
      if (CSegmentAdjuster::Find(*segment, CSegmentAdjuster::kBody).has_value() != adjusted) continue;
      CHitTestInfo hit;
      const QPoint middle = (from + to) / 2;
      if (Tool()->HitTest(CPoint(middle.x(), middle.y()), hit) && hit.GetHitElement() == segment) return segment;
    }
    return nullptr;
  }
  static double DropOf(XChPosition* position) {
    const XPtr<XProperty> stored = ReadProperty(position, XP_BRANCH_LAYOUT);
    return stored ? dynamic_cast<CBranchLayout&>(*stored).displacement.second : 0.0;
  }
  // The selected segment pressed at its middle and dragged by the offset.
  void Drag(CZTConnectorSegment* segment, QPoint by) {
    view->SetActiveElement(segment, true, true, true);
    Pump();
    const QPoint middle = (Device(segment->GetStartPoint()) + Device(segment->GetEndPoint())) / 2;
    PressAndDrag(Window(), middle, {middle + by / 2, middle + by});
  }
};

// The layout places lines to a 144th of an inch.
constexpr double kLayoutUnit = 1.0 / 144;

// The bus lies the branch drop below the spacing under the box: dragged 24 pixels down, the drop
// grows by 24 pixels in inches and the bus lies there after the layout; Undo puts it back.
TEST_F(SelectSegmentsTest, ABranchsBusDraggedDownMovesTheBusByTheDraggedDistanceInOneStep) {
  CZTConnectorSegment* bus = Segment(true, true);
  ASSERT_TRUE(bus);
  const std::optional<CSegmentAdjuster> adjuster = CSegmentAdjuster::Find(*bus, CSegmentAdjuster::kBody);
  XPtr<XChPosition> manager(adjuster->GetPosition());
  const double drop = DropOf(manager.get()), y = bus->GetStartPoint().y;
  const double moved = view->DPtoABS(0, 24).cy;
  const int steps = Steps();
  Drag(bus, QPoint(0, 24));
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Resize connector"));
  EXPECT_NEAR(DropOf(manager.get()), drop + moved, 1e-9);
  bool found = false;
  CZTElementList segments(false);
  view->GetZTChart()->GetConnectLineSegmentList(segments);
  for (CZTElement* element : segments) {
    auto* piece = dynamic_cast<CZTConnectorSegment*>(element);
    const std::optional<CSegmentAdjuster> on = CSegmentAdjuster::Find(*piece, CSegmentAdjuster::kBody);
    if (on && on->GetPosition() == manager.get()) found = found || std::abs(piece->GetStartPoint().y - (y + moved)) < kLayoutUnit;
  }
  EXPECT_TRUE(found);
  Run(view, 33092);
  Pump();
  EXPECT_NEAR(DropOf(manager.get()), drop, 1e-9);
}

// The stem's end at the bus dragged along the stem moves the bus with it; its end at the box has
// no stored place, and a drag there changes nothing. At the bus the bus's own pieces take the
// press, so the far end is handed to the tracker as its handle's hit.
TEST_F(SelectSegmentsTest, TheStemsEndAtTheBusDraggedAlongItMovesTheBusAndItsOtherEndStays) {
  CZTElementList segments(false);
  view->GetZTChart()->GetConnectLineSegmentList(segments);
  CZTConnectorSegment* stem = nullptr;
  for (CZTElement* element : segments) {
    auto* piece = dynamic_cast<CZTConnectorSegment*>(element);
    const QPoint from = Device(piece->GetStartPoint()), to = Device(piece->GetEndPoint());
    if (!piece->IsHidden() && (from - to).manhattanLength() >= 12 && CSegmentAdjuster::Find(*piece, CSegmentAdjuster::kFarEnd))
      stem = piece;
  }
  ASSERT_TRUE(stem);
  XPtr<XChPosition> manager(CSegmentAdjuster::Find(*stem, CSegmentAdjuster::kFarEnd)->GetPosition());
  ASSERT_GT(stem->GetEndPoint().y, stem->GetStartPoint().y);
  const QPoint start = Device(stem->GetStartPoint()), end = Device(stem->GetEndPoint());
  const double drop = DropOf(manager.get());
  view->SetActiveElement(stem, true, true, true);
  Pump();
  int steps = Steps();
  PressAndDrag(Window(), start, {start + QPoint(0, 6), start + QPoint(0, 12)});
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(DropOf(manager.get()), drop);

  auto* tool = dynamic_cast<CSelectController*>(Tool());
  ASSERT_TRUE(tool);
  CHitTestInfo hit;
  hit.SetHit(stem, std::make_unique<CElHitTestInfo>(EHitTestType(5)));
  QTimer::singleShot(0, Window(), [&] {
    MoveHeld(Window(), end + QPoint(0, 6));
    MoveHeld(Window(), end + QPoint(0, 12));
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, end + QPoint(0, 12));
  });
  EXPECT_EQ(tool->TrackConnectorSegment(stem, hit, end.x(), end.y()), 0);
  Pump();
  EXPECT_EQ(UndoText(), UndoOf("Resize connector"));
  // The end lands on the pixel the mouse left it at.
  EXPECT_NEAR(DropOf(manager.get()), drop + view->DPtoABS(0, 12).cy, view->DPtoABS(0, 1).cy);
}

// A drop line to a box: nothing stores where it lies, so a drag changes nothing and its cursor is
// the tool's own; the bus shows the up-and-down cursor.
TEST_F(SelectSegmentsTest, ASegmentWithoutAStoredPlaceIsNotDraggedAndShowsNoMoveCursor) {
  CZTConnectorSegment* drop = Segment(false, false);
  ASSERT_TRUE(drop);
  const int steps = Steps();
  Drag(drop, QPoint(20, 0));
  EXPECT_EQ(Steps(), steps);
  auto* tool = dynamic_cast<CSelectController*>(Tool());
  ASSERT_TRUE(tool);
  const auto cursorOver = [&](CZTConnectorSegment* segment) {
    view->SetActiveElement(segment, true, true, true);
    Pump();
    const QPoint middle = (Device(segment->GetStartPoint()) + Device(segment->GetEndPoint())) / 2;
    CHitTestInfo hit;
    return Tool()->HitTest(CPoint(middle.x(), middle.y()), hit) &&
           tool->SegmentCursor(hit.GetHitElement(), hit, CPoint(middle.x(), middle.y()));
  };
  EXPECT_FALSE(cursorOver(Segment(false, false)));
  CZTConnectorSegment* bus = Segment(true, true);
  ASSERT_TRUE(bus);
  EXPECT_TRUE(cursorOver(bus));
}

}  // namespace
}  // namespace chartwin
