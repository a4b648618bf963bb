// Where a publish job writes, and the job's replay without pages up to the hand-over.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <utility>

#include "ImportFixture.h"
#include "PubKit/CPubDocStructure.h"
#include "PubKit/ProjectLookup.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "import/manager/CPidManager.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChart.h"
#include "ZT5Wizard/CPublishManager.h"
#include "ZTChart/elements/chart/CPageSettings.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTChartAttr.h"
#include "ZTChart/elements/chart/CZTPrintInfo.h"
#include "ZT5Wizard/PublishWizardEntry.h"
#include "publish/output/CPublishOutputWA.h"
#include "publish/output/PublishOutputNames.h"

namespace {

TEST(PublishOutputNames, TheOutputIsGivenOrNamedAfterTheInput) {
  struct Case {
    const char16_t* output;
    const char16_t* input;
    const char16_t* chartName;
    const char16_t* folder;
    const char16_t* fileName;
    const char16_t* name;
  };
  const Case cases[] = {
      {u"", u"/charts/My Chart.ztx", u"", u"/charts", u"My Chart.pdf", u"My Chart"},
      {u"", u"", u"", u"/home/me/Documents", u"PublishedChart.pdf", u"PublishedChart"},
      {u"", u"", u"  A/B:C*?\"<>| ", u"/home/me/Documents", u"ABC.pdf", u"ABC"},
      {u"", u"", u"..", u"/home/me/Documents", u"PublishedChart.pdf", u"PublishedChart"},
      {u"", u"/charts/:?.ztx", u"", u"/charts", u"PublishedChart.pdf", u"PublishedChart"},
      {u"/out/final.pdf", u"/charts/My Chart.ztx", u"", u"/out", u"final.pdf", u"final"},
      {u"/report.pdf", u"", u"", u"/", u"report.pdf", u"report"},
  };
  for (const Case& c : cases) {
    const PublishOutputNames names = ChooseOutputNames(c.output, c.input, c.chartName, u"pdf", u"/home/me/Documents");
    EXPECT_EQ(names.folder, CString(c.folder)) << ToUtf8(c.input) << ToUtf8(c.chartName);
    EXPECT_EQ(names.fileName, CString(c.fileName));
    EXPECT_EQ(names.name, CString(c.name));
  }
  EXPECT_EQ(ChooseOutputNames(u"/report.pdf", u"", u"", u"pdf", u"").Path(), CString(u"/report.pdf"));
}

struct PublishJobTest : ImportFixture {
  std::unique_ptr<CPublishManager> Job(int kind, ERunMode mode, const CString& input, const CString& output = CString(),
                                       XProject* over = nullptr) {
    auto manager = std::make_unique<CPublishManager>(db.get());
    CIPInfo info;
    info.m_nTarget = static_cast<EIPTarget>(kind);
    info.m_nRunMode = mode;
    info.m_strInputSource = input;
    info.m_strOutputFile = output;
    manager->SetIPInfo(info);
    manager->SetSilentMode(mode == kRunSilent);
    EXPECT_TRUE(manager->Create(over ? over : project.get()));
    return manager;
  }
};

TEST_F(PublishJobTest, ANewPdfJobStoresItsOptionsWithTheirDefaultsButNoOrientation) {
  auto job = Job(8, kRunSilent, u"/charts/a.ztx");
  const PublishOption* option = job->GetPbTarget()->GetOptions();
  for (; option->id != -1; ++option) {
    if (option->id >= 10000 || option->id == 1068) continue;
    EXPECT_TRUE(job->IsPidExists(option->id, -1)) << option->id;
    EXPECT_EQ(job->GetParamLong(option->id, -1), job->GetPbTarget()->GetOptionDefault(option->id)) << option->id;
  }
  // The orientation is never seeded from the table: the chart's page settings decide it.
  XPtr<XChSubChart> first;
  ASSERT_TRUE(project->GetFirstSubChart(&first));
  CPageSettings page;
  ASSERT_TRUE(CZTChart(first.get(), nullptr).GetPageSettings(&page));
  EXPECT_EQ(job->GetParamLong(1068, -1), page.landscape ? 1 : 0);
  EXPECT_EQ(job->GetParamLong(1048, -1), 1) << "a new job is a book";
  EXPECT_EQ(job->GetParamLong(1145, -1), 8);
}

TEST_F(PublishJobTest, AnHtmlJobLeavesOutCoverAndContents) {
  auto job = Job(7, kRunSilent, u"/charts/a.ztx");
  CPubDocStructure description(project.get());
  description.SetPidManager(job.get());
  ASSERT_TRUE(description.Load());
  EXPECT_TRUE(description.IsItemExcluded(kItemCover));
  EXPECT_TRUE(description.IsItemExcluded(kItemContents));
  EXPECT_FALSE(description.IsItemExcluded(kItemIndex));
}

// Divide chart and output follow the options once; a PDF has its margins step between them.
TEST_F(PublishJobTest, TheTargetAddsItsStepsOnce) {
  for (const auto& [kind, count] : {std::pair{8, 4}, std::pair{3, 3}, std::pair{7, 3}}) {
    SCOPED_TRACE(kind);
    auto job = Job(kind, kRunSilent, u"/charts/a.ztx");
    ASSERT_EQ(job->GetActionList()->GetCount(), 1);
    job->GetPbTarget()->AddActions(job.get());
    job->GetPbTarget()->AddActions(job.get());
    ASSERT_EQ(job->GetActionList()->GetCount(), count);
    EXPECT_NE(dynamic_cast<CPublishOutputWA*>(job->GetActionList()->GetTail()), nullptr);
  }
}

TEST_F(PublishJobTest, AReplayThatCannotFinishAnswersTwo) {
  EXPECT_EQ(DoXPublishWizard(db.get(), project.get(), nullptr, nullptr, 0, 0, true), 2) << "no job";
  const std::filesystem::path chart = folder / "chart.ztx";
  auto overInput = Job(8, kRunSilent, FromUtf8(chart.string()), FromUtf8(chart.string()));
  EXPECT_EQ(DoXPublishWizard(db.get(), project.get(), overInput.get(), nullptr, 0, 0, true), 2);
  EXPECT_NE(dynamic_cast<CPublishOutputWA*>(overInput->GetCurrentAction()), nullptr) << "it stops at the output step";
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes.back().find("is the chart being published"), std::string::npos) << boxes.back();

