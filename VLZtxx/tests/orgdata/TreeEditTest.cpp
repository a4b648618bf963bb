// Editing the tree of boxes across every chart of a hierarchy, over real hierarchies, records,
// offices and boxes in stand-in charts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "orgdata/edits/CBoxTreeEditor.h"
#include "orgdata/edits/CChartBoxOps.h"
#include "orgdata/edits/CColumnRows.h"
#include "orgdata/edits/CTreeEdits.h"
#include "orgdata/tree/CRecord.h"
#include "tests/fixtures/BoxFakes.h"

using namespace boxfakes;
using vlx::CBoxTreeEditor;
using vlx::CPosition;

namespace {

class TreeEditTest : public BoxTest {
protected:
  void SetUp() override {
    BoxTest::SetUp();
    charts = {chart, MakeChart(20), MakeChart(30)};
  }
  // A named subordinate of the box, made in every chart; answers the box in the box's chart.
  XPtr<CPosition> Sub(CPosition* parent, const std::string& name) {
    XPtr<XChPosition> made;
    EXPECT_TRUE(CBoxTreeEditor::Insert(parent, CBoxTreeEditor::kSubordinate, &made));
    names[made->GetId()] = name;
    return XPtr<CPosition>(dynamic_cast<CPosition*>(made.get()));
  }
  XPtr<CPosition> Assistant(CPosition* boss, const std::string& name) {
    XPtr<XChPosition> made;
    EXPECT_TRUE(CBoxTreeEditor::Insert(boss, CBoxTreeEditor::kAssistant, &made));
    names[made->GetId()] = name;
    return XPtr<CPosition>(dynamic_cast<CPosition*>(made.get()));
  }
  // The subtree in one line: assistants groups in [], department groups in {}.
  std::string Shape(CPosition* box) {
    std::string out;
    for (CPosition* child : box->ChildrenInOrder()) {
      if (!out.empty()) out += ' ';
      if (child->GetKind() == CPosition::kGroupNode)
        out += (child->BranchStyle() == CPosition::kAssistantsStyle ? "[" : "{") + Shape(child) +
               (child->BranchStyle() == CPosition::kAssistantsStyle ? "]" : "}");
      else
        out += Name(child) + (child->ChildrenInOrder().empty() ? "" : "(" + Shape(child) + ")");
    }
    return out;
  }
  std::string Name(CPosition* box) {
    const auto it = names.find(box->GetId());
    return it == names.end() ? "#" + std::to_string(box->GetId()) : it->second;
  }
  // The shape of the first chart, whose boxes the edits are given. A move places the box beside
  // its target in the box's own chart; the other charts hold the same boxes under the same parents.
  std::string Everywhere() {
    const std::string first = Shape(Root(charts[0].get()).get());
    for (const auto& each : charts) EXPECT_EQ(Members(Root(each.get()).get()), Members(Root(charts[0].get()).get())) << each->GetId();
    return first;
  }
  std::string Members(CPosition* box) {
    std::vector<std::string> parts;
    for (CPosition* child : box->ChildrenInOrder()) parts.push_back(Name(child) + (child->GetKind() == CPosition::kGroupNode ? "g" : "") + "(" + Members(child) + ")");
    std::sort(parts.begin(), parts.end());
    std::string out;
    for (const auto& part : parts) out += part + " ";
    return out;
  }
  CPosition* In(CChart* other, CPosition* box) { return box->FindCounterpart(other); }
  void Redo() { project->GetUpdateCycle().UndoRedo(1); }

  std::vector<XPtr<CChart>> charts;
  std::map<LONG, std::string> names;
};

}  // namespace

TEST_F(TreeEditTest, InsertingASubordinateMakesOneRecordOneOfficeAndABoxPerChartInOneStep) {
  auto boss = Sub(Root().get(), "boss");
  ASSERT_TRUE(boss);
  const std::string before = Everywhere();
  XPtr<XChPosition> made;
  ASSERT_TRUE(CBoxTreeEditor::Insert(In(charts[1].get(), boss.get()), CBoxTreeEditor::kSubordinate, &made));
  const LONG id = made->GetId();
  names[id] = "new";
  XPtr<XChart> madeIn;
  made->GetChart(&madeIn);
  EXPECT_EQ(madeIn.get(), static_cast<XChart*>(charts[1].get()));  // the calling box's chart
  XPtr<XChRecord> record;
  ASSERT_TRUE(hierarchy->GetRecord(id, &record));
  XPtr<XChOffice> office;
  ASSERT_TRUE(record->GetOffice(&office));
  EXPECT_EQ(office->GetId(), id);
  EXPECT_EQ(dynamic_cast<vlx::CRecord*>(record.get())->Boxes().size(), 3u);
  EXPECT_EQ(Everywhere(), "boss(new)");

  project->GetUpdateCycle().UndoRedo(-1);
  EXPECT_EQ(Everywhere(), before);
  EXPECT_FALSE(hierarchy->GetRecord(id, nullptr));
  Redo();
  EXPECT_EQ(Everywhere(), "boss(new)");
  EXPECT_TRUE(hierarchy->GetRecord(id, nullptr));
}

