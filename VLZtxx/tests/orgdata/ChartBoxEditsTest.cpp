// The chart's own box edits: making boxes under and beside others (with the twins of co-manager
// layouts), putting a box above another, deleting with what goes along, and the depth below a box.
#include "orgdata/edits/CChartBoxOps.h"
#include "tests/fixtures/ChartFixture.h"

using namespace chartfixture;
using vlx::CChart;
using vlx::CPosition;
using vlx::CSubChart;

namespace {

std::vector<LONG> ChildIds(CPosition* box) {
  std::vector<LONG> ids;
  for (CPosition* child : box->ChildrenInOrder()) ids.push_back(child->GetKey());
  return ids;
}

class ChartBoxEditsTest : public ChartBoxesTest {
protected:
  template <class Fn>
  auto Edit(Fn fn) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    return fn();
  }
};

}  // namespace

TEST_F(ChartBoxEditsTest, NewBoxesGoUnderAndBesideTheirBoxAndRefuseOtherCharts) {
  ASSERT_TRUE(top);
  XPtr<CPosition> a = Box(top), b = Box(a.get());
  const LONG under = Record(), before = Record(), after = Record();
  EXPECT_TRUE(Edit([&] { return chart->CreateBox(a.get(), under); }));
  EXPECT_TRUE(Edit([&] { return chart->CreateSiblingBox(b.get(), true, before); }));
  EXPECT_TRUE(Edit([&] { return chart->CreateSiblingBox(b.get(), false, after); }));
  EXPECT_EQ(ChildIds(a.get()), (std::vector<LONG>{before, b->GetKey(), after, under}));

  XPtr<CChart> other = NewChart();
  ASSERT_TRUE(other);
  const LONG spare = Record();
  project->ClearUndoHistory(true, true);
  EXPECT_FALSE(Edit([&] { return other->CreateBox(a.get(), spare); }));            // a box of another chart
  EXPECT_FALSE(Edit([&] { return chart->CreateSiblingBox(top, true, spare); }));   // the top box has no parent
  EXPECT_FALSE(Edit([&] { return other->InsertBoxAbove(b.get(), spare); }));
  Edit([&] { other->DeleteBox(b.get()); return 0; });
  EXPECT_EQ(b->GetParentBox(), a.get());
  EXPECT_FALSE(project->EnumUndoSteps(nullptr));
}

TEST_F(ChartBoxEditsTest, BoxPutAboveTakesItsPlaceWithTheParentsStyle) {
  ASSERT_TRUE(top);
  XPtr<CPosition> a = Box(top), x = Box(a.get()), b = Box(a.get()), y = Box(a.get());
  const LONG style = 3;
  Set(a.get(), CPosition::kBranchStyleValue, style);
  const LONG id = Record();
  project->ClearUndoHistory(true, true);
  CPosition* made = Edit([&] { return chart->InsertBoxAbove(b.get(), id); });
  ASSERT_TRUE(made);
  EXPECT_EQ(ChildIds(a.get()), (std::vector<LONG>{x->GetKey(), id, y->GetKey()}));
  EXPECT_EQ(ChildIds(made), std::vector<LONG>{b->GetKey()});
  EXPECT_EQ(made->BranchStyleWord(), style);
  Undo();
  EXPECT_EQ(ChildIds(a.get()), (std::vector<LONG>{x->GetKey(), b->GetKey(), y->GetKey()}));
}

TEST_F(ChartBoxEditsTest, DeletingTakesTheSubChartAndAnEmptiedGroupNodeAlong) {
  ASSERT_TRUE(top);
  chart->SetMultiSubCharts(true);
  XPtr<CPosition> a = Box(top), b = Box(a.get()), group = Node(top, 8001);
  XPtr<CPosition> c = Box(group.get()), d = Box(b.get());
  XPtr<CSubChart> sub = SubChartAt(b.get());
  ASSERT_TRUE(sub);
  project->ClearUndoHistory(true, true);

  Edit([&] { chart->DeleteBox(b.get()); return 0; });
  XPtr<XChSubChart> found;
  EXPECT_FALSE(chart->GetSubChart(b->GetKey(), &found));
  EXPECT_TRUE(ChildIds(a.get()).empty());  // a box of its own kind stays when emptied
  Edit([&] { chart->DeleteBox(c.get()); return 0; });
  EXPECT_EQ(ChildIds(top), std::vector<LONG>{a->GetKey()});
  Undo();
  Undo();
  EXPECT_EQ(ChildIds(top), (std::vector<LONG>{a->GetKey(), 8001}));
  EXPECT_EQ(ChildIds(a.get()), std::vector<LONG>{b->GetKey()});
  EXPECT_TRUE(chart->GetSubChart(b->GetKey(), &found));
}

