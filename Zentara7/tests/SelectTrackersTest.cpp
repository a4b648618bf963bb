// The select tool's trackers on a real chart window: an end of a selected free line dragged,
// box handles and auxiliary lines dragged.
#include <cmath>

#include "ToolFixture.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CSubTitleStyle.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/lines/CZTAuxLine.h"
#include "ZTChart/elements/page/CZTTitle.h"
#include "controllers/SelectController.h"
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
  // Shown boxes that own no sub-chart, in the chart's order.
  std::vector<XChPosition*> PlainBoxes() const {
    std::vector<XChPosition*> found;
    for (CZTBox* box : Boxes(view))
      if (box->IsSelectable() && !box->IsIntermediate() && !box->GetChildSubChart() && SelectionRect(box).Width() > 0)
        found.push_back(box->GetXPosition());
    return found;
  }
  // A new auxiliary line between the boxes' edges, selected: the chart's last line.
  CZTAuxLine* SelectedAuxLine(XChPosition* from, EBoxEdge fromEdge, XChPosition* to, EBoxEdge toEdge) {
    if (!document->GetModel().InsertAuxLine(nullptr, from, to, fromEdge, toEdge)) return nullptr;
    Pump();
    const CZTAuxLineList& lines = view->GetZTChart()->GetAuxLineList();
    CZTAuxLine* line = lines.IsEmpty() ? nullptr : lines.GetTail();
    if (line) view->SetActiveElement(line, true, true, true);
    Pump();
    return line;
  }
  CZTAuxLine* AuxLineOf(vlx::XObj* object) const {
    return dynamic_cast<CZTAuxLine*>(view->GetZTChart()->Find(object, true));
  }
  static CAuxLineStyle AuxStyleOf(vlx::XObj* line) {
    const XPtr<XProperty> style = ReadProperty(line, XP_AUX_LINE);
    return style ? dynamic_cast<CAuxLineStyle&>(*style) : CAuxLineStyle();
  }
  // A line from the bottom of a box to the top of its first subordinate, along a stored course:
  // short stubs and a middle leg half an inch to the left; selected.
  static constexpr double kCourse[3] = {0.05, 0.5, -0.05};
  CZTAuxLine* SelectedLineWithCourse() {
    CZTBox* manager = nullptr;
    for (XChPosition* position : PlainBoxes()) {
      CZTBox* child = BoxOf(position)->GetFirstChild(true);
      if (child && child->IsSelectable() && !child->GetChildSubChart()) manager = BoxOf(position);
      if (manager) break;
    }
    if (!manager) return nullptr;
    XChPosition* top = manager->GetXPosition();
    XChPosition* below = manager->GetFirstChild(true)->GetXPosition();
    CZTAuxLine* line = SelectedAuxLine(top, EDGE_BOTTOM, below, EDGE_TOP);
    XPtr<XChRecord> one, two;
    if (!line || !top->GetRecord(&one) || !below->GetRecord(&two)) return nullptr;
    vlx::XObj* object = line->GetXObj();
    CAuxLineStyle course(CAuxLineStyle::M_POSITION_ONE | CAuxLineStyle::M_EDGE_ONE | CAuxLineStyle::M_POSITION_TWO |
                         CAuxLineStyle::M_EDGE_TWO | CAuxLineStyle::M_DISPLACEMENT);
    course.positionOne = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(one.get()));
    course.edgeOne = EDGE_BOTTOM;
    course.positionTwo = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(two.get()));
    course.edgeTwo = EDGE_TOP;
    course.displacement.SetArray(3, kCourse);
    if (!document->GetModel().ChangeObjectProperties(object, MakeProperty(XP_AUX_LINE, course).get(), 3, 0)) return nullptr;
    Pump();
    line = AuxLineOf(object);
    if (!line || line->GetPoints().size() != 6) return nullptr;
    view->SetActiveElement(line, true, true, true);
    Pump();
    return line;
  }
  // A point of the route's middle leg where a press takes the leg, not its neighbours or a
  // connector.
  std::optional<QPoint> MiddleLegGrip(CZTAuxLine* line) const {
    const std::vector<CDPoint>& route = line->GetPoints();
    for (QPoint at = Device(route[2]); at.y() <= Device(route[3]).y(); at += QPoint(0, 1)) {
      CHitTestInfo hit;
      const auto* record = Tool()->HitTest(CPoint(at.x(), at.y()), hit)
                               ? dynamic_cast<const CAuxLineHitTestInfo*>(hit.GetElHitTestInfo())
                               : nullptr;
      if (record && record->IsMiddleSegment() && record->GetPointIndex() == 2) return at;
    }
    return std::nullopt;
  }
  // A point just inside the box's left edge, half way down.
  QPoint InsideLeftEdge(XChPosition* position) const {
    const CDRect rect = BoxOf(position)->GetRect(false);
    return Device(CDPoint(rect.left, (rect.top + rect.bottom) / 2)) + QPoint(2, 0);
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

// An auxiliary line's end dropped on another box reconnects to the edge nearest the drop and is
// routed anew, in one step that Undo takes back; dropped away from the boxes it stays where it was.
TEST_F(SelectTrackersTest, AnAuxiliaryLineEndDroppedOnAnotherBoxReconnectsToTheNearestEdge) {
  const std::vector<XChPosition*> boxes = PlainBoxes();
  ASSERT_GE(boxes.size(), 3u);
  CZTAuxLine* line = SelectedAuxLine(boxes[0], EDGE_BOTTOM, boxes[1], EDGE_TOP);
  ASSERT_TRUE(line);
  vlx::XObj* object = line->GetXObj();
  XChPosition* fixed = line->GetStartZTBox(1)->GetXPosition();
  XChPosition* grabbed = line->GetEndZTBox(1)->GetXPosition();
  const EBoxEdge fixedEdge = line->GetStartBoxEdge(1);
  XChPosition* other = boxes[2];
  const QPoint end = Device(line->GetPoints().back());
  const std::optional<QPoint> empty = EmptyPlace(8);
  ASSERT_TRUE(empty);

  int steps = Steps();
  PressAndDrag(Window(), end, {end + QPoint(4, 4), *empty});
  EXPECT_EQ(Steps(), steps);
  line = AuxLineOf(object);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->GetEndZTBox(1)->GetXPosition(), grabbed);

  view->SetActiveElement(line, true, true, true);
  Pump();
  steps = Steps();
  PressAndDrag(Window(), end, {end + QPoint(4, 4), InsideLeftEdge(other)});
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Resize auxiliary line"));
  EXPECT_EQ(AuxStyleOf(object).displacement.GetLength(), 0u);
  line = AuxLineOf(object);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->GetEndZTBox(1)->GetXPosition(), other);
  EXPECT_EQ(line->GetEndBoxEdge(1), ebeLeft);
  EXPECT_EQ(line->GetStartZTBox(1)->GetXPosition(), fixed);
  EXPECT_EQ(line->GetStartBoxEdge(1), fixedEdge);
  EXPECT_NEAR(line->GetPoints().back().x, BoxOf(other)->GetRect(false).left, 0.02);
  // Undo takes the line back to the box it came from, on the chart as shown.
  ASSERT_TRUE(document->GetModel().Undo());
  Pump();
  line = AuxLineOf(object);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->GetEndZTBox(1)->GetXPosition(), grabbed);
}

