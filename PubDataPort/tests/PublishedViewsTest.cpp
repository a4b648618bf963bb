// The views the publish manager shows of a job's pages, and the page metafiles it records for
// the PDF publisher.
#include <gtest/gtest.h>

#include <memory>

#include "ProjectFixture.h"
#include "PubKit/CPubKit.h"
#include "PubKit/CZTElementIterator.h"
#include "PubKit/PubParams.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/view/CZTView.h"

namespace {

struct PublishedViewsTest : ProjectFixture {
  ~PublishedViewsTest() override { CRichHelper::ReleaseRichEdit(); }
  // A book of the target whose pages stand in the order given, the index left out; the publish
  // manager's store and the project hold the same job.
  void Book(LONG target, std::vector<EItemType> order) {
    EditJob([&](CPubDocStructure& job) { job.SetPageOrder(order.data()); });
    CPubDocStructure job(project.get());
    job.SetPidManager(&store);
    job.SetPageOrder(order.data());
    job.Save();
    for (auto [pid, value] : {std::pair<int, LONG>{pubparam::BookOrWall, 1}, {pubparam::IncludeTitlePage, 1},
                              {pubparam::IncludeContentsPage, 1}, {pubparam::IncludeIndexPage, 0},
                              {pubparam::PublishTarget, target}}) {
      SetLong(pid, value);
      store.PutParamLong(pid, value, -1);
    }
  }
  static std::vector<int> PageTypes(const CZTView& view) {
    std::vector<int> types;
    for (int page = 0; page < view.GetPageCount(); ++page) types.push_back(view.GetRenderElement(page)->GetPageType());
    return types;
  }
  static LONGLONG ChartOf(const CZTView& view, int page) {
    LONGLONG id = 0;
    if (auto* chart = dynamic_cast<CZTChart*>(view.GetRenderElement(page))) chart->GetSubchartId(&id);
    return id;
  }
  CMemoryPidStore store;
};

TEST_F(PublishedViewsTest, OneViewHoldsThePagesInTheJobsOrderAndRecordsThemForThePdf) {
  Book(kTargetPdf, {kItemContents, kItemCover, kItemCharts, kItemIndex});
  CDataInterfaceHolder holder(project.get(), nullptr, nullptr, nullptr, false);
  CZTElementIterator pages(holder, project.get(), &store);
  CPubDocStructure job(project.get());
  job.SetPidManager(&store);
  CPubKit kit(&job, nullptr);
  std::unique_ptr<CZTView> view(kit.CreateZtView(&pages, nullptr));
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->IsPublishMode());
  const std::vector<int> types = PageTypes(*view);
  ASSERT_GE(types.size(), 4u);
  EXPECT_EQ(types[0], kItemContents);
  EXPECT_EQ(types[types.size() - 3], kItemCover);
  EXPECT_EQ(types[types.size() - 2], kItemCharts);
  EXPECT_EQ(ChartOf(*view, int(types.size()) - 2), subCharts[0]);
  EXPECT_EQ(ChartOf(*view, int(types.size()) - 1), subCharts[1]);

  view->SetPageNumber(1);
  CDSize size;
  kit.PrepareForPDF(view.get(), &size, true);
  EXPECT_EQ(view->GetPageNumber(), 1);
  std::vector<CString> paths;
  std::vector<LONGLONG> ids;
  job.GetMetafilePath(kItemCover, paths, nullptr);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_TRUE(Exists(Narrow(paths[0])));
  job.GetMetafilePath(kItemContents, paths, nullptr);
  EXPECT_EQ(paths.size(), types.size() - 3);
  job.GetMetafilePath(kItemCharts, paths, &ids);
  EXPECT_EQ(ids, (std::vector<LONGLONG>{subCharts[0], subCharts[1]}));
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_TRUE(Exists(Narrow(paths[1])));
  for (EItemType kind : {kItemCover, kItemContents, kItemCharts}) {
    job.GetMetafilePath(kind, paths, nullptr);
    for (const CString& path : paths) std::remove(Narrow(path).c_str());
  }
}

TEST_F(PublishedViewsTest, HtmlGetsOneViewPerPageElement) {
  Book(kTargetHtml, {kItemCover, kItemContents, kItemCharts, kItemIndex});
  CDataInterfaceHolder holder(project.get(), nullptr, nullptr, nullptr, false);
  CZTElementIterator pages(holder, project.get(), &store);
  CPubDocStructure job(project.get());
  job.SetPidManager(&store);
  std::vector<CZTView*> views;
  CPubKit(&job, nullptr).CreateZtViews(&pages, &views, nullptr);
  ASSERT_EQ(views.size(), 4u);  // cover, contents and the two sub-charts
  EXPECT_EQ(views[0]->GetRenderElement(0)->GetPageType(), kItemCover);
  EXPECT_EQ(views[1]->GetRenderElement(0)->GetPageType(), kItemContents);
  EXPECT_EQ(ChartOf(*views[3], 0), subCharts[1]);
  for (CZTView* view : views) delete view;
}

}  // namespace
