// The tree of boxes over real hierarchies, records and offices, in stand-in charts.
#include <gtest/gtest.h>

#include "VLZtxx/LayoutChildren.h"
#include "orgdata/tree/CRecord.h"
#include "tests/fixtures/BoxFakes.h"

using namespace projectfakes;
using namespace orgfakes;
using namespace boxfakes;
using vlx::CPosition;

namespace {

using BoxTreeTest = BoxTest;

constexpr LONG kAssistants = CPosition::kAssistantsStyle;

}  // namespace

TEST_F(BoxTreeTest, KindsComeFromTheRecordAndTheParent) {
  auto boss = Box(Root(), Unit());
  auto group = Box(boss, Group(), 0, kAssistants);  // no record: an assistants group
  auto assistant = Box(group, Unit());
  auto department = Box(boss, Group());
  EXPECT_EQ(Root()->GetKind(), CPosition::kRoot);
  EXPECT_EQ(boss->GetKind(), CPosition::kOrdinary);
  EXPECT_EQ(group->GetKind(), CPosition::kGroupNode);
  EXPECT_EQ(assistant->GetKind(), CPosition::kAssistant);
  ASSERT_TRUE(department);
  EXPECT_EQ(department->GetKind(), CPosition::kGroupNode);
  EXPECT_TRUE(boss->StoredFlags() & CPosition::kHasDepartments);
  XPtr<XChPosition> out;
  EXPECT_EQ(Root()->GetParent(&out), -1);
  EXPECT_EQ(Root()->GetSuperior(&out), -1);
  EXPECT_EQ(assistant->GetSuperior(&out), CPosition::kOrdinary);  // through the group node
  EXPECT_EQ(out.get(), static_cast<XChPosition*>(boss.get()));
  XPtr<XChRecord> record;
  EXPECT_FALSE(group->GetRecord(&record));
  EXPECT_TRUE(boss->GetRecord(&record));
  EXPECT_EQ(record->GetId(), boss->GetId());
  (void)department;
}

TEST_F(BoxTreeTest, CoManagerGroupTurnsTheOtherChildrenIntoCoManagersInOrder) {
  auto boss = Box(Root(), Unit());
  auto group = Box(boss, Group(), 0, kAssistants);
  auto a = Box(boss, Unit());
  auto b = Box(boss, Unit());
  auto mates = Box(boss, Unit(false));
  EXPECT_EQ(mates->GetKind(), CPosition::kCoManagerGroup);
  EXPECT_EQ(Kind(a), CPosition::kCoManager);
  EXPECT_EQ(Kind(b), CPosition::kCoManager);
  XPtr<XIterator> all;
  boss->GetSubObjects(vlx::kPositionClass, &all);
  EXPECT_EQ(Ids(all), (std::vector<LONG>{group->GetId(), mates->GetId(), a->GetId(), b->GetId()}));
  LONG assistants = -1;
  EXPECT_EQ(boss->GetChildCount(&assistants), 3);
  EXPECT_EQ(assistants, 0);
  XPtr<XChPosition> first;
  EXPECT_EQ(boss->GetChild(0, &first), CPosition::kCoManagerGroup);
  EXPECT_EQ(first.get(), static_cast<XChPosition*>(mates.get()));
  XPtr<XChPosition> shared;
  EXPECT_TRUE(a->GetCoManagerGroup(&shared));
  EXPECT_EQ(shared.get(), static_cast<XChPosition*>(mates.get()));
  auto late = Box(boss, Unit());
  EXPECT_EQ(late->GetKind(), CPosition::kCoManager);
  (void)group;
}

TEST_F(BoxTreeTest, CoManagerGroupOfABoxWithoutOtherChildrenIsFoundButNotListed) {
  auto boss = Box(Root(), Unit());
  auto mates = Box(boss, Unit(false));
  EXPECT_EQ(boss->GetChildCount(nullptr), 0);
  XPtr<XDataUnknown> found;
  EXPECT_TRUE(boss->GetSubObject(vlx::kPositionClass, mates->GetId(), &found));
  auto mate = Box(boss, Unit());  // the group enters the list before the first co-manager
  XPtr<XIterator> children;
  boss->EnumChildren(&children);
  EXPECT_EQ(Ids(children), (std::vector<LONG>{mates->GetId(), mate->GetId()}));
}

