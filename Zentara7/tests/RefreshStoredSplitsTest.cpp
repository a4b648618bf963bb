// A split stored with a chart is applied again when the chart is refreshed, unless the project's
// refresh options leave the sub-chart rules out.
#include <gtest/gtest.h>

#include "RefreshFixture.h"
#include "VLZtxx/records/CSplitStyle.h"
#include "ZT5Wizard/CSplitInfo.h"
#include "document/ModelProperties.h"
#include "tools/refresh/RefreshImpl.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"
#include "vlx/XVariant.h"

namespace {

using RefreshStoredSplitsTest = refreshfixture::RefreshFixture;

// Every two levels, over the chart's top sub-chart.
void StoreEveryTwoLevels(mergefixture::CMergeSide& side) {
  XPtr<XChSubChart> top;
  ASSERT_TRUE(side.chart->GetMainSubChart(&top) && top);
  CSplitInfo settings(top.get());
  settings.m_nSplitType = CSplitInfo::kEveryLevels;
  settings.m_nEveryLevelType = 2;
  CSplitStyle style;
  CSplitInfo::GetSplitStyle(settings, side.project.get(), style);
  side.project->ExecuteCommand(XCommand(MakeProperty(XP_SPLIT, style).get(), side.chart.get()));
}

bool RootsSubChart(XChPosition* box) {
  XPtr<XChSubChart> below;
  XPtr<XChPosition> top;
  return box->GetOpenedSubChart(&below, &top) && below;
}

TEST_F(RefreshStoredSplitsTest, TheStoredSplitBreaksTheRefreshedChartOnlyWithTheSubChartRulesOn) {
  for (const bool rules : {true, false}) {
    mergefixture::CMergeSide target, source;
    // top > a > b in both; the source adds c below b.
    const XPtr<XChPosition> a = target.Box(target.Box(nullptr, 1).get(), 2);
    target.Box(a.get(), 3);
    source.Box(source.Box(source.Box(source.Box(nullptr, 1).get(), 2).get(), 3).get(), 4);
    StoreEveryTwoLevels(target);
    MakeRefreshable(target.key, {{target.note, source.note}}, target.project.get());
    XVariant option;
    option.SetTag4(rules ? 1 : 0);
    target.project->SetParameterValue(1204, 4, option);
    result->source = source.project;
    Refresh::CImportRefreshImpl refresh(target.project.get(), result.get());
    ASSERT_EQ(refresh.IsApplySubchartRules(), rules);
    ASSERT_TRUE(refresh.Run()) << rules;
    EXPECT_EQ(RootsSubChart(a.get()), rules) << "level 2 breaks with the rules on";
  }
}

int SubChartsOf(XChart* chart) {
  XPtr<XIterator> subCharts;
  chart->EnumSubCharts(&subCharts);
  int count = 0;
  for (XPtr<vlx::XObj> item; subCharts && subCharts->GetNext(&item);) ++count;
  return count;
}

// The key of the manager of the target's box with the key; -1 when there is none.
double ManagerKeyOf(mergefixture::CMergeSide& side, double key) {
  struct {
    LONG field;
    double key, manager = -1;
  } found{side.key, key};
  side.project->ForEachPosition(
      [](XChPosition* box, void* context) {
        auto& seek = *static_cast<decltype(found)*>(context);
        XPtr<XChPosition> manager;
        if (mergefixture::MergeFixture::KeyOf(box, seek.field) == seek.key && box->GetSuperior(&manager) >= 0 && manager)
          seek.manager = mergefixture::MergeFixture::KeyOf(manager.get(), seek.field);
      },
      &found);
  return found.manager;
}

// A consolidation made anew comes with a sub-chart per unit: the refresh takes its boxes as one
// tree, and the split stored with the refreshed chart is applied again afterwards.
TEST_F(RefreshStoredSplitsTest, AConsolidationRefreshTakesTheUnitsAsOneTreeAndAppliesTheStoredSplit) {
  mergefixture::CMergeSide target, source;
  // top > a > b in both; the source adds c below b, and b opens the source's second sub-chart.
  const XPtr<XChPosition> a = target.Box(target.Box(nullptr, 1).get(), 2);
  target.Box(a.get(), 3);
  const XPtr<XChPosition> unit = source.Box(source.Box(source.Box(nullptr, 1).get(), 2).get(), 3);
  source.Box(unit.get(), 4);
  XPtr<XChSubChart> made;
  source.project->BeginUpdate(0, 0, true);
  ASSERT_TRUE(unit->CreateSubChart(&made, true) && made);
  source.project->EndUpdate(0, false);
  ASSERT_EQ(SubChartsOf(source.chart.get()), 2);
  StoreEveryTwoLevels(target);
  MakeRefreshable(target.key, {{target.note, source.note}}, target.project.get());
  result->source = source.project;
  Refresh::CCollabRefreshImpl refresh(target.project.get(), result.get());
  ASSERT_TRUE(refresh.Run());
  EXPECT_EQ(SubChartsOf(source.chart.get()), 1);
  EXPECT_EQ(ManagerKeyOf(target, 4), 3) << "c joins b";
  EXPECT_TRUE(RootsSubChart(a.get())) << "level 2 breaks";
}

}  // namespace
