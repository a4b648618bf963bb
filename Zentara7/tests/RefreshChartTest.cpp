// A chart being refreshed shows the project's reference group 0 and gets its own group back
// afterwards, also when the refresh is stopped; sub-charts left with fewer than two boxes go.
#include <gtest/gtest.h>

#include "RefreshFixture.h"
#include "ZT5Wizard/CRPSingleton.h"
#include "tools/refresh/RefreshChart.h"
#include "vlx/XIterator.h"

namespace {

using RefreshChartTest = refreshfixture::RefreshFixture;

XPtr<XChExpGroup> ShownGroup(XChart* chart) {
  XPtr<XChExpGroup> group;
  chart->GetFilterGroup(&group);
  return group;
}

int SubChartCount(XChart* chart) {
  XPtr<XIterator> subCharts;
  chart->EnumSubCharts(&subCharts);
  return subCharts ? subCharts->GetSize() : 0;
}

TEST_F(RefreshChartTest, TheChartShowsGroup0WhileItIsRefreshedAndItsOwnGroupAfterwards) {
  for (const bool stopped : {false, true}) {
    mergefixture::CMergeSide target, source;
    target.Box(nullptr, 1);
    source.Box(nullptr, 1);
    XPtr<XChExpGroup> own, standard;
    target.project->BeginUpdate(0, 0, true);
    target.project->CreateRefGroup(&own);
    target.project->EndUpdate(0, false);
    ASSERT_TRUE(own);
    target.project->ExecuteCommand(XCommand(kLinkCode, own.get(), target.chart.get()));
    ASSERT_EQ(ShownGroup(target.chart.get()).get(), own.get());
    ASSERT_TRUE(target.project->GetRefGroup(0, &standard) && standard);
    MakeRefreshable(target.key, {{target.note, source.note}}, target.project.get());
    Refresh::CImportRefreshImpl refresh(target.project.get(), result.get());
    {
      Refresh::CRefreshChart to(target.project.get(), target.chart.get(), &refresh, target.Scenario().get(), target.key);
      Refresh::CRefreshChart from(source.project.get(), source.chart.get(), &refresh, source.Scenario().get(), source.key);
      EXPECT_EQ(ShownGroup(target.chart.get()).get(), standard.get()) << stopped;
      if (stopped) CRPSingleton::instance().Abort();
      try {
        to.RefreshFrom(from, 0x01);
      } catch (const CRefreshAbortException&) {
        EXPECT_TRUE(stopped);
      }
    }
    EXPECT_EQ(ShownGroup(target.chart.get()).get(), own.get()) << stopped;
    CRPSingleton::instance().Reset();
  }
}

TEST_F(RefreshChartTest, SubChartsLeftWithFewerThanTwoBoxesAreRemovedWhateverTheSteps) {
  struct {
    int boxesBelowBreak;
    bool kept;
  } const cases[] = {{0, false}, {1, true}, {2, true}};
  for (const auto& c : cases) {
    mergefixture::CMergeSide target, source;
    XPtr<XChPosition> top = target.Box(nullptr, 1), head = target.Box(top.get(), 2);
    source.Box(nullptr, 1);
    XPtr<XChPosition> sourceHead = source.Box(source.Box(nullptr, 1).get(), 2);
    for (int i = 0; i < c.boxesBelowBreak; ++i) {
      target.Box(head.get(), 10 + i);
      source.Box(sourceHead.get(), 10 + i);
    }
    XPtr<XChSubChart> made;
    target.project->BeginUpdate(0, 0, true);
    ASSERT_TRUE(head->CreateSubChart(&made, true) && made) << c.boxesBelowBreak;
    target.project->EndUpdate(0, false);
    ASSERT_EQ(SubChartCount(target.chart.get()), 2);
    MakeRefreshable(target.key, {{target.note, source.note}}, target.project.get());
    Refresh::CImportRefreshImpl refresh(target.project.get(), result.get());
    Refresh::CRefreshChart to(target.project.get(), target.chart.get(), &refresh, target.Scenario().get(), target.key);
    Refresh::CRefreshChart from(source.project.get(), source.chart.get(), &refresh, source.Scenario().get(), source.key);
    target.project->BeginUpdate(0, 0, true);
    to.RefreshFrom(from, 0x06);
    target.project->EndUpdate(0, false);
    EXPECT_EQ(SubChartCount(target.chart.get()), c.kept ? 2 : 1) << c.boxesBelowBreak;
  }
}

}  // namespace
