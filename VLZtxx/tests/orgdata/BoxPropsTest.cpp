// The stored values of a box: what each id accepts, what it hands on, and that undo takes it back.
#include <gtest/gtest.h>

#include "project/CDoing.h"
#include "tests/fixtures/BoxFakes.h"

using namespace boxfakes;
using vlx::CPosition;

namespace {

class BoxPropsTest : public BoxTest {
protected:
  template <class T>
  void Set(CPosition* box, LONG id, T value, LONG length = 0) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    box->SetValueById(id, &value, length);
  }
  void SetPair(CPosition* box, LONG id, const double (&pair)[2]) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    box->SetValueById(id, pair, 2);
  }
  void Place(CPosition* parent, LONG id, CPosition* child, CPosition* anchor) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    const vlx::XPlacePair pair{static_cast<XDataUnknown*>(child), anchor ? static_cast<XDataUnknown*>(anchor) : nullptr};
    parent->SetValueById(id, &pair, vlx::kPositionClass);
  }
  std::vector<LONG> Rows(CPosition* parent) {
    std::vector<LONG> rows;
    for (CPosition* child : parent->ChildrenInOrder()) rows.push_back(child->GetColumnRow());
    return rows;
  }
  std::vector<LONG> ChildIds(CPosition* parent) {
    std::vector<LONG> ids;
    for (CPosition* child : parent->ChildrenInOrder()) ids.push_back(child->GetId());
    return ids;
  }
  LONG UndoSteps() {
    XPtr<XIterator> steps;
    project->EnumUndoSteps(&steps);
    return XIterCount(steps);
  }
};

}  // namespace

TEST_F(BoxPropsTest, AssistantsStyleKeepsItsRoleAndReachesTheAssistantsGroup) {
  auto boss = Box(Root(), Unit());
  auto group = Box(boss, Group(), 0, CPosition::kAssistantsStyle);
  struct Case { LONG given, stored; };
  for (const Case c : {Case{20, 53}, Case{0x115, 0x115}, Case{21, 21}, Case{53, 53}}) {
    Set(boss.get(), CPosition::kAssistantsStyleValue, c.given);
    EXPECT_EQ(boss->AssistantsStyle(), c.stored) << c.given;
    EXPECT_EQ(group->BranchStyleWord(), c.stored) << c.given;  // the group follows as its branch style
  }
  const LONG steps = UndoSteps();
  Set(boss.get(), CPosition::kAssistantsStyleValue, 53);  // equal: nothing recorded
  EXPECT_EQ(UndoSteps(), steps);
  Undo();
  EXPECT_EQ(boss->AssistantsStyle(), 21);
  EXPECT_EQ(group->BranchStyleWord(), 21);
  EXPECT_TRUE(group->GetKind() == CPosition::kGroupNode && boss->GetAssistantsGroup(nullptr));
}

TEST_F(BoxPropsTest, FlagWordOfARealBoxChangesOnlyItsOwnBitsAndUndoesExactly) {
  auto box = Box(Root(), Unit());
  Set(box.get(), CPosition::kWholeFlagsValue, 0x1000000 | CPosition::kCollapsed | CPosition::kHidden);
  EXPECT_EQ(box->StoredFlags(), 0x1000000u | CPosition::kCollapsed);  // 0x10 is the chart's
  Set(box.get(), CPosition::kFlagsValue, 0x1000000 | CPosition::kCollapsed);
  EXPECT_EQ(box->StoredFlags(), static_cast<DWORD>(CPosition::kCollapsed));  // cut to 24 bits
  Set(box.get(), CPosition::kWholeFlagsValue, 0x1000000 | CPosition::kCollapsed);
  EXPECT_EQ(box->StoredFlags(), 0x1000000u | CPosition::kCollapsed);
  Undo();
  EXPECT_EQ(box->StoredFlags(), static_cast<DWORD>(CPosition::kCollapsed));
  Undo();
  EXPECT_EQ(box->StoredFlags(), 0x1000000u | CPosition::kCollapsed);
}

TEST_F(BoxPropsTest, CoManagerGroupCollapseReachesTheCoManagers) {
  auto boss = Box(Root(), Unit());
  auto a = Box(boss, Unit());
  auto mates = Box(boss, Unit(false));
  auto b = Box(boss, Unit());
  Set(mates.get(), CPosition::kWholeFlagsValue, CPosition::kCollapsed);
  EXPECT_TRUE(a->StoredFlags() & CPosition::kCollapsed);
  EXPECT_TRUE(b->StoredFlags() & CPosition::kCollapsed);
  Undo();
  EXPECT_FALSE(a->StoredFlags() & CPosition::kCollapsed);
  EXPECT_FALSE(mates->StoredFlags() & CPosition::kCollapsed);
}

