// What the Quick Chart panel's Add and Move buttons do: one named step per insertion, and moves
// among the selected box's siblings on the sample's chart window.
#include "ChartWindowFixture.h"
#include "ModelFixture.h"
#include "quickchart/QuickChartActions.h"

using namespace UIQCPanel;

namespace {

TEST_F(ModelTest, QuickChartInsertionsMakeOneNamedStepEach) {
  const struct {
    int code;
    const char16_t* step;
  } cases[] = {{15, u"Insert subordinate(s)"}, {14, u"Insert assistant(s)"}, {13, u"Insert manager(s)"},
               {16, u"Insert left co-worker"}, {17, u"Insert right co-worker"}};
  XPtr<XChPosition> below = Add(top.get());
  int steps = UndoCount();
  for (const auto& c : cases) {
    EXPECT_TRUE(InsertBox(&model(), below.get(), c.code)) << c.code;
    EXPECT_EQ(UndoCount(), ++steps);
    EXPECT_EQ(LastStep(), c.step);
  }
  // Nothing to insert at leaves no step behind.
  EXPECT_FALSE(InsertBox(&model(), below.get(), 0));
  EXPECT_FALSE(InsertBox(&model(), nullptr, 15));
  EXPECT_EQ(UndoCount(), steps);
  EXPECT_EQ(QuickChartString(InsertStepString(99)), u"Insert position");
}

}  // namespace

namespace chartwin {
namespace {

std::vector<CZTBox*> BoxesUnder(CZTBox* box) {
  std::vector<CZTBox*> boxes;
  for (CZTGroupBox* child : box->GetChildList())
    if (CZTBox* found = child->AsBox()) boxes.push_back(found);
  return boxes;
}

std::vector<XChPosition*> PositionsUnder(XChPosition* parent) {
  std::vector<XChPosition*> positions;
  XPtr<XIterator> children;
  parent->EnumChildren(&children);
  XPtr<vlx::XObj> child;
  while (children && children->GetNext(&child)) {
    positions.push_back(dynamic_cast<XChPosition*>(child.get()));
    child.Release();
  }
  return positions;
}

class QuickChartMoves : public ChartWindowTest {};

TEST_F(QuickChartMoves, TargetsAreTheNeighboursTheParentOrTheBoxesBelow) {
  CZentaraView* view = Open();
  CZTBox* parent = nullptr;
  std::vector<CZTBox*> row;
  for (CZTBox* box : Boxes(view)) {
    std::vector<CZTBox*> under = BoxesUnder(box);
    const bool plain = std::ranges::all_of(under, [](CZTBox* b) { return b->GetPositionKind() != 1 && !b->IsClone(); });
    if (box->GetPositionKind() != 1 && under.size() >= 3 && int(under.size()) == box->CountChildren() && plain) {
      parent = box;
      row = under;
      break;
    }
  }
  ASSERT_TRUE(parent) << "the sample has a box with three plain subordinates";
  const std::vector<CZTBox*> belowSecond = BoxesUnder(row[1]);
  const CMoveTarget downRight = belowSecond.empty() ? CMoveTarget{row[1], 1} : CMoveTarget{belowSecond.back(), 3};
  const struct {
    CZTBox* box;
    UINT message;
    CMoveTarget expected;
  } cases[] = {
      {row[0], QCM_MOVE_LEFT, {}},
      {row[0], QCM_MOVE_DOWNLEFT, {}},
      {row.back(), QCM_MOVE_RIGHT, {}},
      {row[0], QCM_MOVE_RIGHT, {row[1], 3}},
      {row[1], QCM_MOVE_LEFT, {row[0], 2}},
      {row[1], QCM_MOVE_UPLEFT, {parent, 2}},
      {row[1], QCM_MOVE_UPRIGHT, {parent, 3}},
      {row[0], QCM_MOVE_DOWNRIGHT, downRight},
  };
  for (const auto& c : cases) {
    CMoveTarget found;
    EXPECT_EQ(FindMoveTarget(c.box, c.message, found), c.expected.target != nullptr) << c.message;
    EXPECT_EQ(found.target, c.expected.target) << c.message;
    if (c.expected.target) EXPECT_EQ(found.placement, c.expected.placement) << c.message;
  }

  // Right swaps the first box with the next one, in one step that Undo takes back.
  XProject* project = document->GetXProject();
  const XPtr<XChPosition> above(parent->GetXPosition()), first(row[0]->GetXPosition()), second(row[1]->GetXPosition());
  const int steps = UndoCount(project);
  ASSERT_TRUE(MoveBox(&document->GetModel(), row[0], QCM_MOVE_RIGHT));
  EXPECT_EQ(UndoCount(project), steps + 1);
  std::vector<XChPosition*> order = PositionsUnder(above.get());
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], second.get());
  EXPECT_EQ(order[1], first.get());
  ASSERT_TRUE(document->GetModel().Undo());
  order = PositionsUnder(above.get());
  EXPECT_EQ(order[0], first.get());
}

}  // namespace
}  // namespace chartwin