  auto noTarget = Job(6, kRunSilent, FromUtf8(chart.string()));
  EXPECT_EQ(DoXPublishWizard(db.get(), project.get(), noTarget.get(), nullptr, 0, 0, true), 2)
      << "a kind without a target publishes nothing";
}

// Through the Publisher program and the test publisher, which write nothing: the job is stored
// as a shortcut and a recent file, and the stored job replays under the target's name.
TEST_F(PublishJobTest, APublishedJobIsStoredAndReplaysFromItsShortcut) {
  // The PDF pages go to the fixture's own folder, which goes with it.
  setenv("TMPDIR", folder.c_str(), 1);
  const CString input = FromUtf8((folder / "My Chart.ztx").string());
  auto first = Job(8, kRunSilent, input);
  EXPECT_EQ(first->GetOutputFile(), CString()) << "named after the input";
  ASSERT_EQ(DoXPublishWizard(db.get(), project.get(), first.get(), nullptr, 0, 0, true), 1) << (boxes.empty() ? "" : boxes.back());
  first.reset();

  ShortcutsList shortcuts;
  db->GetShortcutList(shortcuts, kTargetPdf);
  ASSERT_EQ(shortcuts.GetCount(), 1u);
  const ShortcutsRecord& shortcut = shortcuts.GetAt(0);
  EXPECT_EQ(shortcut.m_Title, CString(u"My Chart"));
  EXPECT_EQ(shortcut.m_OutputSourceName, FromUtf8((folder / "My Chart.pdf").string()));
  EXPECT_EQ(shortcut.m_Adapter, CString(u"PDF")) << "kept under the target's name";
  ImportDataList recent;
  db->GetAllImportList(recent);
  ASSERT_FALSE(recent.IsEmpty());
  EXPECT_EQ(recent.GetAt(0).m_Target, kTargetPdf);

  auto again = std::make_unique<CPublishManager>(db.get());
  CIPInfo info;
  info.m_nTarget = kTargetPdf;
  info.m_nRunMode = kRunShortcut;
  info.m_strInputSource = input;
  info.m_strOutputFile = shortcut.m_OutputSourceName;
  info.m_nTemplateId = shortcut.m_TemplateID;
  again->SetIPInfo(info);
  ASSERT_TRUE(again->IsSavedDataAvailable());
  ASSERT_TRUE(again->Create(project.get()));
  EXPECT_EQ(DoXPublishWizard(db.get(), project.get(), again.get(), nullptr, 0, 0, true), 1);
  unsetenv("TMPDIR");
}

}  // namespace