TEST_F(BoxPropsTest, ColumnStyleNumbersTheChildrenIntoRows) {
  auto boss = Box(Root(), Unit());
  for (int i = 0; i < 4; ++i) Box(boss, Unit());
  Set(boss.get(), CPosition::kBranchStyleValue, 22);
  Set(boss.get(), CPosition::kBranchStyleValue, 0x10216);
  EXPECT_EQ(Rows(boss), (std::vector<LONG>{0, 0, 1, 1}));
  auto fifth = Box(boss, Unit());  // a new box joins the last row unless it is full
  EXPECT_EQ(fifth->GetColumnRow(), 2);
  Set(boss.get(), CPosition::kBranchStyleValue, 22);
  EXPECT_EQ(Rows(boss), (std::vector<LONG>{-1, -1, -1, -1, -1}));
  Undo();
  EXPECT_EQ(Rows(boss), (std::vector<LONG>{0, 0, 1, 1, 2}));
}

TEST_F(BoxPropsTest, ReorderKeepsTheGroupsFirstAndUndoes) {
  auto boss = Box(Root(), Unit());
  auto group = Box(boss, Group(), 0, CPosition::kAssistantsStyle);
  auto a = Box(boss, Unit());
  auto mates = Box(boss, Unit(false));
  auto b = Box(boss, Unit());
  auto c = Box(boss, Unit());
  const std::vector<LONG> start = ChildIds(boss);
  Place(boss.get(), CPosition::kPlaceBeforeValue, a.get(), nullptr);
  EXPECT_EQ(ChildIds(boss), (std::vector<LONG>{group->GetId(), mates->GetId(), b->GetId(), c->GetId(), a->GetId()}));
  Place(boss.get(), CPosition::kPlaceAfterValue, c.get(), nullptr);
  EXPECT_EQ(ChildIds(boss), (std::vector<LONG>{group->GetId(), mates->GetId(), c->GetId(), b->GetId(), a->GetId()}));
  Place(boss.get(), CPosition::kPlaceBeforeValue, mates.get(), nullptr);  // a group does not move
  Place(boss.get(), CPosition::kPlaceAfterValue, c.get(), nullptr);       // already there
  Undo();
  Undo();
  EXPECT_EQ(ChildIds(boss), start);
}

TEST_F(BoxPropsTest, ReparentingGivesTheNewKindAndUndoPutsItBack) {
  auto boss = Box(Root(), Unit());
  auto other = Box(Root(), Unit());
  auto a = Box(boss, Unit());
  auto b = Box(boss, Unit());
  auto group = Box(other, Group(), 0, CPosition::kAssistantsStyle);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    a->SetValueById(-4, static_cast<XDataUnknown*>(group.get()), 0);
  }
  EXPECT_EQ(a->GetKind(), CPosition::kAssistant);
  EXPECT_EQ(ChildIds(boss), (std::vector<LONG>{b->GetId()}));
  Undo();
  EXPECT_EQ(a->GetKind(), CPosition::kOrdinary);
  EXPECT_EQ(ChildIds(boss), (std::vector<LONG>{a->GetId(), b->GetId()}));
  EXPECT_EQ(group->GetChildCount(nullptr), 0);
}

TEST_F(BoxPropsTest, ValuesThatDoNotApplyChangeNothing) {
  auto boss = Box(Root(), Unit());
  auto department = Box(boss, Group());
  const double size[2] = {10, 20};
  SetPair(boss.get(), 41, size);
  const double nearly[2] = {10 + 1e-10, 20};
  const LONG before = UndoSteps();
  SetPair(boss.get(), 41, nearly);
  Set(boss.get(), CPosition::kGroupIndexValue, 3);      // not a group node
  Set(department.get(), CPosition::kSlotIndexValue, 3);  // not a real box
  SetPair(department.get(), 41, size);
  EXPECT_EQ(UndoSteps(), before);
  EXPECT_EQ(department->GetColumnRow(), -1);
  Set(boss.get(), 348, 0);  // records an empty entry all the same
  EXPECT_EQ(UndoSteps(), before + 1);
}

TEST_F(BoxPropsTest, GroupNodeBecomingTheAssistantsGroupMovesToTheFront) {
  auto boss = Box(Root(), Unit());
  auto a = Box(boss, Unit());
  auto group = Box(boss, Group(), 0x10000);
  EXPECT_TRUE(boss->StoredFlags() & CPosition::kHasDepartments);
  Set(group.get(), CPosition::kBranchStyleValue, CPosition::kAssistantsStyle);
  XPtr<XChPosition> assistants;
  ASSERT_TRUE(boss->GetAssistantsGroup(&assistants));
  EXPECT_EQ(assistants.get(), static_cast<XChPosition*>(group.get()));
  EXPECT_EQ(ChildIds(boss), (std::vector<LONG>{group->GetId(), a->GetId()}));
  EXPECT_EQ(group->StoredFlags() & CPosition::kSideMask, 0u);
  Undo();
  EXPECT_FALSE(boss->GetAssistantsGroup(nullptr));
  EXPECT_EQ(ChildIds(boss), (std::vector<LONG>{a->GetId(), group->GetId()}));
  EXPECT_EQ(group->StoredFlags() & CPosition::kSideMask, 0x10000u);
}
