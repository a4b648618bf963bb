// The select tool's selection commands on a real chart window: Select All, and Show and Hide of
// the selected boxes.
#include <set>

#include "ToolFixture.h"
#include "ZTChart/elements/lines/CZTConnectorSegment.h"
#include "vlx/XChPosition.h"

namespace chartwin {
namespace {

constexpr UINT kSelectAll = 154, kHide = 418, kShow = 419, kUndoCommand = 33092;

class SelectCommandsTest : public ToolTest {
protected:
  // The box of the position on the chart as it is now.
  CZTBox* BoxOf(XChPosition* position) const {
    return dynamic_cast<CZTBox*>(view->GetZTChart()->Find(position, true));
  }
  void Select(std::initializer_list<XChPosition*> positions) {
    CZTElementList list(false);
    for (XChPosition* position : positions) list.AddTail(BoxOf(position));
    view->SelectElements(list, true);
  }
  bool Hidden(XChPosition* position) const { return BoxOf(position) && BoxOf(position)->IsHiddenBox(); }
};

TEST_F(SelectCommandsTest, SelectAllTakesTheSelectableBoxesAndTheShownConnectorSegments) {
  std::set<CZTElement*> expected;
  for (CZTBox* box : Boxes(view))
    if (box->IsSelectable() && !box->IsIntermediate()) expected.insert(box);
  CZTElementList segments(false);
  view->GetZTChart()->GetConnectLineSegmentList(segments);
  for (CZTElement* segment : segments)
    if (!dynamic_cast<CZTConnectorSegment*>(segment)->IsHidden()) expected.insert(segment);
  ASSERT_GT(expected.size(), 2u);
  ASSERT_TRUE(StateIn(view, kSelectAll).enabled);
  Run(view, kSelectAll);
  Pump();
  const CZTElementList& selected = view->GetSelection()->GetSelectionList();
  EXPECT_EQ(std::set<CZTElement*>(selected.begin(), selected.end()), expected);
}

// Hide leaves a hidden box as it is; Show shows every hidden one; each is one step.
TEST_F(SelectCommandsTest, ShowAndHideChangeOnlyTheBoxesNotYetInThatState) {
  std::vector<XPtr<XChPosition>> positions;
  for (CZTBox* box : Boxes(view))
    if (box->IsSelectable() && !box->IsIntermediate() && box->GetXPosition() && positions.size() < 2)
      positions.emplace_back(box->GetXPosition());
  ASSERT_EQ(positions.size(), 2u);
  XChPosition* first = positions[0].get();
  XChPosition* second = positions[1].get();
  Select({first});
  EXPECT_FALSE(StateIn(view, kShow).enabled);
  ASSERT_TRUE(StateIn(view, kHide).enabled);
  Run(view, kHide);
  Pump();
  ASSERT_TRUE(Hidden(first));
  EXPECT_EQ(UndoText(), UndoOf("Hide object(s)"));

  Select({first, second});
  EXPECT_TRUE(StateIn(view, kShow).enabled);
  EXPECT_TRUE(StateIn(view, kHide).enabled);
  const int steps = Steps();
  Run(view, kHide);
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_TRUE(Hidden(first));
  EXPECT_TRUE(Hidden(second));
  Select({first, second});
  EXPECT_FALSE(StateIn(view, kHide).enabled);
  Run(view, kShow);
  Pump();
  EXPECT_EQ(UndoText(), UndoOf("Show object(s)"));
  EXPECT_FALSE(Hidden(first));
  EXPECT_FALSE(Hidden(second));
  Run(view, kUndoCommand);
  Pump();
  EXPECT_TRUE(Hidden(first));
  EXPECT_TRUE(Hidden(second));
}

}  // namespace
}  // namespace chartwin