namespace {

int IncludedSubcharts(XProject* project, CPublishManager& job) {
  CPidManager store(&job);
  CPubDocStructure description(project);
  description.SetPidManager(&store);
  description.Load();
  int count = 0;
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  pubkit::ForEach<XChScenario>(scenarios.get(), [&](XChScenario* scenario) {
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    pubkit::ForEach<XChart>(charts.get(), [&](XChart* chart) {
      XPtr<XIterator> subCharts;
      chart->EnumSubCharts(&subCharts);
      pubkit::ForEach<XChSubChart>(subCharts.get(), [&](XChSubChart* subChart) {
        count += description.IsElemExcluded(pubkit::ObjectId(subChart)) ? 0 : 1;
      });
    });
  });
  return count;
}

// A wall job publishes one sub-chart; a stored one whose sub-chart is gone takes another after
// asking, and the answer No cancels the job.
TEST_F(PublishJobTest, AWallJobPublishesOneSubchartAndAStoredOneAsksWhenItsSubchartIsGone) {
  XPtr<XProject> sample;
  ASSERT_EQ(XOpenProjectFile(&sample, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
  const CString input = FromUtf8((folder / "sample.ztx").string());
  auto job = Job(8, kRunSilent, input, CString(), sample.get());
  ASSERT_EQ(IncludedSubcharts(sample.get(), *job), 2) << "a new job is a book of the chart";
  CPidManager(job.get()).PutParamLong(1048, 0, -1);
  ASSERT_TRUE(job->GetActionList()->GetHead()->Execute());
  EXPECT_EQ(IncludedSubcharts(sample.get(), *job), 1);

  // Stored with no sub-chart left, as when the one it published was deleted.
  {
    CPidManager store(job.get());
    CPubDocStructure description(sample.get());
    description.SetPidManager(&store);
    description.Load();
    XPtr<XChSubChart> first;
    ASSERT_TRUE(sample->GetFirstSubChart(&first));
    description.ExcludeProjElem(pubkit::ObjectId(first.get()), true);
    description.Save();
  }
  ASSERT_EQ(IncludedSubcharts(sample.get(), *job), 0);
  ASSERT_TRUE(job->WritePublishShortcut(u"Wall", kTargetPdf, input, FromUtf8((folder / "wall.pdf").string())));
  ShortcutsList shortcuts;
  db->GetShortcutList(shortcuts, kTargetPdf);
  ASSERT_EQ(shortcuts.GetCount(), 1u);
  for (int answer : {IDNO, IDYES}) {
    std::vector<std::string> asked;
    CMessageBoxScript script([&](const MessageBoxRequest& box) {
      asked.push_back(Narrow(box.text));
      return answer;
    });
    auto again = std::make_unique<CPublishManager>(db.get());
    CIPInfo info;
    info.m_nTarget = kTargetPdf;
    info.m_nRunMode = kRunShortcut;
    info.m_strInputSource = input;
    info.m_nTemplateId = shortcuts.GetAt(0).m_TemplateID;
    again->SetIPInfo(info);
    ASSERT_TRUE(again->Create(sample.get()));
    ASSERT_EQ(asked.size(), 1u) << answer;
    EXPECT_NE(asked[0].find("no longer exists"), std::string::npos) << asked[0];
    EXPECT_EQ(again->IsCanceled(), answer == IDNO);
    EXPECT_EQ(IncludedSubcharts(sample.get(), *again), 1) << answer;
  }
}

// A printed book prints on the page set-up of its chart.
TEST_F(PublishJobTest, APrinterJobTakesItsPrintInformationFromTheChartsPageSetup) {
  XPtr<XProject> sample;
  ASSERT_EQ(XOpenProjectFile(&sample, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
  auto job = Job(kTargetPrint, kRunSilent, FromUtf8((folder / "sample.ztx").string()), CString(), sample.get());
  ASSERT_TRUE(job->GetActionList()->GetHead()->Execute());
  CPidManager store(job.get());
  CPubDocStructure description(sample.get());
  description.SetPidManager(&store);
  CZTPrintInfo stored, expected;
  ASSERT_TRUE(description.LoadPrintInfo(stored));
  XPtr<XChSubChart> first;
  ASSERT_TRUE(sample->GetFirstSubChart(&first));
  CPageSettings page;
  ASSERT_TRUE(CZTChart(first.get(), nullptr).GetPageSettings(&page));
  page.FillZTPrintInfo(expected);
  EXPECT_DOUBLE_EQ(stored.paperWidth, expected.paperWidth);
  EXPECT_DOUBLE_EQ(stored.paperHeight, expected.paperHeight);
  EXPECT_EQ(stored.landscape, expected.landscape);
  EXPECT_EQ(stored.printMode, 0) << "a book's pages are laid out by the job";
}

// A PDF book is laid out on the chart's paper with half-inch margins; a wall chart is its own page.
TEST_F(PublishJobTest, APdfJobStoresThePaperItsPagesAreLaidOutOn) {
  XPtr<XProject> sample;
  ASSERT_EQ(XOpenProjectFile(&sample, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
  XPtr<XChSubChart> first;
  ASSERT_TRUE(sample->GetFirstSubChart(&first));
  CPageSettings page;
  ASSERT_TRUE(CZTChart(first.get(), nullptr).GetPageSettings(&page));
  for (const LONG layout : {1, 0}) {
    auto job = Job(kTargetPdf, kRunSilent, FromUtf8((folder / "sample.ztx").string()), CString(), sample.get());
    CPidManager store(job.get());
    store.PutParamLong(1048, layout, -1);
    ASSERT_TRUE(job->GetActionList()->GetHead()->Execute());
    CPubDocStructure description(sample.get());
    description.SetPidManager(&store);
    CDSize paper;
    ASSERT_TRUE(description.GetPDFPaperSize(paper)) << layout;
    const LONG margin = store.GetParamLong(1139, -1);
    if (layout == 1) {
      // The sheet the chart's page set-up names, as the page set-up turns it.
      EXPECT_NEAR(paper.cx, page.landscape ? 11 : 8.5, 1e-9);
      EXPECT_NEAR(paper.cy, page.landscape ? 8.5 : 11, 1e-9);
      EXPECT_EQ(margin, LONG(std::lround(page.margins.left * 1000)));
    } else {
      CZTChartAttr attributes;
      description.GetChartAttr(&attributes);
      CZTChart chart(first.get(), &attributes);
      chart.Init(nullptr, nullptr);
      const CDSize size = chart.GetSizeWithoutViewMargins();
      EXPECT_NEAR(paper.cx, size.cx, 1e-6);
      EXPECT_NEAR(paper.cy, size.cy, 1e-6);
      EXPECT_EQ(margin, 0);
    }
  }
}

}  // namespace
