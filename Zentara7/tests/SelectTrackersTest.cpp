// The select tool's trackers on a real chart window: an end of a selected free line dragged,
// box handles dragged.
#include <cmath>

#include "ToolFixture.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "document/ModelProperties.h"

namespace chartwin {
namespace {

constexpr UINT kSelectCommand = 251, kDiagonalLineTool = 249, kRectangleTool = 252;

class SelectTrackersTest : public ToolTest {
protected:
  QPoint Device(const CDPoint& point) const {
    CDPoint at = point;
    view->ABStoDP(at);
    return QPoint(int(std::lround(at.x)), int(std::lround(at.y)));
  }
  static LONG DirectionOf(vlx::XObj* drawing) {
    const XPtr<XProperty> line = ReadProperty(drawing, XP_LINE);
    return line ? dynamic_cast<CLineStyle&>(*line).direction : -1;
  }
  static std::pair<double, double> MinSizeOf(XChPosition* position) {
    const XPtr<XProperty> layout = ReadProperty(position, XP_POS_LAYOUT);
    return layout ? dynamic_cast<CPosLayout&>(*layout).minSize : std::pair(-1.0, -1.0);
  }
  static CDRect SelectionRect(CZTElement* element) {
    CSelectionInfo info;
    return element && element->GetSelInfo(info) ? info.GetRect() : CDRect();
  }
  // Boxes without a sub-chart of their own, the last of them active.
  std::vector<XChPosition*> SelectBoxes(size_t count) {
    std::vector<XChPosition*> positions;
    for (CZTBox* box : Boxes(view)) {
      if (positions.size() == count) break;
      if (!box->IsSelectable() || box->GetChildSubChart() || SelectionRect(box).Width() <= 0) continue;
      view->SetActiveElement(box, positions.empty(), false, true);
      positions.push_back(box->GetXPosition());
    }
    Pump();
    return positions;
  }
  static CDRect StoredRect(vlx::XObj* drawing) {
    const XPtr<XProperty> style = ReadProperty(drawing, XP_DRAWING);
    if (!style) return CDRect();
    const CDoubleRect& rect = dynamic_cast<CDrawingStyle&>(*style).rect;
    return CDRect(rect.left, rect.top, rect.right, rect.bottom);
  }
  CZTBox* BoxOf(XChPosition* position) const {
    return dynamic_cast<CZTBox*>(view->GetZTChart()->Find(position, true));
  }
};

// A corner of one of three selected boxes dragged outwards: all three grow, in one step.
TEST_F(SelectTrackersTest, ACornerOfOneOfThreeSelectedBoxesResizesAllThreeInOneStep) {
  const std::vector<XChPosition*> positions = SelectBoxes(3);
  ASSERT_EQ(positions.size(), 3u);
  std::vector<double> widths;
  for (XChPosition* position : positions) widths.push_back(SelectionRect(BoxOf(position)).Width());
  const CDRect active = SelectionRect(BoxOf(positions.back()));
  const QPoint corner = Device(CDPoint(active.right, active.bottom));
  const int steps = Steps();
  PressAndDrag(Window(), corner, {corner + QPoint(5, 5), corner + QPoint(30, 20)});
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Resize box"));
  for (size_t i = 0; i < positions.size(); ++i) {
    EXPECT_GT(MinSizeOf(positions[i]).first, 0.0) << i;
    EXPECT_GT(SelectionRect(BoxOf(positions[i])).Width(), widths[i] + 0.05) << i;
  }
}

// A press on a box's handle released where it was is a click; a bottom edge dragged above the
// top leaves a height of 0, never a negative one (the margins inside exceed what is left).
TEST_F(SelectTrackersTest, ABoxHandleClickedChangesNothingAndABottomAboveTheTopGivesHeightZero) {
  const std::vector<XChPosition*> positions = SelectBoxes(1);
  ASSERT_EQ(positions.size(), 1u);
  const CDRect rect = SelectionRect(BoxOf(positions[0]));
  const QPoint bottom = Device(CDPoint((rect.left + rect.right) / 2, rect.bottom));
  const int height = bottom.y() - Device(CDPoint(rect.left, rect.top)).y();
  struct Case {
    const char* name;
    std::vector<QPoint> path;
    int steps;
  } cases[] = {
      {"click", {bottom}, 0},
      {"just above the top", {bottom + QPoint(0, -5), bottom + QPoint(0, -height - 2)}, 1},
  };
  for (const Case& test : cases) {
    const int steps = Steps();
    PressAndDrag(Window(), bottom, test.path);
    EXPECT_EQ(Steps(), steps + test.steps) << test.name;
  }
  EXPECT_EQ(MinSizeOf(positions[0]).second, 0.0);
  EXPECT_GE(MinSizeOf(positions[0]).first, 0.0);
}

// A line drawn from right to left and dragged by an end keeps its direction: the dragged end
// moves, the other stays, in one step.
TEST_F(SelectTrackersTest, ALineDrawnRightToLeftKeepsItsDirectionWhenAnEndIsDragged) {
  const std::optional<QPoint> empty = EmptyPlace(80);
  ASSERT_TRUE(empty);
  struct Case {
    QPoint from, to;
    LONG direction;
  } cases[] = {
      {*empty + QPoint(60, 60), *empty + QPoint(10, 10), 7},
      {*empty + QPoint(60, 10), *empty + QPoint(10, 60), 8},
  };
  for (const Case& test : cases) {
    Choose(kDiagonalLineTool);
    PressAndDrag(Window(), test.from, {(test.from + test.to) / 2, test.to});
    Choose(kSelectCommand);
    vlx::XObj* drawing = document->GetModel().GetLastInsertedObject();
    ASSERT_EQ(DirectionOf(drawing), test.direction);
    auto* line = dynamic_cast<CZTFreeObjLine*>(LastMade());
    ASSERT_TRUE(line);
    view->SetActiveElement(line, true, true, true);
    Pump();
    const CDPoint start = line->GetStartPoint(), end = line->GetEndPoint();
    const QPoint grip = Device(end);
    const int steps = Steps();
    PressAndDrag(Window(), grip, {grip + QPoint(-3, 0), grip + QPoint(-8, 0)});
    EXPECT_EQ(Steps(), steps + 1) << test.direction;
    EXPECT_EQ(DirectionOf(drawing), test.direction);
    auto* moved = dynamic_cast<CZTFreeObjLine*>(view->GetZTChart()->Find(drawing, true));
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved->GetStartPoint().x, start.x, 0.02) << test.direction;
    EXPECT_NEAR(moved->GetStartPoint().y, start.y, 0.02) << test.direction;
    EXPECT_LT(moved->GetEndPoint().x, end.x - 0.02) << test.direction;
    EXPECT_NEAR(moved->GetEndPoint().y, end.y, 0.02) << test.direction;
  }
}

// A shape's corner handle: a click changes nothing; a drag stores the larger placement in one
// step, its top-left kept.
TEST_F(SelectTrackersTest, AShapesCornerHandleDraggedStoresTheNewPlacementInOneStep) {
  const std::optional<QPoint> empty = EmptyPlace(120);
  ASSERT_TRUE(empty);
  Choose(kRectangleTool);
  PressAndDrag(Window(), *empty, {*empty + QPoint(20, 20), *empty + QPoint(50, 40)});
  Choose(kSelectCommand);
  vlx::XObj* drawing = document->GetModel().GetLastInsertedObject();
  CZTFreeObj* shape = LastMade();
  ASSERT_TRUE(shape);
  view->SetActiveElement(shape, true, true, true);
  Pump();
  const CDRect before = StoredRect(drawing);
  const CDRect outline = SelectionRect(shape);
  const QPoint corner = Device(CDPoint(outline.right, outline.bottom));
  const CDSize grown = view->DPtoABS(30, 20);
  struct Case {
    const char* name;
    std::vector<QPoint> path;
    int steps;
    CDSize by;
  } cases[] = {
      {"click", {corner}, 0, CDSize()},
      {"drag", {corner + QPoint(5, 5), corner + QPoint(30, 20)}, 1, grown},
  };
  for (const Case& test : cases) {
    const int steps = Steps();
    PressAndDrag(Window(), corner, test.path);
    EXPECT_EQ(Steps(), steps + test.steps) << test.name;
    const CDRect after = StoredRect(drawing);
    EXPECT_NEAR(after.left, before.left, 0.02) << test.name;
    EXPECT_NEAR(after.top, before.top, 0.02) << test.name;
    EXPECT_NEAR(after.Width(), before.Width() + test.by.cx, 0.03) << test.name;
    EXPECT_NEAR(after.Height(), before.Height() + test.by.cy, 0.03) << test.name;
  }
  EXPECT_EQ(UndoText(), UndoOf("Resize object"));
}

// A box selected with a shape follows the shape's corner, in the shape's step.
TEST_F(SelectTrackersTest, ABoxSelectedWithAShapeGrowsWithItInOneStep) {
  const std::optional<QPoint> empty = EmptyPlace(120);
  ASSERT_TRUE(empty);
  Choose(kRectangleTool);
  PressAndDrag(Window(), *empty, {*empty + QPoint(20, 20), *empty + QPoint(50, 40)});
  Choose(kSelectCommand);
  const std::vector<XChPosition*> boxes = SelectBoxes(1);
  ASSERT_EQ(boxes.size(), 1u);
  const double width = SelectionRect(BoxOf(boxes[0])).Width();
  CZTFreeObj* shape = LastMade();
  view->SetActiveElement(shape, false, false, true);
  Pump();
  const CDRect outline = SelectionRect(shape);
  const QPoint corner = Device(CDPoint(outline.right, outline.bottom));
  const int steps = Steps();
  PressAndDrag(Window(), corner, {corner + QPoint(5, 5), corner + QPoint(30, 20)});
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Resize object"));
  EXPECT_GT(SelectionRect(BoxOf(boxes[0])).Width(), width + 0.05);
}

}  // namespace
}  // namespace chartwin
