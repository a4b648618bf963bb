// Chart rules: the boxes a rule accepts are arranged together, a later rule takes a box from an
// earlier one, and one undo step removes what a run did.
#include <gtest/gtest.h>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/ChartRules.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "VLZtxx/records/CGroupLayout.h"
#include "charts/rules/CClampingItem.h"
#include "tests/fixtures/ChartFixture.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"

using namespace chartfixture;

namespace {

class ChartRulesTest : public ChartBoxesTest {
protected:
  // A rule of a new criterion, switched on, whose condition is a constant and whose design
  // arranges with the style.
  void Rule(bool condition, LONG style, bool enabled = true) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<XChCriteria> criterion;
    const LONG id = project->CreateCriteria(&criterion, -1);
    XPtr<XChClamping> clamping;
    hierarchy->GetClamping(&clamping);
    XPtr<XChClampingItem> item;
    ASSERT_TRUE(clamping && clamping->GetItem(id, &item) && item);
    const BYTE flags = enabled ? 1 : 0;
    auto* rule = dynamic_cast<vlx::CClampingItem*>(item.get());
    ASSERT_TRUE(rule);
    rule->SetValueById(vlx::CClampingItem::kFlagsValue, &flags, 0);
    XPtr<XChExpGroup> group;
    ASSERT_TRUE(item->GetExpGroup(&group) && group);
    XPtr<CPropT<CExpGroupStyle, XP_EXP_GROUP>> test;
    ASSERT_TRUE((CPropT<CExpGroupStyle, XP_EXP_GROUP>::Create(&test)));
    test->expression = CExpression::New(condition);
    test->members = CExpGroupStyle::M_EXPRESSION;
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(static_cast<XProperty*>(test.get())), group.get()));
    XPtr<XChDesignList> list;
    XPtr<XChDesignItem> designItem;
    ASSERT_TRUE(item->GetDesignList(&list) && list && list->GetItem(XP_GROUP_LAYOUT, &designItem) && designItem);
    XPtr<CPropT<CGroupLayout, XP_GROUP_LAYOUT>> layout;
    ASSERT_TRUE((CPropT<CGroupLayout, XP_GROUP_LAYOUT>::Create(&layout)));
    layout->groupStyle = style;
    layout->members = CGroupLayout::M_GROUP_STYLE;
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(static_cast<XProperty*>(layout.get())), designItem.get()));
  }
  static LONG StyleOf(vlx::CPosition* box) {
    CBranchLayout branch(CBranchLayout::M_STYLE);
    EXPECT_TRUE(box->GetBranchLayout(branch));
    return branch.style & 0x1F;
  }
  // Each case in a hierarchy of its own, away from the rules of earlier cases.
  void NextChart() {
    hierarchy = XPtr<XChHierarchy>();
    scenario->CreateHierarchy(&hierarchy);
    chart = NewChart();
    XPtr<XChSubChart> main;
    chart->GetMainSubChart(&main);
    top = main ? main->GetTopBox() : nullptr;
  }
  void Run() {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    vlxutils::DoChartRules(chart.get());
  }
};

}  // namespace

TEST_F(ChartRulesTest, TheLastRuleThatAcceptsABoxArrangesItsGroupAndUndoRemovesIt) {
  struct Case {
    const char* name;
    bool firstEnabled;
    bool secondCondition;
    LONG expected;  // boss's branch style afterwards; -1: unchanged
  } cases[] = {
      {"both accept: the second wins", true, true, 2},
      {"the second refuses: the first", true, false, 3},
      {"no rule accepts", false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextChart();
    auto boss = Box(top);
    for (int i = 0; i < 3; ++i) Box(boss.get());
    const LONG before = StyleOf(boss.get());
    Rule(true, 3, c.firstEnabled);
    Rule(c.secondCondition, 2);
    Run();
    EXPECT_EQ(StyleOf(boss.get()), c.expected < 0 ? before : c.expected);
    Undo();
    EXPECT_EQ(StyleOf(boss.get()), before);
  }
}

TEST_F(ChartRulesTest, AChartWithoutRulesOnlyDropsTheRulesEntry) {
  XVariant marker;
  marker.SetTag5(1);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->SetParameterValue(1179, 0, marker);
  }
  auto boss = Box(top);
  Box(boss.get());
  const LONG before = StyleOf(boss.get());
  Run();
  XVariant left;
  EXPECT_FALSE(project->GetParameterValue(1179, 0, left));
  EXPECT_EQ(StyleOf(boss.get()), before);
  vlxutils::DoChartRules(nullptr);  // nothing to do, no crash
}
