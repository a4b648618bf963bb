// The chart filter on a real chart: the marks of an evaluation by display option, a failing
// evaluation, the reset without a group, re-marking, the commit that runs the filter, and the
// profile a chart follows when profiles are hidden or shown.
#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprVarNode.h"
#include "VLZtsm/CExpression.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "orgdata/groups/CCriteria.h"
#include "orgdata/groups/CExpGroup.h"
#include "tests/fixtures/ChartFixture.h"

using namespace chartfixture;
using projectfakes::FindData;
using projectfakes::MakeData;
using vlx::CChart;
using vlx::CPosition;

namespace {

constexpr LONG kGroupId = 12;

class ChartFilterTest : public ChartBoxesTest {
protected:
  // top ─ a (level 1) ─ b (level 2) ─ c (level 3)
  ChartFilterTest() {
    a = Box(top);
    b = Box(a.get());
    c = Box(b.get());
    MakeData(project, vlx::kCriteriaClass, kGroupId);
    criteria = XPtr<vlx::CCriteria>(dynamic_cast<vlx::CCriteria*>(FindData(project, vlx::kCriteriaClass, kGroupId).get()));
  }
  void Condition(double level) {
    XVariant number;
    number.SetDouble(level);
    XPtr<CExpression> expression(new CExpression(
        new expression::CExprBinaryNode(new expression::CExprVarNode(u"RELLEVEL", expression::rvNumber),
                                        new expression::CExprConstNode(number, false), expression::CExprBinaryNode::opEQ),
        nullptr));
    XVariant value;
    value.SetObject(expression.get());
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    criteria->SetValue(value);
  }
  void Display(DWORD options) {
    XPtr<vlx::CDataUnknown> group(dynamic_cast<vlx::CDataUnknown*>(FindData(project, vlx::kRefGroupClass, kGroupId).get()));
    Set(group.get(), vlx::CExpGroup::kDisplayValue, options);
  }
  // The filter bits of a, b and c.
  std::vector<DWORD> Bits() {
    std::vector<DWORD> bits;
    for (CPosition* box : {a.get(), b.get(), c.get()}) bits.push_back(box->StoredFlags() & CChart::kFilterBits);
    return bits;
  }

  XPtr<CPosition> a, b, c;
  XPtr<vlx::CCriteria> criteria;
};

}  // namespace

TEST_F(ChartFilterTest, EvaluationMarksTheBoxesByTheDisplayOptions) {
  ASSERT_TRUE(top && c && criteria);
  Condition(2);
  Set(chart.get(), CChart::kFilterValue, kGroupId);  // the commit evaluates the new group
  EXPECT_EQ(Bits(), (std::vector<DWORD>{0x20, 0, 0x20}));
  EXPECT_EQ(chart->GetHidingLevel(), 1);
  EXPECT_TRUE(chart->ShowsAllBoxes());

  struct Case {
    DWORD options;
    std::vector<DWORD> bits;
    LONG state;
  };
  const Case cases[] = {
      {0x1, {0x60, 0, 0x60}, 1},   // the marking is shown
      {0x4, {0x20, 0, 0x20}, 1},
      {0x2, {0x20, 0, 0x10}, 2},  // the branch above a match stays, what lies below is hidden
  };
  for (const Case& test : cases) {
    Display(test.options);
    {
      CAutoUpdate update(static_cast<XProject*>(project.get()));
      EXPECT_TRUE(chart->ResetFilter());
    }
    EXPECT_EQ(Bits(), test.bits) << test.options;
    EXPECT_EQ(chart->GetHidingLevel(), test.state) << test.options;
  }
  EXPECT_FALSE(chart->ShowsAllBoxes());
  EXPECT_EQ(Walk(true), (std::vector<LONG>{a->GetKey(), b->GetKey()}));
}

TEST_F(ChartFilterTest, FailingEvaluationLeavesEveryBoxSingledOutAndIsReported) {
  ASSERT_TRUE(top && c && criteria);
  Condition(7);  // no box lies that deep
  Set(chart.get(), CChart::kFilterValue, kGroupId);
  CAutoUpdate update(static_cast<XProject*>(project.get()));
  EXPECT_FALSE(chart->ResetFilter());
  EXPECT_EQ(Bits(), (std::vector<DWORD>{0x20, 0x20, 0x20}));
  EXPECT_EQ(top->StoredFlags() & CChart::kFilterBits, 0u);  // not a box of kinds 2 to 4
  EXPECT_EQ(chart->GetHidingLevel(), 0);
}

