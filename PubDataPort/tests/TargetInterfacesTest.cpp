// What each kind of publisher gets beyond the common operations, over a real project.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProjectFixture.h"
#include "PubKit/CPubDocStructure.h"
#include "PubKit/ProjectLookup.h"
#include "PubKit/PubParams.h"
#include "VLZtxx/XChartTree.h"
#include "MemoryPidStore.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "vlx/IPublishTargetInterfaces.h"
#include "vlx/IZTPubDataInterface.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"

namespace {

struct TargetFixture : ProjectFixture {
  CDataInterfaceHolder Open(LONG target, const WCHAR* output = u"site/chart.gv") {
    SetLong(pubparam::PublishTarget, target);
    return CDataInterfaceHolder(project.get(), output, nullptr, nullptr, false);
  }
  bool HasParameter(int pid, LONG index) {
    XVariant value;
    return project->GetParameterValue(pid, index, value);
  }
  size_t ChartCount() {
    XPtr<XIterator> list;
    scenario->EnumCharts(&list);
    return list ? static_cast<size_t>(list->GetSize()) : 0;
  }
};

TEST_F(TargetFixture, EachTargetGetsItsOwnInterfaceAndNoOther) {
  struct Case {
    LONG target;
    bool gv, html, pdf, word;
  } cases[] = {
      {3, false, false, false, true}, {5, true, false, false, false}, {7, false, true, false, false},
      {8, false, false, true, false}, {4, false, false, false, false}, {2, false, false, false, false},
  };
  for (const Case& c : cases) {
    CDataInterfaceHolder holder = Open(c.target);
    EXPECT_EQ(holder->GetGvPublishInterface() != nullptr, c.gv) << c.target;
    EXPECT_EQ(holder->GetHtmlPublishInterface() != nullptr, c.html) << c.target;
    EXPECT_EQ(holder->GetPdfPublishInterface() != nullptr, c.pdf) << c.target;
    EXPECT_EQ(holder->GetWordPublishInterface() != nullptr, c.word) << c.target;
  }
}

TEST_F(TargetFixture, PdfMetafilePathsComeFromTheJob) {
  EditJob([&](CPubDocStructure& job) {
    const LONGLONG ids[] = {subCharts[1], subCharts[0]};
    job.SaveMetafilePath(kItemCharts, {u"/tmp/b.emf", u"/tmp/a.emf"}, ids);
    job.SaveMetafilePath(kItemCover, {u"/tmp/cover.emf"}, nullptr);
  });
  SetLong(pubparam::PdfGrayScale, 1);
  CDataInterfaceHolder holder = Open(8);
  IPdfPublishInterface* pdf = holder->GetPdfPublishInterface();
  ASSERT_TRUE(pdf);
  EXPECT_TRUE(pdf->GetGrayScale());
  EXPECT_FALSE(pdf->GetAscii());

  std::vector<CString> paths{u"stale"};
  // All sub-charts in ascending id order, and still false.
  EXPECT_FALSE(pdf->GetMetafilePaths(kItemCharts, paths, nullptr));
  const bool firstIsLower = subCharts[0] < subCharts[1];
  EXPECT_EQ(paths, (std::vector<CString>{firstIsLower ? u"/tmp/a.emf" : u"/tmp/b.emf", firstIsLower ? u"/tmp/b.emf" : u"/tmp/a.emf"}));
  EXPECT_TRUE(pdf->GetMetafilePaths(kItemCharts, paths, &subCharts[1]));
  EXPECT_EQ(paths, std::vector<CString>{u"/tmp/b.emf"});
  const LONGLONG unknown = 12345;
  EXPECT_FALSE(pdf->GetMetafilePaths(kItemCharts, paths, &unknown));
  EXPECT_TRUE(paths.empty());
  EXPECT_FALSE(pdf->GetMetafilePaths(kItemCover, paths, nullptr));  // the paths answer for the pages
  EXPECT_EQ(paths, std::vector<CString>{u"/tmp/cover.emf"});
}

TEST_F(TargetFixture, WordHeightsAreTheLargestRecorded) {
  CDataInterfaceHolder holder = Open(3);
  IWordPublishInterface* word = holder->GetWordPublishInterface();
  ASSERT_TRUE(word);
  holder->AddHeightInfo(1, 7, 2);
  holder->AddHeightInfo(4, 3, 5);
  double first = 10, second = 99, third = -1;
  word->GetMaxHeightInfo(nullptr, first, second, third);
  EXPECT_EQ(std::vector<double>({first, second, third}), std::vector<double>({10, 7, 5}));
}

TEST_F(TargetFixture, TheViewerLinkIsTheOutputFileWithItsQuery) {
  struct Case {
    const WCHAR* stored;
    bool built;
    const WCHAR* link;
  } cases[] = {
      {u"name\nvalue\n\n", true, u"chart.gv?name=value"},
      {u"\n\nSales\n", true, u"chart.gv?chart=Sales"},
      {u"id\n7\nSales\nTop", true, u"chart.gv?chart=Sales&subchart=Top&id=7"},
      {u"q\na b%\n\n", true, u"chart.gv?q=a%20b%25"},
      {u"\n\n\n", true, u"chart.gv"},
      {u"name\nvalue\nSales", false, u""},  // fewer than four lines
  };
  CDataInterfaceHolder holder = Open(5);
  IGvPublishInterface* gv = holder->GetGvPublishInterface();
  ASSERT_TRUE(gv);
  for (const Case& c : cases) {
    SetText(pubparam::ViewerLinkParameter, -1, c.stored);
    CString link = u"stale";
    EXPECT_EQ(gv->BuildLink(link), c.built) << Narrow(c.stored);
    EXPECT_EQ(link, CString(c.link)) << Narrow(c.stored);
  }
}

TEST_F(TargetFixture, ExportCommandsFollowTheViewerButtons) {
  SetLong(pubparam::PdfButton, 0);
  SetLong(pubparam::WordButton, 1);
  SetText(pubparam::ExportCommands, 4, u"pdf");
  CDataInterfaceHolder holder = Open(5);
  holder->GetGvPublishInterface()->PrepareExportCommands();
  EXPECT_FALSE(HasParameter(pubparam::ExportCommands, 4));
  EXPECT_FALSE(HasParameter(pubparam::PdfButton, -1));
  XVariant command;
  ASSERT_TRUE(project->GetParameterValue(pubparam::ExportCommands, 2, command));
  EXPECT_EQ(CString(command.GetText()), CString(u""));
  EXPECT_TRUE(HasParameter(pubparam::WordButton, -1));
}

TEST_F(TargetFixture, HtmlDimensionsOfAShortBlockAreTheDefault) {
  struct Case {
    std::vector<BYTE> block;
    int width, height;
  } cases[] = {
      {{}, 3, 4},  // no block: unchanged
      {{1, 0, 0, 0}, 100, 100},
      {{0x20, 3, 0, 0, 0x58, 2, 0, 0}, 800, 600},
  };
  for (const Case& c : cases) {
    project->RemoveParameter(pubparam::ViewerHtmlDimensions, -1);
    if (!c.block.empty()) {
      XVariant block;
      block.SetBytes(static_cast<LONG>(c.block.size()), c.block.data());
      project->SetParameterValue(pubparam::ViewerHtmlDimensions, -1, block);
    }
    CDataInterfaceHolder holder = Open(5);
    int size[2] = {3, 4};
    holder->GetGvPublishInterface()->GetHtmlDimensions(size);
    EXPECT_EQ(size[0], c.width);
    EXPECT_EQ(size[1], c.height);
  }
}

TEST_F(TargetFixture, TheViewerShowsEveryChartThroughTheReferenceGroupUntilItSaves) {
  XPtr<XChExpGroup> own;
  ASSERT_NE(project->CreateRefGroup(&own), -1);
  project->ExecuteCommand(XCommand(kLinkCode, own.get(), Chart(0)));
  XPtr<XChExpGroup> shown;
  ASSERT_EQ(Chart(0)->GetFilterGroup(&shown), own->GetId());

  CDataInterfaceHolder holder = Open(5);
  EXPECT_EQ(Chart(0)->GetFilterGroup(&shown), 0);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "viewer-save-test.ztx";
  const std::u16string path = file.u16string();
  EXPECT_TRUE(holder->GetGvPublishInterface()->SaveProject(eflProject7, path.c_str()));
  EXPECT_EQ(Chart(0)->GetFilterGroup(&shown), own->GetId());
  EXPECT_TRUE(std::filesystem::exists(file));
  std::filesystem::remove(file);
}

TEST_F(TargetFixture, UnpublishedSubChartsAndTheirBoxesGo) {
  auto* tree = dynamic_cast<vlx::XChartTree*>(Chart(0));
  XPtr<XChPosition> head, first, second;
  ASSERT_TRUE(tree->GetRootPosition()->Insert(2, &head));
  ASSERT_TRUE(head->Insert(2, &first) && head->Insert(2, &second));
  Chart(0)->SetMultiSubCharts(true);
  XPtr<XChSubChart> below;
  ASSERT_TRUE(head->CreateSubChart(&below, true) && below);
  const LONGLONG split = Key(below.get());
  below = nullptr;

  CDataInterfaceHolder holder = Open(5);
  IGvPublishInterface* gv = holder->GetGvPublishInterface();
  // Everything kept: nothing is copied or removed.
  gv->RemoveUnpublishedSubcharts({subCharts[0], subCharts[1], split});
  EXPECT_TRUE(Chart(0));
  EXPECT_EQ(ChartCount(), 2u);

  gv->RemoveUnpublishedSubcharts({subCharts[0], subCharts[1]});
  EXPECT_EQ(ChartCount(), 2u);
  EXPECT_FALSE(Chart(0));  // replaced by its copy
  XPtr<XIterator> list;
  scenario->EnumCharts(&list);
  size_t subChartCount = 0, boxes = 0;
  pubkit::ForEach<XChart>(list.get(), [&](XChart* chart) {
    XPtr<XIterator> parts;
    chart->EnumSubCharts(&parts);
    subChartCount += parts ? parts->GetSize() : 0;
    chart->ForEachBox([](XChPosition*, void* count) { ++*static_cast<size_t*>(count); }, &boxes, 1, 0);
  });
  EXPECT_EQ(subChartCount, 2u);
  EXPECT_EQ(boxes, 1u);  // the head box stays in the main sub-chart; its subordinates are gone
}

TEST_F(TargetFixture, ExcludedProfilesGo) {
  XPtr<XChProfile> kept, dropped;
  ASSERT_NE(project->CreateProfile(&kept), -1);
  ASSERT_NE(project->CreateProfile(&dropped), -1);
  EditJob([&](CPubDocStructure& job) { job.ExcludeProjElem(Key(dropped.get()), true); });
  CDataInterfaceHolder holder = Open(5);
  holder->GetGvPublishInterface()->RemoveExcludedObjects();
  XPtr<XChProfile> found;
  EXPECT_TRUE(project->GetProfile(kept->GetId(), &found));
  EXPECT_FALSE(project->GetProfile(dropped->GetId(), &found));
}

// The sub-charts listed for a new layout are laid out again for publishing and taken off the list;
// a job's interface keeps the sub-charts out of its contents off the layout and on the list.
TEST_F(TargetFixture, OnlyListedSubChartsInTheJobsContentsAreLaidOutAgain) {
  auto* chartProject = dynamic_cast<XChProject*>(project.get());
  for (const bool withJob : {false, true}) {
    for (LONGLONG id : subCharts) CZTChart::AddSubchartToOptimizeLayout(chartProject, id);
    CDataInterfaceHolder holder;
    if (withJob) {
      EditJob([&](CPubDocStructure& job) { job.ExcludeProjElem(subCharts[1], true); });
      holder = Open(5);
    }
    CZTChart::OptimizeAllSubcharts(chartProject, holder);
    EXPECT_FALSE(CZTChart::IsSubchartToOptimizeLayout(chartProject, subCharts[0])) << withJob;
    EXPECT_EQ(CZTChart::IsSubchartToOptimizeLayout(chartProject, subCharts[1]), withJob);
    CZTChart::RemoveSubchartFromOptimizeLayout(chartProject, subCharts[1]);
  }
}

}  // namespace