// While a line's end is dragged the edge of the box under the cursor is highlighted, one box at
// a time, and none away from the boxes or after the drop.
TEST_F(SelectTrackersTest, DraggingAnAuxiliaryLineEndHighlightsTheBoxUnderTheCursorOnly) {
  const std::vector<XChPosition*> boxes = PlainBoxes();
  ASSERT_GE(boxes.size(), 3u);
  CZTAuxLine* line = SelectedAuxLine(boxes[0], EDGE_BOTTOM, boxes[1], EDGE_TOP);
  ASSERT_TRUE(line);
  const std::optional<QPoint> empty = EmptyPlace(8);
  ASSERT_TRUE(empty);
  auto* tool = dynamic_cast<CSelectController*>(Tool());
  ASSERT_TRUE(tool);
  const QPoint end = Device(line->GetPoints().back());
  struct Seen {
    XChPosition* overBox;
    XChPosition* overOther;
    bool overEmpty;
  } seen{};
  const auto highlighted = [&]() -> XChPosition* {
    CZTBox* box = tool->GetHighlightedBox(view);
    return box ? box->GetXPosition() : nullptr;
  };
  QTest::mouseMove(Window(), end);
  QApplication::processEvents();
  QTimer::singleShot(0, Window(), [&] {
    MoveHeld(Window(), InsideLeftEdge(boxes[2]));
    seen.overBox = highlighted();
    MoveHeld(Window(), InsideLeftEdge(boxes[0]));
    seen.overOther = highlighted();
    MoveHeld(Window(), *empty);
    seen.overEmpty = highlighted() == nullptr;
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, *empty);
  });
  QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, end);
  Pump();
  EXPECT_EQ(seen.overBox, boxes[2]);
  EXPECT_EQ(seen.overOther, boxes[0]);
  EXPECT_TRUE(seen.overEmpty);
  EXPECT_FALSE(tool->IsConnectionHighlight());
  EXPECT_EQ(tool->GetHighlightedBox(view), nullptr);
}