TEST_F(TreeEditTest, PeersGoBeforeOrAfterTheBoxInEveryChart) {
  auto boss = Sub(Root().get(), "boss");
  auto mid = Sub(boss.get(), "mid");
  for (auto [placement, name] : {std::pair{CBoxTreeEditor::kLeftPeer, "left"}, {CBoxTreeEditor::kRightPeer, "right"}}) {
    XPtr<XChPosition> made;
    ASSERT_TRUE(CBoxTreeEditor::Insert(mid.get(), placement, &made));
    names[made->GetId()] = name;
  }
  EXPECT_EQ(Everywhere(), "boss(left mid right)");
  XPtr<XChPosition> manager;
  ASSERT_TRUE(CBoxTreeEditor::Insert(mid.get(), CBoxTreeEditor::kManager, &manager));
  names[manager->GetId()] = "above";
  EXPECT_EQ(Everywhere(), "boss(left above(mid) right)");
  project->GetUpdateCycle().UndoRedo(-1);
  EXPECT_EQ(Everywhere(), "boss(left mid right)");
}

TEST_F(TreeEditTest, InsertionIsRefusedWhereTheBoxCannotTakeIt) {
  auto boss = Sub(Root().get(), "boss");
  auto opener = Box(boss.get(), Unit(), CPosition::kOpensSubChart);
  auto clone = Box(boss.get(), boss->GetId(), CPosition::kClone);
  struct Case {
    CPosition* box;
    LONG placement;
    bool allowed;
  } cases[] = {{opener.get(), CBoxTreeEditor::kSubordinate, false}, {opener.get(), CBoxTreeEditor::kAssistant, false},
               {opener.get(), CBoxTreeEditor::kRightPeer, true},    {clone.get(), CBoxTreeEditor::kRightPeer, false},
               {clone.get(), CBoxTreeEditor::kManager, false},      {boss.get(), 7, false},
               {Root().get(), CBoxTreeEditor::kSubordinate, true},  {Root().get(), CBoxTreeEditor::kLeftPeer, false}};
  for (const Case& c : cases) EXPECT_EQ(CBoxTreeEditor::CanInsert(c.box, c.placement), c.allowed) << c.placement;
  XPtr<XChPosition> made;
  EXPECT_FALSE(CBoxTreeEditor::Insert(opener.get(), CBoxTreeEditor::kSubordinate, &made));
  EXPECT_FALSE(made);
  EXPECT_FALSE(CBoxTreeEditor::InsertSubordinate(boss.get(), &made, boss->GetId(), false));  // the id is taken
}

TEST_F(TreeEditTest, AnAssistantsGroupIsMadeOnceAndSharesItsIdAcrossCharts) {
  auto boss = Sub(Root().get(), "boss");
  XPtr<XChPosition> group, again;
  ASSERT_TRUE(CBoxTreeEditor::CreateGroup(boss.get(), &group, true));
  EXPECT_EQ(dynamic_cast<CPosition*>(group.get())->AssistantsStyle(), boss->AssistantsStyle());
  for (const auto& each : charts) {
    CPosition* other = vlx::CChartBoxOps::AssistantsGroup(In(each.get(), boss.get()));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->GetId(), group->GetId());
  }
  ASSERT_TRUE(CBoxTreeEditor::CreateGroup(boss.get(), &again, true));
  EXPECT_EQ(again.get(), group.get());
}

TEST_F(TreeEditTest, DeletingWithPromotionKeepsTheOrderAndUndoesInOneStep) {
  auto top = Sub(Root().get(), "top");
  auto box = Sub(top.get(), "box");
  Sub(top.get(), "peer");
  Assistant(box.get(), "a1");
  Assistant(box.get(), "a2");
  Sub(box.get(), "c1");
  Sub(box.get(), "c2");
  auto c3 = Sub(box.get(), "c3");
  Sub(c3.get(), "leaf");
  const std::string before = Everywhere();
  EXPECT_EQ(before, "top(box([a1 a2] c1 c2 c3(leaf)) peer)");
  const LONG id = box->GetId();

  ASSERT_TRUE(CBoxTreeEditor::DeleteWithPromotion(box.get()));
  EXPECT_EQ(Everywhere(), "top([a1 a2] c1 c2 c3(leaf) peer)");
  EXPECT_FALSE(hierarchy->GetRecord(id, nullptr));
  project->GetUpdateCycle().UndoRedo(-1);
  EXPECT_EQ(Everywhere(), before);
  Redo();
  EXPECT_EQ(Everywhere(), "top([a1 a2] c1 c2 c3(leaf) peer)");
}