TEST_F(BoxTreeTest, HiddenChildrenAreSkippedUnlessTheChartShowsEverything) {
  auto boss = Box(Root(), Unit());
  auto shownBox = Box(boss, Unit());
  auto hidden = Box(boss, Unit(), CPosition::kHidden);
  chart->hiding = 2;
  EXPECT_EQ(boss->GetChildCount(nullptr), 1);
  XPtr<XChPosition> child;
  EXPECT_EQ(boss->GetChild(1, &child), -1);
  XPtr<XIterator> children;
  boss->EnumChildren(&children);
  EXPECT_EQ(Ids(children), (std::vector<LONG>{shownBox->GetId()}));
  EXPECT_EQ(boss->GetChildCountAll(nullptr), 2);
  EXPECT_EQ(boss->GetChildAll(1, &child), CPosition::kOrdinary);
  EXPECT_EQ(child.get(), static_cast<XChPosition*>(hidden.get()));
  boss->EnumChildrenAll(&children);
  EXPECT_EQ(XIterCount(children), 2);
  EXPECT_EQ(chart->hiding, 2);  // put back after each call
}

TEST_F(BoxTreeTest, SplitChartShowsNoChildrenBelowABoxThatOpensASubChart) {
  auto boss = Box(Root(), Unit(), CPosition::kOpensSubChart);
  auto child = Box(boss, Unit());
  auto sub = Attach(static_cast<XDataUnknown*>(chart.get()), new CSubChart(chart.get(), boss->GetId()));
  auto subRoot = Attach(static_cast<XDataUnknown*>(sub.get()), new CPosition(sub.get(), -1));
  auto head = Box(subRoot, boss->GetId(), CPosition::kClone);
  sub->top = head.get();
  EXPECT_EQ(head->LinkBox(), boss.get());
  EXPECT_EQ(boss->LinkBox(), head.get());
  EXPECT_FALSE(boss->HasSubChart());  // the chart does not split: only its own id is found
  XPtr<XChSubChart> found;
  XPtr<XChPosition> top;
  EXPECT_TRUE(boss->FindOpenedSubChart(&found, &top));
  EXPECT_EQ(top.get(), static_cast<XChPosition*>(head.get()));
  EXPECT_EQ(chart->flags, 0u);

  chart->flags = vlx::XChartTree::kSplitAtSubCharts;
  EXPECT_TRUE(boss->HasSubChart());
  EXPECT_EQ(boss->GetChildCount(nullptr), 0);
  XPtr<XIterator> children;
  boss->EnumChildren(&children);
  EXPECT_EQ(XIterCount(children), 0);
  XPtr<XChPosition> parent;
  EXPECT_EQ(child->GetParent(&parent), CPosition::kOrdinary);
  EXPECT_EQ(parent.get(), static_cast<XChPosition*>(head.get()));
  XPtr<XChSubChart> of;
  EXPECT_TRUE(child->GetSubChart(&of));
  EXPECT_EQ(of.get(), static_cast<XChSubChart*>(sub.get()));
  EXPECT_TRUE(boss->GetSubChart(&of));  // a box that opens one belongs to the one above
  EXPECT_EQ(of->GetId(), -1);
}

