// The sub-chart break commands on a real chart window: breaks at two boxes in one step, removing
// one break and all of them, and Up only below the top sub-chart.
#include "ToolFixture.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"

namespace chartwin {
namespace {

constexpr UINT kInsertBreaks = 400, kRemoveBreak = 401, kRemoveAll = 33039, kUp = 402;

class SubChartBreakTest : public ToolTest {
protected:
  LONG SubCharts() const {
    XPtr<XIterator> all;
    view->GetXChart()->EnumSubCharts2(&all);
    return all ? all->GetSize() : 0;
  }
  // Two boxes that may root sub-charts, neither below the other.
  std::vector<CZTBox*> Breakable() const {
    std::vector<CZTBox*> found;
    for (CZTBox* box : Boxes(view))
      if (found.size() < 2 && view->CanBreakAt(box, true) && box->GetLevel() >= 2 &&
          (found.empty() || found[0]->GetLevel() == box->GetLevel()))
        found.push_back(box);
    return found;
  }
};

TEST_F(SubChartBreakTest, BreaksAtTwoBoxesAreOneStepAndRemoveAllTakesThemBack) {
  EXPECT_FALSE(StateIn(view, kInsertBreaks).enabled);
  EXPECT_FALSE(StateIn(view, kUp).enabled);
  const std::vector<CZTBox*> boxes = Breakable();
  ASSERT_EQ(boxes.size(), 2u);
  const XPtr<XChPosition> first(boxes[0]->GetXPosition()), second(boxes[1]->GetXPosition());
  view->SetActiveElement(boxes[0], true, false, true);
  view->SetActiveElement(boxes[1], false, false, true);
  ASSERT_TRUE(StateIn(view, kInsertBreaks).enabled);
  const LONG before = SubCharts();
  const int steps = Steps();
  Choose(kInsertBreaks);
  EXPECT_EQ(SubCharts(), before + 2);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Insert sub-chart break(s)"));
  // One break goes, then all.
  auto* again = dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(first.get(), 0));
  ASSERT_TRUE(again);
  view->SetActiveElement(again, true, false, true);
  ASSERT_TRUE(StateIn(view, kRemoveBreak).enabled);
  Choose(kRemoveBreak);
  EXPECT_EQ(SubCharts(), before + 1);
  ASSERT_TRUE(StateIn(view, kRemoveAll).enabled);
  Choose(kRemoveAll);
  EXPECT_EQ(SubCharts(), 1);
  EXPECT_FALSE(StateIn(view, kRemoveAll).enabled);
}

}  // namespace
}  // namespace chartwin
