// The contents tab of the divide-chart page over the sample: which charts and sub-charts a job
// publishes, as the user checks them, and the page order it leaves behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QTreeWidgetItem>
#include <functional>
#include <vector>

#include "ImportFixture.h"
#include "PubKit/CPubDocStructure.h"
#include "PubKit/ProjectLookup.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZT5Wizard/CPublishManager.h"
#include "wizard/publish/CPBSelectionPage.h"

namespace {

struct PublishContentsTest : ImportFixture {
  void SetUp() override {
    ImportFixture::SetUp();
    XPtr<XProject> sample;
    ASSERT_EQ(XOpenProjectFile(&sample, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflProject7, ETemplateType(-1)), 0);
    // The fixture's scenario belongs to the project it replaces.
    scenario.Release();
    project = sample;
  }
  std::unique_ptr<CPublishManager> Job(int kind) {
    auto manager = std::make_unique<CPublishManager>(db.get());
    CIPInfo info;
    info.m_nTarget = static_cast<EIPTarget>(kind);
    info.m_nRunMode = kRunWizard;
    manager->SetIPInfo(info);
    EXPECT_TRUE(manager->Create(project.get()));
    return manager;
  }
  // Shows the tab alone in a sheet and does `during` while it shows.
  void RunTab(CPublishManager& job, const std::function<void(CPBSelectionPage&)>& during) {
    CPBSelectionPage page(&job);
    CPropertySheet sheet(u"Contents", nullptr, 0);
    sheet.AddPage(&page);
    QTimer::singleShot(0, [&] {
      during(page);
      sheet.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
  }
};

// What the user's click on a check box does: the box changes, then the tab hears of it.
void UserCheck(HTREEITEM item, bool checked) {
  reinterpret_cast<QTreeWidgetItem*>(item)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

std::vector<HTREEITEM> ItemsOfKind(CProjectTree& tree, HTREEITEM parent, int kind) {
  std::vector<HTREEITEM> found;
  for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item)) {
    if (tree.ItemOf(item) && tree.ItemOf(item)->kind == kind) found.push_back(item);
    for (HTREEITEM below : ItemsOfKind(tree, item, kind)) found.push_back(below);
  }
  return found;
}

TEST_F(PublishContentsTest, AChartIsCheckedWhileAnyOfItsSubChartsIs) {
  auto job = Job(8);
  RunTab(*job, [&](CPBSelectionPage& page) {
    CProjectTree& tree = page.GetTree();
    const std::vector<HTREEITEM> charts = ItemsOfKind(tree, nullptr, CProjectTree::kChart);
    ASSERT_EQ(charts.size(), 1u);
    const std::vector<HTREEITEM> subCharts = ItemsOfKind(tree, charts[0], CProjectTree::kSubChart);
    ASSERT_GE(subCharts.size(), 2u) << "the sample's split-off branch";
    ASSERT_TRUE(tree.GetCheck(charts[0]));
    for (HTREEITEM subChart : subCharts) UserCheck(subChart, false);
    EXPECT_FALSE(tree.GetCheck(charts[0])) << "the last sub-chart went";
    // The split-off sub-chart hangs below the main one: checking it checks every level above.
    UserCheck(subCharts.back(), true);
    for (HTREEITEM above = tree.GetParentItem(subCharts.back()); above != page.GetChartsItem(); above = tree.GetParentItem(above))
      EXPECT_TRUE(tree.GetCheck(above)) << ToUtf8(tree.GetItemText(above).str());
    // Unchecking the chart takes its sub-charts along.
    UserCheck(charts[0], false);
    for (HTREEITEM subChart : subCharts) EXPECT_FALSE(tree.GetCheck(subChart));
  });
}

TEST_F(PublishContentsTest, AnHtmlJobKeepsOnlyTheChartOfTheCheckedSubChart) {
  XPtr<XChSubChart> first;
  ASSERT_TRUE(project->GetFirstSubChart(&first));
  XPtr<XChart> chart;
  first->GetChart(&chart);
  XPtr<XChScenario> scenario;
  chart->GetScenario(&scenario);
  XPtr<XChart> second;
  scenario->CreateChart(&second, chart.get(), nullptr, u"Second", false);
  ASSERT_TRUE(second);
  auto job = Job(7);
  RunTab(*job, [&](CPBSelectionPage& page) {
    CProjectTree& tree = page.GetTree();
    const std::vector<HTREEITEM> charts = ItemsOfKind(tree, nullptr, CProjectTree::kChart);
    ASSERT_EQ(charts.size(), 2u);
    HTREEITEM other = charts[0], kept = charts[1];
    const std::vector<HTREEITEM> keptSubCharts = ItemsOfKind(tree, kept, CProjectTree::kSubChart);
    ASSERT_FALSE(keptSubCharts.empty());
    // A new HTML job starts with one chart; the other is checked first.
    UserCheck(other, true);
    ASSERT_TRUE(tree.GetCheck(other));
    ASSERT_FALSE(tree.GetCheck(kept));
    UserCheck(keptSubCharts.front(), true);
    EXPECT_TRUE(tree.GetCheck(kept));
    EXPECT_FALSE(tree.GetCheck(other));
    for (HTREEITEM subChart : ItemsOfKind(tree, other, CProjectTree::kSubChart)) EXPECT_FALSE(tree.GetCheck(subChart));
    for (HTREEITEM scenarioItem : ItemsOfKind(tree, nullptr, CProjectTree::kScenario)) EXPECT_TRUE(tree.GetCheck(scenarioItem));
    page.OnKillActive();
    CPubDocStructure stored(project.get());
    stored.SetPidManager(job.get());
    ASSERT_TRUE(stored.Load());
    EXPECT_TRUE(stored.IsElemExcluded(tree.ItemOf(other)->id));
    EXPECT_FALSE(stored.IsElemExcluded(tree.ItemOf(kept)->id));
  });
}

TEST_F(PublishContentsTest, LeavingTheTabOrdersCoverContentsSubChartsIndex) {
  auto job = Job(8);
  RunTab(*job, [&](CPBSelectionPage& page) { page.OnKillActive(); });
  CPubDocStructure stored(project.get());
  stored.SetPidManager(job.get());
  ASSERT_TRUE(stored.Load());
  EItemType order[4] = {};
  stored.GetPageOrder(order);
  EXPECT_EQ(std::vector<int>(order, order + 4), (std::vector<int>{kItemCover, kItemContents, kItemCharts, kItemIndex}));
}

}  // namespace