TEST_F(BoxTreeTest, CounterpartsAcrossThreeChartsClonesAndGroupNodes) {
  auto second = MakeChart(11);
  auto third = MakeChart(12);
  const LONG unit = Unit();
  auto b1 = Box(Root(), unit);
  auto b2 = Box(Root(second), unit);
  auto holder = Box(Root(second), Unit());
  auto clone = Box(holder, unit, CPosition::kClone);
  const LONG groupId = Group();
  auto g1 = Box(b1, groupId);
  auto g2 = Box(b2, groupId);
  EXPECT_EQ(clone->FindCounterpart(nullptr), b2.get());
  EXPECT_EQ(clone->FindCounterpart(chart), b1.get());
  EXPECT_EQ(b1->FindCounterpart(second), b2.get());
  EXPECT_EQ(b1->FindCounterpart(third), nullptr);
  EXPECT_EQ(g1->FindCounterpart(second), g2.get());
  EXPECT_EQ(g1->FindCounterpart(third), nullptr);
  EXPECT_EQ(Root()->FindCounterpart(third), Root(third).get());
  XPtr<XChPosition> original;
  EXPECT_TRUE(clone->GetOriginal(&original));
  EXPECT_EQ(original.get(), static_cast<XChPosition*>(b2.get()));
  EXPECT_FALSE(b2->GetOriginal(&original));

  XPtr<vlx::CHierarchy> other(dynamic_cast<vlx::CHierarchy*>(
      project->Create(static_cast<XDataUnknown*>(scenario.get()), vlx::kHierarchyClass, 2, nullptr)));
  auto foreign = Attach(static_cast<XDataUnknown*>(other.get()), new CChart(other.get(), 20));
  EXPECT_EQ(b1->FindCounterpart(foreign), nullptr);
}

TEST_F(BoxTreeTest, FlagQuery) {
  auto boss = Box(Root(), Unit());
  auto mates = Box(boss, Unit(false), CPosition::kCollapsed);
  auto a = Box(boss, Unit(), CPosition::kLayoutSwitch);
  auto b = Box(boss, Unit(), CPosition::kLayoutSwitch);
  EXPECT_EQ(mates->GetFlags(0), CPosition::kLayoutSwitch | CPosition::kCollapsed);
  const DWORD none = 0;
  b->SetValueById(CPosition::kWholeFlagsValue, &none, 0);
  EXPECT_EQ(mates->GetFlags(0), CPosition::kCollapsed);

  auto l3 = Box(a, Unit());  // boss is level 1, a level 2
  auto l4 = Box(l3, Unit());
  chart->flags = vlx::XChartTree::kCollapseFromLevel4;
  EXPECT_EQ(l3->GetFlags(0) & CPosition::kCollapsed, 0u);
  EXPECT_EQ(l4->GetFlags(0) & CPosition::kCollapsed, CPosition::kCollapsed);

  const DWORD sides = 0x24000 | 0x100;  // a group node answers its side only
  auto group = Box(boss, Group(), sides);
  EXPECT_EQ(group->GetFlags(0) & 0x34100, 0x24000u);
}

TEST_F(BoxTreeTest, DepartmentGroupsSortBySide) {
  auto boss = Box(Root(), Unit());
  struct Case { DWORD side; LONG index; };
  const Case cases[] = {{0x14000, 1}, {0, 5}, {0x24000, 1}, {0x24000, 2}, {0x20000, 3}};
  std::vector<CPosition*> groups;
  std::vector<XPtr<CPosition>> keep;
  for (const Case& c : cases) {
    keep.push_back(Box(boss, Group(), c.side, 0, c.index));
    groups.push_back(keep.back().get());
  }
  std::stable_sort(groups.begin(), groups.end(), CPosition::CompareSide);
  std::vector<std::pair<DWORD, LONG>> order;
  for (CPosition* g : groups) order.emplace_back(g->StoredFlags() & CPosition::kSideMask, g->GetGroupIndex());
  EXPECT_EQ(order, (std::vector<std::pair<DWORD, LONG>>{{0x24000, 2}, {0x24000, 1}, {0x20000, 3}, {0, 5}, {0x14000, 1}}));
}

