// The hierarchy mapper over the 40 staff records and two more whose manager is missing (Ola, with
// Sub under her): drops move branches between and within the trees and record the moves, a
// manager dropped onto its subordinate swaps with it, a drop onto itself changes nothing, and OK
// hands the step the moves and what stays unassigned; the options are written at once.
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "WizardPageFixture.h"
#include "import/steps/CVerifyHierarchyWA.h"
#include "wizard/CDMVerifyHierarchy.h"
#include "wizard/CHierMapperDlg.h"

namespace hier_mapper_test {
namespace {

constexpr int kVerifyStep = 2;

struct HierMapperTest : WizardPageFixture {
  HierMapperTest() {
    extraRecords = "41\tOla\t\tOrphan\t99\t$1.00\t3/1/2004\thttp://example.com/41\n"
                   "42\tSub\t\tOrphan\t41\t$1.00\t3/1/2004\thttp://example.com/42\n";
  }
  CVerifyHierarchyWA* Step() { return dynamic_cast<CVerifyHierarchyWA*>(manager->GetActionList()->GetAt(kVerifyStep)); }
  // Runs the mapper from the verify page; `steps` act on it, then it ends with `end`.
  int RunMapper(const std::function<void(CHierMapperDlg&)>& steps, int end) {
    int result = -1;
    RunStepsBefore(kVerifyStep);
    ShowStepPage<CDMVerifyHierarchy>(kVerifyStep, [&](CDMVerifyHierarchy& page, CNotingSheet&) {
      CHierMapperDlg mapper(Step(), project.get(), &page);
      QTimer::singleShot(0, [&] {
        steps(mapper);
        mapper.SendMessage(WM_COMMAND, end, 0);
      });
      result = int(mapper.DoModal());
    });
    return result;
  }
  // The item whose text begins so, depth first; null when none.
  static HTREEITEM Item(const CTreeCtrl& tree, const std::string& text) {
    std::vector<HTREEITEM> pending{tree.GetRootItem()};
    while (!pending.empty()) {
      const HTREEITEM item = pending.back();
      pending.pop_back();
      if (Narrow(tree.GetItemText(item)).rfind(text, 0) == 0) return item;
      for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child)) pending.push_back(child);
    }
    return nullptr;
  }
  static std::string ParentText(const CTreeCtrl& tree, const std::string& text) {
    const HTREEITEM item = Item(tree, text);
    return item && tree.GetParentItem(item) ? Narrow(tree.GetItemText(tree.GetParentItem(item))) : "(none)";
  }
  static void Drag(CHierMapperDlg& mapper, CXOleDragTreeCtrl& from, const std::string& what, CXOleDragTreeCtrl& to,
                   HTREEITEM target) {
    const HTREEITEM item = Item(from, what);
    ASSERT_NE(item, nullptr) << what;
    mapper.Drop(from, to, {uint32_t(from.GetItemData(item))}, target);
  }
};

TEST_F(HierMapperTest, DropsMoveBranchesAndRecordTheirNewManagers) {
  std::vector<std::pair<std::string, std::string>> parents;
  std::vector<int32_t> tops;
  size_t movesAfterSelfDrop = 99;
  EXPECT_EQ(RunMapper(
                [&](CHierMapperDlg& mapper) {
                  CTreeCtrl& chart = mapper.HierarchyTree();
                  CTreeCtrl& unassigned = mapper.UnassignedTree();
                  EXPECT_EQ(ParentText(unassigned, "Sub"), "Ola") << "an unassigned position comes with its branch";
                  Drag(mapper, mapper.HierarchyTree(), "Ann5 ", mapper.HierarchyTree(), Item(chart, "Ann5 "));
                  movesAfterSelfDrop = mapper.GetMoves().size();
                  Drag(mapper, mapper.UnassignedTree(), "Ola", mapper.HierarchyTree(), Item(chart, "Ann5 "));
                  parents.emplace_back("Ola", ParentText(chart, "Ola"));
                  parents.emplace_back("Sub", ParentText(chart, "Sub"));
                  EXPECT_EQ(Item(unassigned, "Ola"), nullptr);
                  // A manager onto her own subordinate: they swap.
                  Drag(mapper, mapper.HierarchyTree(), "Ann2 ", mapper.HierarchyTree(), Item(chart, "Ann5 "));
                  parents.emplace_back("Ann5", ParentText(chart, "Ann5 "));
                  parents.emplace_back("Ann2", ParentText(chart, "Ann2 "));
                  // Onto either root.
                  Drag(mapper, mapper.HierarchyTree(), "Ann13 ", mapper.HierarchyTree(), chart.GetRootItem());
                  Drag(mapper, mapper.HierarchyTree(), "Ann12 ", mapper.UnassignedTree(), unassigned.GetRootItem());
                  for (const TOneAction& move : mapper.GetMoves()) tops.push_back(move.top);
                  EXPECT_EQ(mapper.GetMoves().back().manager, nullptr);
                },
                IDOK),
            IDOK);
  EXPECT_EQ(movesAfterSelfDrop, 0u) << "a drop onto itself changes nothing";
  EXPECT_EQ(parents, (std::vector<std::pair<std::string, std::string>>{
                         {"Ola", "Ann5 "}, {"Sub", "Ola"}, {"Ann5", "Ann1 "}, {"Ann2", "Ann5 "}}));
  EXPECT_EQ(tops, (std::vector<int32_t>{0, 0, 0, 1, 0})) << "Ola, the swap's two moves, the Chart root, the unassigned root";
  EXPECT_EQ(Step()->GetChanges().GetMoves().size(), 5u);
  EXPECT_EQ(Step()->GetChanges().GetRemovals().size(), 4u) << "Ann12, dropped back with her three, stays unassigned";
}

TEST_F(HierMapperTest, CancelKeepsTheChangesAwayButNotTheOptionsWrittenAtOnce) {
  bool keptBefore = false, removeBefore = true;
  EXPECT_EQ(RunMapper(
                [&](CHierMapperDlg& mapper) {
                  keptBefore = Step()->IsKeepMapperChanges();
                  removeBefore = Step()->IsRemoveUnassigned();
                  Drag(mapper, mapper.UnassignedTree(), "Ola", mapper.HierarchyTree(), Item(mapper.HierarchyTree(), "Ann5 "));
                  Click(mapper, CHierMapperDlg::IDC_REMOVE_ALL);
                  Click(mapper, CHierMapperDlg::IDC_MAINTAIN);
                },
                IDCANCEL),
            IDCANCEL);
  EXPECT_TRUE(Step()->GetChanges().GetMoves().empty());
  EXPECT_FALSE(removeBefore);
  EXPECT_TRUE(manager->GetParamBool(1156, -1));
  EXPECT_EQ(manager->GetParamBool(1171, -1), !keptBefore);
}

}  // namespace
}  // namespace hier_mapper_test
