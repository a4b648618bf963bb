// The data filter over the 40 staff records (four levels, staff i under (i + 1) / 3): level cuts,
// removed branches and a top position change only the page's tree and its counts until OK, which
// hands them to the hierarchy step; Cancel and a reset answered No change nothing.
#include <functional>
#include <string>
#include <vector>

#include "WizardPageFixture.h"
#include "import/steps/CVerifyHierarchyWA.h"
#include "wizard/CCPHolderCustomTreeCtrl.h"
#include "wizard/CDMFilterData.h"
#include "wizard/CDMVerifyHierarchy.h"

namespace filter_data_test {
namespace {

using F = CDMFilterData;
constexpr int kVerifyStep = 2;

struct FilterDataTest : WizardPageFixture {
  // Opens the filter from the verify-hierarchy page, runs `steps` on its page, ends the sheet
  // with `end` and answers the verify page's tree size afterwards.
  int FilterThenCount(const std::function<void(F&)>& steps, int end) {
    int items = -1;
    ShowStepPage<CDMVerifyHierarchy>(kVerifyStep, [&](CDMVerifyHierarchy& page, CNotingSheet&) {
      WhenShown("Filter Data", [&](CWnd& window) {
        auto& sheet = *dynamic_cast<CAdvancedPropSheet*>(&window);
        steps(*sheet.GetFilterPage());
        window.SendMessage(WM_COMMAND, end, 0);
      });
      Click(page, CDMVerifyHierarchy::IDC_FILTER);
      items = int(CTreeCtrl(Widget(page, CDMVerifyHierarchy::IDC_TREE)).GetCount()) - 1;
    });
    return items;
  }
  // The tree item whose label begins with the staff member's first name and number.
  static HTREEITEM ItemOf(F& page, const std::string& name) {
    CTreeCtrl& tree = *page.GetTree();
    std::vector<HTREEITEM> pending{tree.GetRootItem()};
    while (!pending.empty()) {
      const HTREEITEM item = pending.back();
      pending.pop_back();
      if (Narrow(tree.GetItemText(item)).rfind(name, 0) == 0) return item;
      for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child)) pending.push_back(child);
    }
    return nullptr;
  }
  static void ShowLevels(F& page, const std::string& who, const std::string& levels) {
    page.GetTree()->SelectItem(ItemOf(page, who));
    EXPECT_TRUE(Choose(page, F::IDC_LEVELS, levels)) << who << " " << levels;
  }
  void SetUp() override {
    WizardPageFixture::SetUp();
    RunStepsBefore(kVerifyStep);
  }
};

TEST_F(FilterDataTest, CutsAndTopPositionsChangeOnlyTheTreeAndItsCounts) {
  ShowStepPage<CDMVerifyHierarchy>(kVerifyStep, [&](CDMVerifyHierarchy& page, CNotingSheet&) {
    WhenShown("Filter Data", [&](CWnd& window) {
      F& filter = *dynamic_cast<CAdvancedPropSheet*>(&window)->GetFilterPage();
      EXPECT_EQ(Narrow(filter.GetStatusText()), "Size of filtered data set: 40 of 40 records");
      EXPECT_EQ(Chosen(filter, F::IDC_TOP), "Chart") << "nothing filtered";
      ShowLevels(filter, "Ann2 ", "0");
      EXPECT_EQ(Narrow(filter.GetStatusText()), "Size of filtered data set: 27 of 40 records") << "Ann2 with 12 below her";
      EXPECT_NE(Chosen(filter, F::IDC_TOP), "Chart");
      ShowLevels(filter, "Ann3 ", "1");
      EXPECT_EQ(Narrow(filter.GetStatusText()), "Size of filtered data set: 15 of 40 records") << "Ann3 keeps none below";
      EXPECT_EQ(ItemOf(filter, "Ann8 "), nullptr);
      EXPECT_TRUE(Choose(filter, F::IDC_TOP, Narrow(filter.GetTree()->GetItemText(ItemOf(filter, "Ann4 ")))));
      EXPECT_EQ(Narrow(filter.GetStatusText()), "Size of filtered data set: 13 of 40 records");
      EXPECT_EQ(ItemOf(filter, "Ann1 "), nullptr);
      EXPECT_TRUE(Choose(filter, F::IDC_TOP, "Chart"));
      EXPECT_EQ(Narrow(filter.GetStatusText()), "Size of filtered data set: 40 of 40 records") << "no question, all back";
      EXPECT_TRUE(boxes.empty());
      window.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    Click(page, CDMVerifyHierarchy::IDC_FILTER);
  });
}

TEST_F(FilterDataTest, OkHandsTheCutsToTheStepAndCancelOrNoToResetKeepsEverything) {
  const auto removeAnn2 = [](F& filter) { ShowLevels(filter, "Ann2 ", "0"); };
  EXPECT_EQ(FilterThenCount(removeAnn2, IDCANCEL), 40);
  EXPECT_EQ(FilterThenCount(removeAnn2, ID_WIZFINISH), 27);
  // "Reset All" asks first: No keeps the cut, Yes undoes it.
  std::vector<std::string> statuses;
  for (const int answer : {IDNO, IDYES}) {
    CMessageBoxScript reply([&](const MessageBoxRequest& box) {
      boxes.push_back(Narrow(box.text));
      return answer;
    });
    FilterThenCount(
        [&](F& filter) {
          removeAnn2(filter);
          Click(filter, F::IDC_RESET_ALL);
          statuses.push_back(Narrow(filter.GetStatusText()));
        },
        IDCANCEL);
  }
  EXPECT_EQ(boxes, (std::vector<std::string>(2, "Are you sure you want to reset all settings?")));
  EXPECT_EQ(statuses, (std::vector<std::string>{"Size of filtered data set: 27 of 40 records",
                                                 "Size of filtered data set: 40 of 40 records"}));
}

}  // namespace
}  // namespace filter_data_test
