// The select tool's trackers on a real chart window: an end of a selected free line dragged.
#include <cmath>

#include "ToolFixture.h"
#include "VLZtxx/records/CLineStyle.h"
#include "document/ModelProperties.h"

namespace chartwin {
namespace {

constexpr UINT kSelectCommand = 251, kDiagonalLineTool = 249;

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
};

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

}  // namespace
}  // namespace chartwin
