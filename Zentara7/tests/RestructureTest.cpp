// Restructuring boxes inside their branch through the chart's box tree: which modes a selection
// allows, side groups, and the bands of a banding branch, each undone as one step.
#include "ModelFixture.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "document/ZTTransaction.h"
#include "vlx/XCommand.h"

namespace {

class RestructureTest : public ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    manager = Add(top.get());
    a = Add(manager.get());
    b = Add(manager.get());
    c = Add(manager.get());
    Project()->ClearUndoHistory(true, true);
  }

  template <class Style>
  void Apply(EXProperty kind, const Style& style, XChPosition* target) {
    Project()->BeginUpdate(0, 0, false);
    Project()->ExecuteCommand(XCommand(MakeProperty(kind, style).get(), target));
    Project()->EndUpdate(0, false);
    Project()->ClearUndoHistory(true, true);
  }
  void SetBranch(XChPosition* box, LONG style) {
    CBranchLayout layout(CBranchLayout::M_STYLE);
    layout.style = style;
    Apply(XP_BRANCH_LAYOUT, layout, box);
  }
  void SetBand(XChPosition* box, LONG level) {
    CPosLayout layout(CPosLayout::M_POS_CODE2);
    layout.posCode2 = level;
    Apply(XP_POS_LAYOUT, layout, box);
  }
  LONG Band(XChPosition* box) {
    CPosLayout layout(CPosLayout::M_POS_CODE2);
    box->GetPosLayout(layout, 0);
    return layout.posCode2;
  }

  // The boxes' elements in a box tree built afresh for the sub-chart.
  struct CTree {
    explicit CTree(XChSubChart* subChart) : chart(subChart) { chart.Init(nullptr, nullptr); }
    const CZTElementList& Of(std::initializer_list<XChPosition*> positions) {
      list.RemoveAll();
      for (XChPosition* position : positions)
        if (CZTGroupBox* box = chart.FindBox(position, 0)) list.AddTail(box);
      return list;
    }
    CZTChart chart;
    CZTElementList list{false};
  };

  LONG FlagsOf(std::initializer_list<XChPosition*> positions) {
    CTree tree(subChart.get());
    return model().GetRestructureFlags(tree.Of(positions));
  }

  // One mode as the view runs it: in a step of its own name.
  void Run(const WCHAR* step, int mode, std::initializer_list<XChPosition*> positions) {
    CTree tree(subChart.get());
    CZTTransaction named(&model(), step);
    model().Restructure(tree.Of(positions), mode);
  }

  XPtr<XChPosition> manager, a, b, c;
};

TEST_F(RestructureTest, AnOrdinaryBranchOfTwoOrMoreBoxesAllowsGroupingAndDemoting) {
  EXPECT_EQ(FlagsOf({a.get()}), CZTModel::kGroupLeft | CZTModel::kGroupRight | CZTModel::kDemoteLeft | CZTModel::kDemoteRight);
  EXPECT_EQ(FlagsOf({manager.get()}), 0);  // the only box under the top
  EXPECT_EQ(FlagsOf({}), 0);
}

// The project numbers the bands of a branch afresh when a step ends, so the levels are read
// inside the step.
TEST_F(RestructureTest, BandLevelsSkipMinusOne) {
  SetBranch(manager.get(), 22 | 0x200);
  EXPECT_EQ(FlagsOf({b.get()}), CZTModel::kDemoteBox | CZTModel::kPromoteBox);
  struct Case {
    int mode;
    LONG from, to;
  };
  for (const Case& test : {Case{CZTModel::kDemoteBox, -2, 0}, Case{CZTModel::kPromoteBox, 0, -2}, Case{CZTModel::kDemoteBox, 1, 2},
                           Case{CZTModel::kPromoteBox, 2, 1}}) {
    CTree tree(subChart.get());
    const snapshot::CProjectSnapshot before = Snap();
    {
      CZTTransaction step(&model(), u"Band");
      CPosLayout layout(CPosLayout::M_POS_CODE2);
      layout.posCode2 = test.from;
      Project()->ExecuteCommand(XCommand(MakeProperty(XP_POS_LAYOUT, layout).get(), b.get()));
      model().Restructure(tree.Of({b.get()}), test.mode);
      EXPECT_EQ(Band(b.get()), test.to) << test.from;
    }
    EXPECT_EQ(UndoCount(), 1);
    ASSERT_TRUE(model().Undo());
    EXPECT_EQ(Snap(), before) << before.DifferenceTo(Snap());
    Project()->ClearUndoHistory(true, true);
  }
}

TEST_F(RestructureTest, ModesThatDoNotFitChangeNothingButStillCloseTheirStep) {
  struct Case {
    const char* what;
    int mode;
    std::initializer_list<XChPosition*> boxes;
  };
  const Case cases[] = {
      {"a mode outside the table", 64, {a.get()}},
      {"no boxes", CZTModel::kGroupLeft, {}},
      {"band levels outside a banding branch", CZTModel::kDemoteBox, {a.get()}},
      {"ungrouping a box in no group", CZTModel::kUngroup, {a.get()}},
  };
  CTree tree(subChart.get());
  const snapshot::CProjectSnapshot before = Snap();
  for (const Case& test : cases) {
    model().Restructure(tree.Of(test.boxes), test.mode);
    EXPECT_EQ(Project()->GetUpdateLevel(), 0) << test.what;
    EXPECT_EQ(Snap(), before) << test.what << before.DifferenceTo(Snap());
  }
}

TEST_F(RestructureTest, GroupLeftJoinsANestedLeftGroupThatIsThere) {
  Run(u"Demote Left", CZTModel::kDemoteLeft, {a.get()});
  XPtr<XChPosition> group;
  ASSERT_NE(a->GetParent(&group), -1);
  ASSERT_EQ(group->GetKind(), 6);
  Run(u"Group Left", CZTModel::kGroupLeft, {b.get()});
  XPtr<XChPosition> joined;
  b->GetParent(&joined);
  EXPECT_EQ(joined.get(), group.get());
  EXPECT_EQ(LastStep(), u"Group Left");
}

}  // namespace
