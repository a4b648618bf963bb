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

}  // namespace