TEST_F(BoxTreeTest, DepartmentGroupsAreSortedBySideAndUndoPutsThemBack) {
  auto boss = Box(Root(), Unit());
  auto assistants = Box(boss, Group(), 0, kAssistants);
  auto right = Box(boss, Group(), 0x10000), middle = Box(boss, Group()), left = Box(boss, Group(), 0x20000);
  auto ids = [&] {
    std::vector<LONG> out;
    for (CPosition* child : boss->ChildrenInOrder()) out.push_back(child->GetId());
    return out;
  };
  const std::vector<LONG> before = ids();
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    boss->SortDepartmentGroups();
  }
  EXPECT_EQ(ids(), (std::vector<LONG>{assistants->GetId(), left->GetId(), middle->GetId(), right->GetId()}));
  XPtr<XIterator> steps;
  project->EnumUndoSteps(&steps);
  const LONG recorded = steps ? steps->GetSize() : 0;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    boss->SortDepartmentGroups();  // in order already: nothing moves, nothing is recorded
  }
  project->EnumUndoSteps(&steps);
  EXPECT_EQ(steps ? steps->GetSize() : 0, recorded);
  Undo();
  EXPECT_EQ(ids(), before);
}

TEST_F(BoxTreeTest, RecordEnumDownGivesAssistantsGroupMembersThenTheBox) {
  auto boss = Box(Root(), Unit());
  auto assistants = Box(boss, Group(), 0, kAssistants);
  const LONG a1 = Unit(), a2 = Unit();
  Box(assistants, a1);
  Box(assistants, a2);
  auto department = Box(boss, Group());
  std::vector<LONG> members{Unit(), Unit(), Unit()};
  for (LONG id : members) Box(department, id);
  const LONG last = Unit();
  Box(boss, last);
  XPtr<XChRecord> record;
  ASSERT_TRUE(boss->GetRecord(&record));
  XPtr<XIterator> down;
  EXPECT_EQ(record->EnumDown(&down), 6);
  std::vector<LONG> ids;
  XPtr<vlx::XObj> element;
  while (down->GetNext(&element)) ids.push_back(XPtr<XChRecord>(element.get())->GetId());
  EXPECT_EQ(ids, (std::vector<LONG>{a1, a2, members[0], members[1], members[2], last}));
  XPtr<XChPosition> box;
  EXPECT_TRUE(record->GetBox(chart, &box));
  EXPECT_EQ(box.get(), static_cast<XChPosition*>(boss.get()));
}

TEST_F(BoxTreeTest, DeletingABoxTakesItsBranchAndOneUndoPutsItBackInPlace) {
  auto boss = Box(Root(), Unit());
  auto a = Box(boss, Unit());
  auto b = Box(boss, Unit());
  auto c = Box(boss, Unit());
  auto below = Box(b, Unit());
  XPtr<XChRecord> belowRecord;
  below->GetRecord(&belowRecord);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Delete(static_cast<XDataUnknown*>(b.get()));
  }
  EXPECT_TRUE(b->IsDeleted());
  EXPECT_TRUE(below->IsDeleted());
  EXPECT_FALSE(hierarchy->GetRecord(below->GetId(), nullptr));  // the record went with its last box
  XPtr<XIterator> children;
  boss->EnumChildren(&children);
  EXPECT_EQ(Ids(children), (std::vector<LONG>{a->GetId(), c->GetId()}));

  Undo();
  boss->EnumChildren(&children);
  EXPECT_EQ(Ids(children), (std::vector<LONG>{a->GetId(), b->GetId(), c->GetId()}));
  EXPECT_EQ(b->GetChildCount(nullptr), 1);
  EXPECT_TRUE(hierarchy->GetRecord(below->GetId(), nullptr));
  EXPECT_EQ(below->GetKind(), CPosition::kOrdinary);
}

TEST_F(BoxTreeTest, DottedRingAndCoBoxes) {
  auto boss = Box(Root(), Unit());
  auto a = Box(boss, Unit(), CPosition::kDotted | CPosition::kCoBox);
  auto b = Box(boss, Unit(), CPosition::kDotted | CPosition::kCoBox);
  auto plain = Box(boss, Unit());
  chart->ring[a.get()] = b.get();
  chart->ring[b.get()] = a.get();
  XPtr<XChPosition> next;
  EXPECT_TRUE(a->GetNextDotted(&next, nullptr));
  EXPECT_EQ(next.get(), static_cast<XChPosition*>(b.get()));
  EXPECT_FALSE(plain->GetNextDotted(&next, nullptr));
  EXPECT_EQ(next.get(), nullptr);
  XPtr<XIterator> coBoxes;
  EXPECT_EQ(a->EnumCoBoxes(&coBoxes), 1);
  EXPECT_EQ(Ids(coBoxes), (std::vector<LONG>{b->GetId()}));
  EXPECT_EQ(b->EnumCoBoxes(&coBoxes), 0);
  EXPECT_EQ(coBoxes.get(), nullptr);
}

