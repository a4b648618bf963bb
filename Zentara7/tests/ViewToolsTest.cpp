// The view tools and the auxiliary-line tool: zooming onto a rectangle, panning, and auxiliary
// lines between box edges with the edge highlight.
#include <cmath>

#include "ToolFixture.h"
#include "controllers/NewAuxLineController.h"
#include "vlx/XChart.h"

namespace chartwin {
namespace {

constexpr UINT kZoomTool = 32800, kPanTool = 32801, kAuxLineTool = 250;

class ViewToolsTest : public ToolTest {
protected:
  // A point inside the box, left of its middle, away from its symbols.
  QPoint Inside(CZTBox* box) const {
    CDRect rect = box->GetDrawRect();
    view->ABStoDP(rect);
    return QPoint(int(rect.left + rect.Width() / 3), int(rect.top + rect.Height() / 2));
  }
  std::vector<CZTBox*> Targets() const {
    std::vector<CZTBox*> boxes;
    CRect client = view->GetClientRect();
    for (CZTBox* box : Boxes(view)) {
      const QPoint at = Inside(box);
      if (box->IsSelectable() && !box->IsIntermediate() && !box->IsHiddenBox() && client.PtInRect(CPoint(at.x(), at.y())))
        boxes.push_back(box);
    }
    return boxes;
  }
};

TEST_F(ViewToolsTest, AZoomRectangleHalfAsWideAsTheWindowZoomsByTheHeightRatio) {
  const CRect client = view->GetClientRect();
  const CRect area = ChartArea();
  // A rectangle inside the chart, half as wide and a little less high than the window.
  const QPoint from(std::max(area.left, client.left) + 10, std::max(area.top, client.top) + 10);
  const QPoint to(from.x() + client.Width() / 2, std::min<int>(from.y() + client.Height() - 40, std::min(area.bottom, client.bottom) - 10));
  ASSERT_GT(to.y() - from.y(), 20);
  const double zoom = view->GetZoomLevel();
  Choose(kZoomTool);
  ASSERT_EQ(Kind(), 7);
  PressAndDrag(Window(), from, {(from + to) / 2, to});
  const double expected = zoom * std::min(double(client.Width()) / (to.x() - from.x()), double(client.Height()) / (to.y() - from.y()));
  EXPECT_NEAR(view->GetZoomLevel(), expected, expected * 0.05);
  EXPECT_EQ(Kind(), 7);
}

TEST_F(ViewToolsTest, APanReleasedOutsideTheChartEnds) {
  const std::vector<CZTBox*> boxes = Targets();
  ASSERT_FALSE(boxes.empty());
  Choose(kPanTool);
  ASSERT_EQ(Kind(), 8);
  const QPoint from = Inside(boxes.front());
  QTest::mouseMove(Window(), from);
  QTest::mousePress(Window(), Qt::LeftButton, {}, from);
  EXPECT_TRUE(view->IsPanning());
  MoveHeld(Window(), from + QPoint(-20, -10));
  QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(2, 2));
  Pump();
  EXPECT_FALSE(view->IsPanning());
}

TEST_F(ViewToolsTest, AnAuxiliaryLineJoinsTwoBoxesButNotABoxToItselfOrToEmptyChart) {
  const std::vector<CZTBox*> boxes = Targets();
  ASSERT_GE(boxes.size(), 2u);
  Choose(kAuxLineTool);
  ASSERT_EQ(Kind(), 23);
  auto* tool = dynamic_cast<CNewAuxLineController*>(Tool());
  ASSERT_TRUE(tool);
  XPtr<XIterator> lines;
  const auto count = [&] {
    view->GetXChart()->EnumAuxLines(&lines);
    return lines ? lines->GetSize() : 0;
  };
  const LONG before = count();
  const std::optional<QPoint> empty = EmptyPlace();
  ASSERT_TRUE(empty);
  PressAndDrag(Window(), Inside(boxes[0]), {Inside(boxes[0]) + QPoint(3, 3)});
  EXPECT_EQ(count(), before);
  PressAndDrag(Window(), Inside(boxes[0]), {*empty});
  EXPECT_EQ(count(), before);
  PressAndDrag(Window(), Inside(boxes[0]), {Inside(boxes[1])});
  EXPECT_EQ(count(), before + 1);
  EXPECT_EQ(Kind(), 23);
  EXPECT_FALSE(tool->GetHighlightedBox(view));
  // Over a box its edge shows; over the next one only that one.
  EXPECT_EQ(CursorAt(Inside(boxes[0])), CZTController::GetToolCursor(CNewAuxLineController::kCursorEdge));
  EXPECT_EQ(tool->GetHighlightedBox(view), boxes[0]);
  CursorAt(Inside(boxes[1]));
  EXPECT_EQ(tool->GetHighlightedBox(view), boxes[1]);
}

}  // namespace
}  // namespace chartwin