TEST_F(TreeEditTest, MovingChildrenBesideATargetKeepsTheirOrder) {
  auto top = Sub(Root().get(), "top");
  auto from = Sub(top.get(), "from");
  auto target = Sub(top.get(), "target");
  Assistant(from.get(), "a");
  Sub(from.get(), "c1");
  Sub(from.get(), "c2");
  const std::string before = Everywhere();
  ASSERT_TRUE(CBoxTreeEditor::MoveChildren(from.get(), target.get(), vlx::CTreeEdits::kAfter));
  EXPECT_EQ(Everywhere(), "top(from target a c1 c2)");
  project->GetUpdateCycle().UndoRedo(-1);
  EXPECT_EQ(Everywhere(), before);
  ASSERT_TRUE(CBoxTreeEditor::MoveChildren(from.get(), target.get(), vlx::CTreeEdits::kBefore));
  EXPECT_EQ(Everywhere(), "top(from a c1 c2 target)");
  project->GetUpdateCycle().UndoRedo(-1);
  ASSERT_TRUE(CBoxTreeEditor::MoveChildren(from.get(), target.get(), vlx::CTreeEdits::kUnder));
  EXPECT_EQ(Everywhere(), "top(from target([a] c1 c2))");
}

TEST_F(TreeEditTest, MovingABoxReachesEveryChartAndUndoesExactly) {
  auto top = Sub(Root().get(), "top");
  auto left = Sub(top.get(), "left");
  auto right = Sub(top.get(), "right");
  Sub(left.get(), "x");
  Sub(left.get(), "y");
  Sub(right.get(), "z");
  const std::string before = Everywhere();
  ASSERT_TRUE(CBoxTreeEditor::MoveBox(left.get(), right.get(), vlx::CTreeEdits::kUnder));
  EXPECT_EQ(Everywhere(), "top(right(z left(x y)))");
  project->GetUpdateCycle().UndoRedo(-1);
  EXPECT_EQ(Everywhere(), before);
  Redo();
  EXPECT_EQ(Everywhere(), "top(right(z left(x y)))");
}

// No move leaves a box without an owner or puts it below itself.
TEST_F(TreeEditTest, MovesIntoTheOwnSubtreeAreRefused) {
  auto top = Sub(Root().get(), "top");
  auto box = Sub(top.get(), "box");
  auto child = Sub(box.get(), "child");
  auto grandchild = Sub(child.get(), "grandchild");
  const std::string before = Everywhere();
  for (LONG placement : {vlx::CTreeEdits::kAfter, vlx::CTreeEdits::kBefore, vlx::CTreeEdits::kUnder}) {
    for (CPosition* target : {child.get(), grandchild.get()})
      EXPECT_FALSE(CBoxTreeEditor::MoveBox(box.get(), target, placement)) << placement;
    EXPECT_FALSE(CBoxTreeEditor::MoveBox(box.get(), box.get(), placement));
  }
  EXPECT_FALSE(CBoxTreeEditor::MoveChildren(box.get(), box.get(), vlx::CTreeEdits::kUnder));
  EXPECT_FALSE(CBoxTreeEditor::MoveChildren(box.get(), grandchild.get(), vlx::CTreeEdits::kAfter));
  vlx::CTreeEdits edits(*hierarchy);
  EXPECT_FALSE(edits.MoveUnder(box.get(), grandchild.get()));
  EXPECT_EQ(Everywhere(), before);
}

TEST_F(TreeEditTest, ColumnRowsFollowTheLongestRunAndFillGaps) {
  constexpr LONG kTwoColumns = 0x10216;  // style 22, column layout, two columns
  struct Case {
    std::vector<LONG> rows;
    std::vector<LONG> after;
    LONG columns;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}, 4},  // three share a row: four columns, rows kept
      {{0, 0, 0, 1}, {0, 0, 0, 1}, 4},
      {{0, -1, -1}, {0, 0, 1}, 2},
      {{0, 0, 1, 1}, {0, 0, 1, 1}, 2},
      {{0, 1, 0}, {0, 1, 2}, 2},
      {std::vector<LONG>(17, 0), {}, 16},  // cut to 16; the style's own setter then moves the 17th on
  };
  for (const Case& c : cases) {
    auto box = Box(Root().get(), Unit(), 0, kTwoColumns);
    std::vector<XPtr<CPosition>> children;
    for (LONG row : c.rows) {
      children.push_back(Box(box.get(), Unit()));
      CAutoUpdate update(static_cast<XProject*>(project.get()));
      children.back()->SetValueById(CPosition::kSlotIndexValue, &row, 0);
    }
    {
      CAutoUpdate update(static_cast<XProject*>(project.get()));
      vlx::CColumnRows::Number(*box);
    }
    std::vector<LONG> rows;
    for (const auto& child : children) rows.push_back(child->GetColumnRow());
    if (!c.after.empty()) {
      EXPECT_EQ(rows, c.after) << c.rows.size();
    }
    EXPECT_EQ(vlx::CColumnRows::ColumnCount(box->BranchStyleWord()), c.columns) << c.rows.size();
  }
}
