// A box that a chart rule laid out keeps that layout across the structure step while a rule still
// matches it, and leaves it once none does; a box the rule matched outside the rule's branch style
// is never touched.
#include <gtest/gtest.h>

#include "RefreshFixture.h"
#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprValueNode.h"
#include "VLZtsm/CExpression.h"
#include "VLZtxx/ChartRules.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "VLZtxx/records/CGroupLayout.h"
#include "tools/refresh/RefreshChart.h"
#include "vlx/XChDesign.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"

namespace {

constexpr LONG kRuleStyle = 2;

// Ada heads Ben, Cy, Dan and Eve; the chart's rule lays out the boxes whose note says "ruled".
struct RefreshRuleLayoutsTest : refreshfixture::RefreshFixture {
  XPtr<XChPosition> ada = one.Box(nullptr, 1, u"Ada"), ben = one.Box(ada.get(), 2, u"ruled"),
                    cy = one.Box(ada.get(), 3, u"ruled"), dan = one.Box(ada.get(), 4), eve = one.Box(ada.get(), 5);

  // An enabled rule of the target chart: the note equals the text, laid out with the style.
  void AddRule(const char16_t* text, LONG style) {
    XProject* project = one.project.get();
    project->BeginUpdate(0, 0, true);
    XPtr<XChHierarchy> hierarchy;
    XPtr<XChClamping> clamping;
    one.chart->GetHierarchy(&hierarchy);
    hierarchy->GetClamping(&clamping);
    XPtr<XChCriteria> criterion;
    XPtr<XChClampingItem> rule;
    ASSERT_TRUE(clamping->GetItem(project->CreateCriteria(&criterion, -1), &rule) && rule);
    XCommand enable(u"", static_cast<vlx::XObj*>(rule.get()));
    enable.value.SetTag5(1);
    project->ExecuteCommand(enable);
    XPtr<XChFieldDef> note;
    project->GetFieldDef(one.note, &note);
    XVariant wanted;
    wanted.SetString(text);
    XPtr<XChExpGroup> group;
    ASSERT_TRUE(rule->GetExpGroup(&group) && group);
    XPtr<CPropT<CExpGroupStyle, XP_EXP_GROUP>> test;
    ASSERT_TRUE((CPropT<CExpGroupStyle, XP_EXP_GROUP>::Create(&test)));
    test->expression = XPtr<CExpression>(new CExpression(
        new expression::CExprBinaryNode(new expression::CExprValueNode(static_cast<XChFieldDef*>(note.get())),
                                        new expression::CExprConstNode(wanted, false), expression::CExprBinaryNode::opEQ),
        nullptr));
    test->members = CExpGroupStyle::M_EXPRESSION;
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(static_cast<XProperty*>(test.get())), group.get()));
    XPtr<XChDesignList> list;
    XPtr<XChDesignItem> designItem;
    ASSERT_TRUE(rule->GetDesignList(&list) && list && list->GetItem(XP_GROUP_LAYOUT, &designItem) && designItem);
    XPtr<CPropT<CGroupLayout, XP_GROUP_LAYOUT>> layout;
    ASSERT_TRUE((CPropT<CGroupLayout, XP_GROUP_LAYOUT>::Create(&layout)));
    layout->groupStyle = style;
    layout->members = CGroupLayout::M_GROUP_STYLE;
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(static_cast<XProperty*>(layout.get())), designItem.get()));
    project->EndUpdate(0, false);
  }
  void ApplyRules() {
    one.project->BeginUpdate(0, 0, true);
    vlxutils::DoChartRules(one.chart.get());
    one.project->EndUpdate(0, false);
  }
  void SetNote(XChPosition* box, const char16_t* text) {
    one.project->BeginUpdate(0, 0, true);
    one.Set(box, one.note, deltafixture::Text(text));
    one.project->EndUpdate(0, false);
  }
  // Whether the box stands in a layout box of the rules' branch style.
  static bool InRuleLayout(XChPosition* box) {
    XPtr<XChPosition> layoutBox;
    box->GetParent(&layoutBox);
    CBranchLayout branch(CBranchLayout::M_STYLE);
    return layoutBox && layoutBox->GetBranchLayout(branch) && (branch.style & 0x1F) == kRuleStyle;
  }
  // The structure step's two ends around a refresh that gives Cy the note.
  void RefreshGivingCy(const char16_t* note) {
    Refresh::CImportRefreshImpl refresh(one.project.get(), result.get());
    refresh.SetLog(&log);
    Refresh::CRefreshChart target(one.project.get(), one.chart.get(), &refresh, one.Scenario().get(), one.key);
    target.RecordRuleLayouts();
    SetNote(cy.get(), note);
    one.project->BeginUpdate(0, 0, true);
    target.RestoreRuleLayouts();
    one.project->EndUpdate(0, false);
  }
};

TEST_F(RefreshRuleLayoutsTest, ABoxNoRuleMatchesAnyMoreLeavesItsRuleLayoutAndTheOthersKeepIt) {
  MakeRefreshable(one.key);
  AddRule(u"ruled", kRuleStyle);
  AddRule(u"kept", kRuleStyle);
  ApplyRules();
  ASSERT_TRUE(InRuleLayout(ben.get()) && InRuleLayout(cy.get()));
  ASSERT_FALSE(InRuleLayout(dan.get()));
  const struct {
    const char16_t* note;
    bool keeps;
  } cases[] = {{u"kept", true}, {u"ruled", true}, {u"changed", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.note));
    RefreshGivingCy(c.note);
    EXPECT_EQ(InRuleLayout(cy.get()), c.keeps);
    EXPECT_TRUE(InRuleLayout(ben.get()));
    EXPECT_FALSE(InRuleLayout(dan.get()));
    SetNote(cy.get(), u"ruled");
    ApplyRules();
  }
}

TEST_F(RefreshRuleLayoutsTest, ABoxOutsideTheRulesBranchStyleOrAChartWithoutRulesIsLeftAsItIs) {
  MakeRefreshable(one.key);
  const auto layoutBox = [&] {
    XPtr<XChPosition> parent;
    cy->GetParent(&parent);
    return parent;
  };
  XPtr<XChPosition> before = layoutBox();
  RefreshGivingCy(u"changed");
  EXPECT_EQ(layoutBox(), before) << "no rules";
  SetNote(cy.get(), u"ruled");
  AddRule(u"ruled", kRuleStyle);
  ApplyRules();
  ASSERT_TRUE(InRuleLayout(cy.get()));
  // The box's layout box is no longer in the rule's branch style.
  before = layoutBox();
  one.project->BeginUpdate(0, 0, true);
  XPropAuto<CPropT<CBranchLayout, XP_BRANCH_LAYOUT>> other(CBranchLayout::M_STYLE);
  other.style = kRuleStyle + 3;
  one.project->ExecuteCommand(XCommand(&other, static_cast<vlx::XObj*>(before.get())));
  one.project->EndUpdate(0, false);
  RefreshGivingCy(u"changed");
  EXPECT_EQ(layoutBox(), before) << "out of the rule's style";
}

}  // namespace
