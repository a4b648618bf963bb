// The commands on boxes: deleting, sorting, moving, re-homing and sibling arrangements, over a
// tree whose hierarchy records the edits it is handed.
#include <gtest/gtest.h>

#include "TreeFakes.h"

using namespace projectfakes;
using namespace treefakes;

namespace {

vlx::XObj* AsObj(CTreeBox* box) { return static_cast<XChPosition*>(box); }

XPtr<CStdListIterator> ListOf(std::initializer_list<CTreeBox*> boxes) {
  XPtr<CStdListIterator> list(new CStdListIterator);
  for (CTreeBox* box : boxes) list->emplace_back(static_cast<XChPosition*>(box));
  return list;
}

// Orders boxes by descending id.
class CByIdDown : public XCompare, public vlx::CObj {
public:
  LONG GetClassId() override { return vlx::kPositionClass; }
  int Compare(vlx::XObj* a, vlx::XObj* b) override {
    return dynamic_cast<XChPosition*>(b)->GetId() - dynamic_cast<XChPosition*>(a)->GetId();
  }
};

XCommand Move(CTreeBox* destination, LONG placement, vlx::XObj* target) {
  XCommand command(kMoveBoxesCode, nullptr, target);
  command.value.SetObjectWord(AsObj(destination), placement);
  return command;
}

class BoxCommandTest : public ::testing::Test {
protected:
  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
  CTree tree{project};
  std::vector<std::string>& log = tree.hierarchy->log;
};

}  // namespace

TEST_F(BoxCommandTest, DeletingAParentAndItsChildRemovesTheChildFirstAndStopsRecording) {
  CTreeBox* parent = tree.Add(tree.root, 1);
  CTreeBox* child = tree.Add(parent, 2);
  auto targets = ListOf({parent, child});
  project->BeginUpdate(0, 0, true);
  project->ExecuteCommand(XCommand(static_cast<XIterator*>(targets.get())));
  EXPECT_FALSE(project->IsRecording());
  project->EndUpdate(0, false);
  EXPECT_EQ(log, (std::vector<std::string>{"remove 2", "remove 1"}));
}

TEST_F(BoxCommandTest, SortingSelectedChildrenKeepsTheOthersInPlaceAndIsUndone) {
  CTreeBox* parent = tree.Add(tree.root, 10);
  std::vector<CTreeBox*> children;
  for (LONG id : {1, 2, 3, 4, 5}) children.push_back(tree.Add(parent, id));
  XPtr<CByIdDown> byIdDown(new CByIdDown);
  auto selected = ListOf({children[0], children[2], children[4]});
  project->ExecuteCommand(
      XCommand(kSortCode, static_cast<XCompare*>(byIdDown.get()), static_cast<XIterator*>(selected.get())));
  EXPECT_EQ(parent->ChildIds(), (std::vector<LONG>{5, 2, 3, 4, 1}));

  project->ExecuteCommand(XCommand(kSortCode, static_cast<XCompare*>(byIdDown.get()), AsObj(parent)));
  EXPECT_EQ(parent->ChildIds(), (std::vector<LONG>{5, 4, 3, 2, 1}));

  XCommand undo(kUndoRedoCode, nullptr, nullptr);
  undo.value.SetTag5(-2);
  project->ExecuteCommand(undo);
  EXPECT_EQ(parent->ChildIds(), (std::vector<LONG>{1, 2, 3, 4, 5}));
  undo.value.SetTag5(1);
  project->ExecuteCommand(undo);
  EXPECT_EQ(parent->ChildIds(), (std::vector<LONG>{5, 2, 3, 4, 1}));
}

TEST_F(BoxCommandTest, MovingBoxesChoosesTheFormOfTheMove) {
  CTreeBox* a = tree.Add(tree.root, 1);
  CTreeBox* a1 = tree.Add(a, 11);
  CTreeBox* a2 = tree.Add(a, 12);
  CTreeBox* b = tree.Add(tree.root, 2);
  CTreeBox* c = tree.Add(tree.root, 3);
  CTreeBox* c1 = tree.Add(c, 31);
  struct Case {
    const char* name;
    std::vector<CTreeBox*> boxes;
    std::string edit;
  };
  const Case cases[] = {
      {"one box", {a1}, "move 11 2 1"},
      {"a box and its own child", {c, c1}, "move 3 2 1"},
      {"every child of one box", {a1, a2}, "children 1 2 1"},
  };
  for (const Case& c : cases) {
    log.clear();
    XPtr<CStdListIterator> list(new CStdListIterator);
    for (CTreeBox* box : c.boxes) list->emplace_back(AsObj(box));
    vlx::XObj* target = c.boxes.size() == 1 ? AsObj(c.boxes.front()) : static_cast<XIterator*>(list.get());
    project->ExecuteCommand(Move(b, 1, target));
    EXPECT_EQ(log, std::vector<std::string>{c.edit}) << c.name;
  }
}

TEST_F(BoxCommandTest, MovesAcrossHierarchiesAndArrangementsOfTwoParentsDoNothing) {
  CTreeBox* a = tree.Add(tree.root, 1);
  CTreeBox* a1 = tree.Add(a, 11);
  CTreeBox* b = tree.Add(tree.root, 2);
  CTreeBox* b1 = tree.Add(b, 21);
  CTree other(project, 1);
  CTreeBox* elsewhere = other.Add(other.root, 101);
  project->ExecuteCommand(Move(b, 2, AsObj(elsewhere)));

  XCommand arrange(kArrangeCode, nullptr, nullptr);
  arrange.value.SetTag5(3);
  auto twoParents = ListOf({a1, b1});
  arrange.target = static_cast<XIterator*>(twoParents.get());
  project->ExecuteCommand(arrange);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(other.hierarchy->log.empty());

  auto siblings = ListOf({a1});
  arrange.target = static_cast<XIterator*>(siblings.get());
  project->ExecuteCommand(arrange);
  EXPECT_EQ(log, std::vector<std::string>{"arrange 1 3 1"});
}

TEST_F(BoxCommandTest, RehomingMovesEachBoxUnderTheArgument) {
  CTreeBox* a = tree.Add(tree.root, 1);
  CTreeBox* b = tree.Add(tree.root, 2);
  CTreeBox* c = tree.Add(tree.root, 3);
  c->kind = 6;  // a group node is not moved
  auto targets = ListOf({b, c});
  project->ExecuteCommand(XCommand(kAttachCode, AsObj(a), static_cast<XIterator*>(targets.get())));
  EXPECT_EQ(log, std::vector<std::string>{"move 2 1 2"});
}
