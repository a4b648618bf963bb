// The content order of a published document: the drag log, its stored form and the walks.
#include <gtest/gtest.h>

#include "MemoryPidStore.h"
#include "NullHost.h"
#include "PubKit/CPubDocStructure.h"
#include "PubKit/CViewIterator.h"
#include "PubKit/ProjectLookup.h"
#include "PubKit/PubParams.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

using Bytes = CMemoryPidStore::Bytes;
using Ids = std::vector<LONGLONG>;
using Drag = CContentIterator::DragAction;

LONGLONG Key(vlx::XObj* object) { return pubkit::ObjectId(object); }

// One scenario with the charts A, B and C.
struct ThreeCharts : ::testing::Test {
  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChScenario> scenario;
  Ids charts;
  CMemoryPidStore store;

  void SetUp() override {
    XCreateProject(&project, &host, false, nullptr);
    project->CreateNamedScenario(&scenario, u"", false);
    for (int i = 0; i < 2; ++i) {
      XPtr<XChart> chart;
      scenario->CreateChart(&chart, nullptr, nullptr, u"", false);
    }
    XPtr<XIterator> list;
    scenario->EnumCharts(&list);
    XPtr<vlx::XObj> chart;
    while (list && list->GetNext(&chart)) charts.push_back(Key(chart.get()));
    ASSERT_EQ(charts.size(), 3u);
  }

  struct Recorder : CContentIterator::IteratorInterface, CViewIterator::IViewIter {
    Ids charts, subCharts;
    void* OnScenario(XChScenario*, int32_t&, void*) override { return nullptr; }
    void* OnChart(void*, XChart* chart, int32_t&, void*) override {
      charts.push_back(Key(chart));
      return nullptr;
    }
    void* OnSubchart(void*, XChSubChart* subChart, void*) override {
      subCharts.push_back(Key(subChart));
      return nullptr;
    }
    void OnScenario(XChScenario*, void*) override {}
    void OnChart(XChart* chart, void*) override { charts.push_back(Key(chart)); }
    void OnSubchart(XChSubChart* subChart, void*) override { subCharts.push_back(Key(subChart)); }
  };

  Ids Walk(CContentIterator& content) {
    Recorder recorder;
    content.BeginIteration(&recorder, true, nullptr);
    return recorder.charts;
  }
};

TEST_F(ThreeCharts, DragsAreReplayedAsTheContentIsWalked) {
  const LONGLONG a = charts[0], b = charts[1], c = charts[2];
  CContentIterator content(project.get());
  content.LogChartDrag(a, c, -1);
  content.LogChartDrag(c, b, -1);
  EXPECT_EQ(Walk(content), (Ids{b, c, a}));

  content.Save(&store);
  CContentIterator loaded(project.get());
  loaded.Load(&store);
  EXPECT_EQ(Walk(loaded), (Ids{b, c, a}));
}

TEST_F(ThreeCharts, DragsOfUnknownElementsAreNotLogged) {
  CContentIterator content(project.get());
  content.LogChartDrag(charts[0], 0x7777, -1);
  content.LogChartDrag(charts[0], charts[1], 0x7777);
  content.Save(&store);
  EXPECT_FALSE(store.IsPidExists(pubparam::DragLog, -1));
  EXPECT_EQ(Walk(content), charts);
}

TEST_F(ThreeCharts, TheViewWalkLeavesOutExcludedCharts) {
  CPubDocStructure job(project.get());
  job.SetPidManager(&store);
  job.ExcludeProjElem(charts[1], true);
  job.Save();
  Recorder recorder;
  CViewIterator(project.get(), &store).BeginIteration(&recorder, nullptr);
  EXPECT_EQ(recorder.charts, (Ids{charts[0], charts[2]}));
  EXPECT_EQ(recorder.subCharts.size(), 2u);  // the main sub-charts of the two published charts
  EXPECT_NE(job.GetFirstSubchart(), nullptr);
}

TEST(ContentIterator, ReplayingDrags) {
  struct Case {
    const char* what;
    std::list<Drag> drags;
    Ids order;
  } cases[] = {
      {"to the front", {{3, -1}}, {3, 1, 2, 4}},
      {"after a target", {{1, 3}}, {2, 3, 1, 4}},
      {"a target no longer there", {{1, 9}}, {1, 2, 3, 4}},
      {"a moved element no longer there", {{9, 1}}, {1, 2, 3, 4}},
      {"onto itself", {{2, 2}}, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    Ids order = {1, 2, 3, 4};
    CContentIterator::ApplyDrag(order, c.drags);
    EXPECT_EQ(order, c.order) << c.what;
  }
}

TEST_F(ThreeCharts, TheLogIsStoredByteExact) {
  CContentIterator content(project.get());
  content.LogChartDrag(charts[2], -1, -1);
  content.Save(&store);
  Bytes expected;
  auto put = [&expected](LONGLONG value, int width) {
    for (int i = 0; i < width; ++i) expected.push_back(static_cast<BYTE>(value >> (8 * i)));
  };
  put(scenario->GetKey64(), 8);
  put(1, 4);
  put(charts[2], 8);
  put(-1, 8);
  put(0, 4);
  EXPECT_EQ((store.blocks[{pubparam::DragLog, -1}]), expected);

  // Every cut of the block reads what is whole and nothing more.
  for (size_t cut = 0; cut < expected.size(); ++cut) {
    store.blocks[{pubparam::DragLog, -1}] = Bytes(expected.begin(), expected.begin() + cut);
    CContentIterator loaded(project.get());
    loaded.Load(&store);
    EXPECT_EQ(Walk(loaded), cut >= 28 ? (Ids{charts[2], charts[0], charts[1]}) : charts) << cut;
  }
}

}  // namespace

namespace {

// A job without stored exclusions leaves the project's reference material out, except in the
// viewer file.
TEST_F(ThreeCharts, DefaultExclusionsDependOnTheTarget) {
  XPtr<XChProfile> profile;
  XPtr<XChReport> report;
  project->CreateProfile(&profile);
  project->CreateReport(&report);
  ASSERT_TRUE(profile && report);
  for (const char16_t* target : {u"5", u"8"}) {
    store.texts[{pubparam::PublishTarget, -1}] = target;
    CPubDocStructure job(project.get());
    job.SetPidManager(&store);
    ASSERT_TRUE(job.Load());
    const bool excluded = target[0] != u'5';
    EXPECT_EQ(job.IsElemExcluded(Key(profile.get())), excluded);
    EXPECT_EQ(job.IsElemExcluded(Key(report.get())), excluded);
    EXPECT_FALSE(job.IsElemExcluded(charts[0]));
  }
}

}  // namespace