TEST_F(BoxTreeTest, OnlyTheFirstCoBoxOfAWideRowAnswersTheRunAsItsRecords) {
  auto boss = Box(Root(), Unit());
  std::vector<XPtr<CPosition>> plain;
  for (int i = 0; i < 40; ++i) plain.push_back(Box(boss, Unit()));
  auto a = Box(boss, Unit(), CPosition::kCoBox);
  auto between = Box(boss, Unit());
  auto b = Box(boss, Unit(), CPosition::kCoBox);
  auto c = Box(boss, Unit(), CPosition::kCoBox);
  XPtr<XIterator> found;
  EXPECT_EQ(a->EnumCoBoxes(&found), 2);
  EXPECT_EQ(Ids(found), (std::vector<LONG>{b->GetId(), c->GetId()}));
  a->EnumRecords(&found);
  EXPECT_EQ(Ids(found), (std::vector<LONG>{b->GetId(), c->GetId()}));
  for (CPosition* box : {plain.front().get(), plain.back().get(), between.get(), b.get(), c.get()}) {
    EXPECT_EQ(box->EnumCoBoxes(&found), 0);
    EXPECT_EQ(found.get(), nullptr);
    box->EnumRecords(&found);
    ASSERT_NE(found.get(), nullptr);
    EXPECT_TRUE(Ids(found).empty());
  }
}

TEST_F(BoxTreeTest, ABoxLaysOutItsOwnChildrenOrItsCoBoxRunsAndALeafHandsOutNoIterator) {
  auto boss = Box(Root(), Unit());
  auto leaf = Box(boss, Unit());
  auto a = Box(boss, Unit(), CPosition::kCoBox);  // no children of its own
  auto b = Box(boss, Unit(), CPosition::kCoBox);
  auto underB = Box(b, Unit());
  const struct {
    CPosition* box;
    std::vector<LONG> children;
  } cases[] = {
      {boss.get(), {leaf->GetId(), a->GetId()}},  // a run of co-boxes stands as its first
      {leaf.get(), {}},
      {a.get(), {underB->GetId()}},  // the run's first lays out the others' children
      {underB.get(), {}},
  };
  for (const auto& c : cases) {
    XPtr<XIterator> children;
    c.box->EnumLayoutChildren(&children);
    if (c.children.empty()) EXPECT_EQ(children.get(), nullptr) << c.box->GetId();
    else EXPECT_EQ(Ids(children), c.children) << c.box->GetId();
    // The chart's walk takes the same boxes as a vector, in place of what it held.
    std::vector<XPtr<XChPosition>> listed{XPtr<XChPosition>(boss.get())};
    vlx::GetLayoutChildren(c.box, listed);
    std::vector<LONG> ids;
    for (const XPtr<XChPosition>& child : listed) ids.push_back(child->GetId());
    EXPECT_EQ(ids, c.children) << c.box->GetId();
  }
}

TEST_F(BoxTreeTest, AGroupNodeAnswersItsDemoteLevelAndARealBoxItsRow) {
  auto boss = Box(Root(), Unit(), 0, 0, 4);
  auto department = Box(boss, Group(), 0x24000, 0, 2);
  EXPECT_EQ(department->GetDemoteLevel(), 2);
  EXPECT_EQ(department->GetEmployeeRow(), -1);
  EXPECT_EQ(boss->GetEmployeeRow(), 4);
  EXPECT_EQ(boss->GetDemoteLevel(), -1);
  EXPECT_EQ(Root()->GetDemoteLevel(), -1);
  EXPECT_EQ(Root()->GetEmployeeRow(), -1);
}
