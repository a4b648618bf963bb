// The walk over every expression of a project: which conditions it visits, in which order and
// under which name, and how the visitor's answers end it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NullHost.h"
#include "VLZtsm/CExpression.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/CReportStyle.h"
#include "VLZtxx/records/CSplitStyle.h"
#include "controls/ExpressionWalk.h"
#include "vlx/XChDesign.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

struct Visit {
  int location;
  std::string name;
  bool operator==(const Visit&) const = default;
};

void PrintTo(const Visit& visit, std::ostream* out) { *out << visit.location << " \"" << visit.name << '"'; }

struct Recorder {
  std::vector<Visit> visits;
  std::function<int(const Visit&)> answer = [](const Visit&) { return 0; };

  static int Call(CExpression* expression, EExpLocation location, const CString* name, void* data) {
    auto* self = static_cast<Recorder*>(data);
    EXPECT_NE(expression, nullptr);
    self->visits.push_back({location, ToUtf8(name->str())});
    return self->answer(self->visits.back());
  }
};

// A project of one chart with a condition in every place the walk looks, beside the project's own
// condition "All Boxes".
class ExpressionWalkTest : public ::testing::Test {
protected:
  void SetUp() override {
    XCreateProject(&project, &host, false, nullptr);
    project->CreateNamedScenario(&scenario, u"", true);
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    XPtr<vlx::XObj> first;
    ASSERT_TRUE(charts && charts->GetNext(&first));
    chart = XPtr<XChart>(dynamic_cast<XChart*>(first.get()));
    ASSERT_TRUE(chart);
    chart->GetHierarchy(&hierarchy);
    ASSERT_TRUE(hierarchy);
    project->BeginUpdate(0, 0, false);
    Field(u"Total", true);
    Field(u"Phone", false);
    Criterion(u"Managers");
    Criterion(u"Staff");
    XPtr<XChReport> report;
    project->CreateReport(&report);
    Name(report.get(), u"Phone list");
    Set<CReportStyle>(report.get(), XP_REPORT, [](CReportStyle& style) {
      style.selection = CExpression::New(false);  // an always-true condition is no condition
      style.members = CReportStyle::M_SELECTION;
    });
    Set<CSplitStyle>(chart.get(), XP_SPLIT, [](CSplitStyle& style) {
      style.splitMode = 3;  // by a condition
      style.splitValue.SetObject(CExpression::New(false).get());
      style.members = CSplitStyle::M_SPLIT_MODE | CSplitStyle::M_SPLIT_VALUE;
    });
    project->EndUpdate(0, false);
  }

  template <class Style, class Fill>
  void Set(vlx::XObj* target, EXProperty kind, Fill fill) {
    XPtr<XProperty> property;
    ASSERT_TRUE(XCreateProp(&property, kind));
    auto* style = dynamic_cast<Style*>(property.get());
    ASSERT_TRUE(style);
    fill(*style);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), target));
  }
  void Name(vlx::XObj* target, const WCHAR* name) { project->ExecuteCommand(XCommand(name, target)); }

  // A field with a formula is a formula field of the boxes; one without is a person's.
  void Field(const WCHAR* name, bool withFormula) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    ASSERT_TRUE(field);
    Set<CFieldDefStyle>(field.get(), XP_FIELD_DEF, [&](CFieldDefStyle& style) {
      style.schema = withFormula ? EFieldSchema(efsNumber | efsCalculated) : efsNumber;
      style.owner = withFormula ? efoComputed : efoPerson;
      style.members = CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER;
    });
    Name(field.get(), name);
    if (!withFormula) return;
    Set<CFormula6>(field.get(), XP_FORMULA6, [](CFormula6& formula) {
      formula.hasExpression = 1;
      formula.expression = CExpression::New(true);
      formula.members = CFormula6::M_EXPRESSION;
    });
  }

  // A named condition: it is a reference group, and an item of the chart's conditional formats
  // and of the hierarchy's chart rules.
  void Criterion(const WCHAR* name) {
    XPtr<XChCriteria> criterion;
    const LONG id = project->CreateCriteria(&criterion, -1);
    ASSERT_TRUE(criterion);
    Name(criterion.get(), name);
    XPtr<XChClamping> rules;
    hierarchy->GetClamping(&rules);
    XPtr<XChClampingItem> item;
    XPtr<XChExpGroup> group;
    ASSERT_TRUE(rules && rules->GetItem(id, &item) && item && item->GetExpGroup(&group) && group);
    Set<CExpGroupStyle>(group.get(), XP_EXP_GROUP, [](CExpGroupStyle& style) {
      style.expression = CExpression::New(true);
      style.members = CExpGroupStyle::M_EXPRESSION;
    });
  }

  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChScenario> scenario;
  XPtr<XChart> chart;
  XPtr<XChHierarchy> hierarchy;
};

TEST_F(ExpressionWalkTest, VisitsEveryConditionOnceInItsPlaceWithItsOwnersName) {
  Recorder recorder;
  EXPECT_EQ(ForEachExpression(project.get(), &Recorder::Call, &recorder), 0);
  const std::vector<Visit> expected = {
      {eelFieldFormula, "Total"}, {eelRefGroup, "All Boxes"},   {eelRefGroup, "Managers"},  {eelRefGroup, "Staff"},
      {eelReport, "Phone list"},  {eelCondFormat, "All Boxes"}, {eelCondFormat, "Managers"}, {eelCondFormat, "Staff"},
      {eelChartRule, "All Boxes"}, {eelChartRule, "Managers"},  {eelChartRule, "Staff"},    {eelSubCharting, ""},
  };
  EXPECT_EQ(recorder.visits, expected);
}

TEST_F(ExpressionWalkTest, TheVisitorsAnswerEndsTheWalkOrOnlyARuleList) {
  const struct {
    const char* name;
    std::function<int(const Visit&)> answer;
    int result;
    std::vector<Visit> visits;
  } cases[] = {
      {"1 ends the walk as done", [](const Visit&) { return 1; }, 0, {{eelFieldFormula, "Total"}}},
      {"-1 ends it as failed", [](const Visit&) { return -1; }, -1, {{eelFieldFormula, "Total"}}},
      {"-1 in a rule list",
       [](const Visit& v) { return v.location == eelCondFormat ? -1 : 0; },
       -1,
       {{eelFieldFormula, "Total"}, {eelRefGroup, "All Boxes"}, {eelRefGroup, "Managers"}, {eelRefGroup, "Staff"},
        {eelReport, "Phone list"}, {eelCondFormat, "All Boxes"}}},
      {"another answer ends a rule list only",
       [](const Visit&) { return 2; },
       0,
       {{eelFieldFormula, "Total"}, {eelRefGroup, "All Boxes"}, {eelRefGroup, "Managers"}, {eelRefGroup, "Staff"},
        {eelReport, "Phone list"}, {eelCondFormat, "All Boxes"}, {eelChartRule, "All Boxes"}, {eelSubCharting, ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder recorder;
    recorder.answer = c.answer;
    EXPECT_EQ(ForEachExpression(project.get(), &Recorder::Call, &recorder), c.result);
    EXPECT_EQ(recorder.visits, c.visits);
  }
  Recorder recorder;
  EXPECT_EQ(ForEachExpression(nullptr, &Recorder::Call, &recorder), -1);
  EXPECT_EQ(ForEachExpression(project.get(), nullptr, &recorder), -1);
  EXPECT_TRUE(recorder.visits.empty());
}

}  // namespace