TEST_F(ChartBoxEditsTest, CoManagersMadeBesideASplitOffSharedNodeGetTwinsThatGoWithThem) {
  ASSERT_TRUE(top);
  chart->SetMultiSubCharts(true);
  XPtr<CPosition> boss = Box(top), k1 = Box(boss.get()), s1 = Box(k1.get());
  const LONG sharedId = 9001;  // a record without an office
  Edit([&] {
    XPtr<XDataUnknown> data(hierarchy.get());
    project->Create(data.get(), vlx::kRecordClass, sharedId, nullptr);
    chart->SetSharedSubordinates(boss.get(), sharedId, CPosition::kCoManagerStyle);
    return 0;
  });
  CPosition* shared = vlx::CChartBoxOps::CoManagerGroup(boss.get());
  ASSERT_TRUE(shared);
  XPtr<CSubChart> sub = SubChartAt(shared);
  ASSERT_TRUE(sub && shared->LinkBox() && k1->LinkBox());
  CPosition* subTop = sub->GetTopBox();

  const LONG under = Record(), beside = Record();
  CPosition* made = Edit([&] { return chart->CreateBox(boss.get(), under); });
  ASSERT_TRUE(made);
  CPosition* coManager = Edit([&] { return chart->CreateSiblingBox(k1.get(), false, beside); });
  ASSERT_TRUE(coManager);
  auto twinsIn = [](CPosition* box, LONG id) {
    int count = 0;
    std::vector<CPosition*> stack{box};
    while (!stack.empty()) {
      CPosition* at = stack.back();
      stack.pop_back();
      if (at->GetKey() == id && (at->StoredFlags() & CPosition::kClone)) ++count;
      for (CPosition* child : at->ChildrenInOrder()) stack.push_back(child);
    }
    return count;
  };
  EXPECT_EQ(twinsIn(subTop, under), 1);
  EXPECT_EQ(twinsIn(subTop, beside), 1);
  Edit([&] { chart->DeleteBox(coManager); return 0; });
  EXPECT_EQ(twinsIn(subTop, beside), 0);
  EXPECT_EQ(twinsIn(subTop, under), 1);
}

TEST_F(ChartBoxEditsTest, LevelsBelowCountTheDeepestBoxShownOrAll) {
  ASSERT_TRUE(top);
  XPtr<CPosition> a = Box(top), b = Box(a.get()), c = Box(b.get()), lone = Box(top);
  EXPECT_EQ(chart->LevelsBelow(a.get(), false), 2);
  EXPECT_EQ(chart->LevelsBelow(c.get(), false), 0);
  EXPECT_EQ(chart->LevelsBelow(lone.get(), false), 0);
  EXPECT_EQ(chart->LevelsBelow(top, true), -1);  // not a box of kinds 2 to 4
  XPtr<CChart> other = NewChart();
  ASSERT_TRUE(other);
  EXPECT_EQ(other->LevelsBelow(a.get(), true), -1);

  c->SetFilterBits(CPosition::kHidden);
  EXPECT_EQ(chart->LevelsBelow(a.get(), false), 1);
  EXPECT_EQ(chart->LevelsBelow(a.get(), true), 2);
}

TEST_F(ChartBoxEditsTest, CommitNumbersTheRowsOfChildrenInColumnsOnce) {
  ASSERT_TRUE(top);
  constexpr LONG kTwoColumns = 0x10216;
  XPtr<CPosition> box = Box(top), x = Box(box.get()), y = Box(box.get()), z = Box(box.get());
  Set(box.get(), CPosition::kBranchStyleValue, kTwoColumns);
  auto rows = [&] { return std::vector<LONG>{x->GetColumnRow(), y->GetColumnRow(), z->GetColumnRow()}; };
  const std::vector<LONG> before = rows();
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    for (auto [child, row] : {std::pair{x.get(), LONG{0}}, std::pair{y.get(), LONG{-1}}, std::pair{z.get(), LONG{-1}}})
      child->SetValueById(CPosition::kSlotIndexValue, &row, 0);
  }
  EXPECT_EQ(rows(), (std::vector<LONG>{0, 0, 1}));  // no box is left without a row
  Undo();  // the numbering belongs to the step it finished
  EXPECT_EQ(rows(), before);
}