// The middle leg of a stored course dragged sideways: only the middle offset changes, by the
// dragged distance at the current zoom; both stubs stay as they were.
TEST_F(SelectTrackersTest, AnAuxiliaryLinesMiddleSegmentDraggedChangesOnlyTheMiddleOffset) {
  CZTAuxLine* line = SelectedLineWithCourse();
  ASSERT_TRUE(line);
  vlx::XObj* object = line->GetXObj();
  const std::vector<CDPoint> before = line->GetPoints();
  const std::optional<QPoint> grip = MiddleLegGrip(line);
  ASSERT_TRUE(grip);
  const QPoint by(12, 0);
  const double moved = view->DPtoABS(by.x(), by.y()).cx;
  const int steps = Steps();
  PressAndDrag(Window(), *grip, {*grip + by / 3, *grip + by});
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Resize auxiliary line"));
  const XVariant stored = AuxStyleOf(object).displacement;
  ASSERT_EQ(stored.GetLength(), 3u);
  // A stub's length counts without its sign.
  EXPECT_NEAR(std::abs(stored.GetArray()[0]), std::abs(kCourse[0]), 1e-6);
  EXPECT_NEAR(stored.GetArray()[1], kCourse[1] - moved, 1e-6);
  EXPECT_NEAR(std::abs(stored.GetArray()[2]), std::abs(kCourse[2]), 1e-6);
  line = AuxLineOf(object);
  ASSERT_TRUE(line);
  const std::vector<CDPoint>& after = line->GetPoints();
  ASSERT_EQ(after.size(), before.size());
  for (int i : {2, 3}) EXPECT_NEAR(after[i].x - before[i].x, moved, 1e-6) << i;
  for (int i : {0, 1, 4, 5}) EXPECT_NEAR(after[i].x, before[i].x, 1e-6) << i;
}

// A comment's corner handle: a click changes nothing; a drag resizes the comment in one step and
// keeps its top-left corner where it was.
TEST_F(SelectTrackersTest, ACommentsCornerDraggedResizesItAndKeepsItsTopLeft) {
  CZTComment* comment = nullptr;
  for (CZTBox* box : Boxes(view))
    if (!comment) comment = box->GetComment();
  ASSERT_TRUE(comment);
  vlx::XObj* drawing = comment->GetXObj();
  view->Navigate(comment, true);
  view->SetActiveElement(comment, true, true, true);
  Pump();
  const CDRect before = StoredRect(drawing);
  const CDRect outline = SelectionRect(comment);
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
    EXPECT_NEAR(after.left, before.left, 1e-6) << test.name;
    EXPECT_NEAR(after.top, before.top, 1e-6) << test.name;
    EXPECT_NEAR(after.Width(), before.Width() + test.by.cx, 0.03) << test.name;
    EXPECT_NEAR(after.Height(), before.Height() + test.by.cy, 0.03) << test.name;
  }
  EXPECT_EQ(UndoText(), UndoOf("Resize object"));
}

// The inner edge of the left header part dragged sets the part's width; dragged past the chart's
// left edge, the width is 0, never negative. The drag starts at the edge's hot spot as the press
// on it would start it.
TEST_F(SelectTrackersTest, AHeaderPartsEdgeDraggedSetsItsWidthAndPastTheEdgeZero) {
  auto* tool = dynamic_cast<CSelectController*>(Tool());
  ASSERT_TRUE(tool);
  const auto width = [&](vlx::XObj* subTitle) {
    const XPtr<XProperty> stored = ReadProperty(subTitle, XP_SUBTITLE);
    return stored ? dynamic_cast<CSubTitleStyle&>(*stored).width : -1.0;
  };
  const CRect area = ChartArea();
  struct Case {
    const char* name;
    int to;  // the x the edge is dragged to
    double width;
  } cases[] = {
      {"inside", area.left + 120, view->DPtoABS(120, 0).cx},
      {"past the left edge", area.left - 40, 0.0},
  };
  for (const Case& test : cases) {
    auto* header = dynamic_cast<CZTHeader*>(view->GetZTChart()->GetTitle(1));
    ASSERT_TRUE(header);
    vlx::XObj* subTitle = header->GetXObj();
    const CDRect text = header->GetTextRect(false);
    const QPoint edge = Device(CDPoint(text.right, (text.top + text.bottom) / 2));
    const int steps = Steps();
    QTimer::singleShot(0, Window(), [&] {
      MoveHeld(Window(), edge + QPoint(test.to > edge.x() ? 3 : -3, 0));
      MoveHeld(Window(), QPoint(test.to, edge.y()));
      QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(test.to, edge.y()));
    });
    EXPECT_TRUE(tool->OnHeaderHit(header, ehtRight, CPoint(edge.x(), edge.y()), 0)) << test.name;
    Pump();
    EXPECT_EQ(Steps(), steps + 1) << test.name;
    EXPECT_NEAR(width(subTitle), test.width, 0.02) << test.name;
  }
}

// Over an auxiliary line the select tool shows the line cursor; once the line is selected, its
// middle leg shows the way it moves.
TEST_F(SelectTrackersTest, AnAuxiliaryLinesCursorIsTheLineCursorAndOnItsSelectedMiddleLegTheWayItMoves) {
  CZTAuxLine* line = SelectedLineWithCourse();
  ASSERT_TRUE(line);
  const std::optional<QPoint> grip = MiddleLegGrip(line);
  ASSERT_TRUE(grip);
  EXPECT_EQ(CursorAt(*grip), LoadCursor(nullptr, IDC_SIZEWE));
  view->ClearSelection(true, true);
  Pump();
  ASSERT_TRUE(CZTController::GetToolCursor(1041));
  EXPECT_EQ(CursorAt(*grip), CZTController::GetToolCursor(1041));
}

}  // namespace
}  // namespace chartwin