TEST_F(ChartFilterTest, ResetWithoutAGroupClearsTheMarks) {
  ASSERT_TRUE(top && c && criteria);
  Condition(2);
  Display(0x2);
  Set(chart.get(), CChart::kFilterValue, kGroupId);
  ASSERT_EQ(Bits(), (std::vector<DWORD>{0x20, 0, 0x10}));
  Set(chart.get(), CChart::kFilterValue, LONG{-1});
  EXPECT_EQ(Bits(), (std::vector<DWORD>{0, 0, 0}));
  EXPECT_EQ(chart->GetHidingLevel(), 0);
  Undo();  // the group comes back and is evaluated again
  EXPECT_EQ(Bits(), (std::vector<DWORD>{0x20, 0, 0x10}));
}

TEST_F(ChartFilterTest, RemarkingShowsOrClearsTheMarkingOfSingledOutBoxes) {
  ASSERT_TRUE(top && c && criteria);
  Condition(2);
  Set(chart.get(), CChart::kFilterValue, kGroupId);
  Display(0x1);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    EXPECT_TRUE(chart->ApplyFilterMarks());
  }
  EXPECT_EQ(Bits(), (std::vector<DWORD>{0x60, 0, 0x60}));
  Display(0);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    chart->ApplyFilterMarks();
  }
  EXPECT_EQ(Bits(), (std::vector<DWORD>{0x20, 0, 0x20}));
}

TEST_F(ChartFilterTest, MarksAreAnnouncedAndNeverRecorded) {
  ASSERT_TRUE(top && c);
  project->ClearUndoHistory(true, true);
  project->BeginUpdate(0, 0, true);
  chart->SetFilterFlags(static_cast<XChPosition*>(b.get()), 0x10);
  XUpdator* description = project->CommitUpdate();
  ASSERT_TRUE(description);
  EXPECT_EQ(description->GetObjectFlags(static_cast<XChPosition*>(b.get())) & 3, 2u);  // hidden
  EXPECT_NE(description->GetObjectFlags(static_cast<XChart*>(chart.get())) & 0x20, 0u);
  description->Clear();
  EXPECT_FALSE(project->EnumUndoSteps(nullptr));
  EXPECT_EQ(b->StoredFlags() & CChart::kFilterBits, 0x10u);
}

TEST_F(ChartFilterTest, ChartFollowsTheProfilesThatAreHiddenOrShown) {
  XPtr<XChProfile> first, second;
  const LONG one = project->CreateProfile(&first);
  const LONG two = project->CreateProfile(&second);
  ASSERT_TRUE(first && second);
  auto hide = [&](XChProfile* profile, bool hidden) {
    XPtr<XDataUnknown> data(profile);
    chart->FollowProfileVisibility(data.get(), true);
    XPtr<CPropT<CProfileStyle, XP_PROFILE>> style;
    ASSERT_TRUE((CPropT<CProfileStyle, XP_PROFILE>::Create(&style)));
    style->flags = hidden ? CProfileStyle::M_EXCLUDE_FROM_SELECTOR : 0;
    style->SetMembers(CProfileStyle::M_EXCLUDE_FROM_SELECTOR);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    dynamic_cast<vlx::CDataUnknown*>(data.get())->CallWriteProp(style.get());
    chart->FollowProfileVisibility(data.get(), false);
  };
  Set(chart.get(), CChart::kProfileValue, one);
  // Every other profile of the project is hidden first, so that only the two stay visible.
  XPtr<XIterator> all;
  project->EnumProfiles(&all);
  all->Restart();
  for (XPtr<vlx::XObj> item; all->GetNext(&item) && item;)
    if (XPtr<XChProfile> other(item.get()); other && other->GetId() != one && other->GetId() != two) hide(other.get(), true);

  hide(first.get(), true);
  EXPECT_EQ(chart->GetProfile(nullptr), two);
  hide(second.get(), true);
  EXPECT_EQ(chart->GetProfile(nullptr), -1);  // no visible profile is left
  hide(first.get(), false);
  EXPECT_EQ(chart->GetProfile(nullptr), one);  // a chart without a profile takes the one shown again
}
