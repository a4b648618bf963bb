// The contents tab of the divide-chart page over the sample: which charts, sub-charts and other
// elements a job publishes, as the user checks them, the order the user drags them into, which
// the PDF that Finish writes follows, and the page order it leaves behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "ImportFixture.h"
#include "PublishProgramFolder.h"
#include "PubKit/CPubDocStructure.h"
#include "PubKit/ProjectLookup.h"
#include "PubKit/PubParams.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZT5Wizard/CPublishManager.h"
#include "import/manager/CPidManager.h"
#include "publish/settings/CPublishDivideChartWA.h"
#include "vlx/XChReports.h"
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
    CPublishDivideChartWA divide(&job);
    CPBSelectionPage page(&job, &divide, nullptr);
    CPropertySheet sheet(u"Contents", nullptr, 0);
    sheet.AddPage(&page);
    QTimer::singleShot(0, [&] {
      during(page);
      sheet.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
  }
  template <class T>
  XPtr<T> Named(LONG (XProject::*create)(T**), const WCHAR* name) {
    XPtr<T> element;
    (project.get()->*create)(&element);
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(element.get())));
    return element;
  }
  XPtr<XChProfile> Profile(const WCHAR* name) { return Named<XChProfile>(&XProject::CreateProfile, name); }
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

std::vector<std::string> Groups(CProjectTree& tree) {
  std::vector<std::string> captions;
  for (HTREEITEM item = tree.GetChildItem(nullptr); item; item = tree.GetNextSiblingItem(item))
    captions.push_back(ToUtf8(tree.GetItemText(item).str()));
  return captions;
}

HTREEITEM Shown(CProjectTree& tree, int kind, vlx::XObj* element) { return tree.Find(kind, pubkit::ObjectId(element)); }

TEST_F(PublishContentsTest, EachTargetShowsTheGroupsItPublishes) {
  Profile(u"Names");
  Named<XChIndex>(&XProject::CreateIndex, u"Phone list");
  Named<XChReport>(&XProject::CreateReport, u"Head count");
  XPtr<XChIndex> search;
  ASSERT_TRUE(project->GetFirstBuiltInIndex(&search, true) && search);
  XPtr<XChIndexItem> searched;
  ASSERT_TRUE(search->AddItem(&searched, NewField(u"Room"), nullptr) && searched);
  using Captions = std::vector<std::string>;
  const Captions all = {"Pages", "Profiles", "Corporate Directories", "Reports", "Search"};
  const struct {
    int target;
    LONG embedded;  // -1: not stored
    Captions groups;
  } cases[] = {
      {kTargetWord, 0, {"Pages"}},  // metafiles
      {kTargetWord, 1, all},        // objects
      {kTargetPowerPoint, 1, all},
      {kTargetPdf, -1, {"Pages"}},
      {kTargetHtml, -1, {"Pages", "Profiles"}},
      {kTargetViewer, -1, all},
  };
  for (const auto& c : cases) {
    auto job = Job(c.target);
    CPidManager pids(job.get());
    if (c.embedded >= 0) pids.PutParamLong(pubparam::EmbeddedType, c.embedded, -1);
    RunTab(*job, [&](CPBSelectionPage& page) {
      EXPECT_EQ(Groups(page.GetTree()), c.groups) << "target " << c.target << ", embedded " << c.embedded;
      const HTREEITEM searchItem = Shown(page.GetTree(), CProjectTree::kSearch, search.get());
      if (searchItem) EXPECT_EQ(page.GetTree().GetItemText(searchItem), CString(u"Search Panel"));
    });
  }
}

// Opening the tab leaves every profile in; unchecking a profile's part leaves it out.
TEST_F(PublishContentsTest, UncheckingAPartOfAProfileLeavesTheProfileOut) {
  const XPtr<XChProfile> names = Profile(u"Names"), titles = Profile(u"Titles"), card = Profile(u"Card");
  card->AddCompositePart(true, names.get());
  auto job = Job(kTargetViewer);
  RunTab(*job, [&](CPBSelectionPage& page) {
    CProjectTree& tree = page.GetTree();
    const HTREEITEM namesItem = Shown(tree, CProjectTree::kProfile, names.get()),
                    cardItem = Shown(tree, CProjectTree::kProfile, card.get()),
                    titlesItem = Shown(tree, CProjectTree::kProfile, titles.get());
    ASSERT_TRUE(namesItem && cardItem && titlesItem);
    ASSERT_TRUE(tree.GetCheck(cardItem)) << "showing the tab changes nothing";
    UserCheck(namesItem, false);
    EXPECT_FALSE(tree.GetCheck(cardItem));
    EXPECT_TRUE(tree.GetCheck(titlesItem));
    EXPECT_TRUE(tree.GetCheck(tree.GetParentItem(titlesItem))) << "the group keeps a checked profile";
    page.OnKillActive();
  });
  CPubDocStructure stored(project.get());
  stored.SetPidManager(job.get());
  ASSERT_TRUE(stored.Load());
  EXPECT_TRUE(stored.IsElemExcluded(pubkit::ObjectId(names.get())));
  EXPECT_TRUE(stored.IsElemExcluded(pubkit::ObjectId(card.get())));
  EXPECT_FALSE(stored.IsElemExcluded(pubkit::ObjectId(titles.get())));
}

// A site publishes one profile at most; a viewer file as many as are checked.
TEST_F(PublishContentsTest, ASiteKeepsOneProfileChecked) {
  const XPtr<XChProfile> first = Profile(u"Names"), second = Profile(u"Titles");
  const struct {
    int target;
    bool exclusive;
  } cases[] = {{kTargetHtml, true}, {kTargetViewer, false}};
  for (const auto& c : cases) {
    auto job = Job(c.target);
    RunTab(*job, [&](CPBSelectionPage& page) {
      CProjectTree& tree = page.GetTree();
      const HTREEITEM one = Shown(tree, CProjectTree::kProfile, first.get()), two = Shown(tree, CProjectTree::kProfile, second.get());
      ASSERT_TRUE(one && two);
      UserCheck(one, false);
      UserCheck(two, false);
      UserCheck(one, true);
      UserCheck(two, true);
      EXPECT_TRUE(tree.GetCheck(two));
      EXPECT_EQ(tree.GetCheck(one), !c.exclusive) << "target " << c.target;
    });
  }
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

// Drags the item onto the left part of the other's row (or its right third).
void DragOnto(CProjectTree& tree, HTREEITEM item, HTREEITEM onto, bool rightThird) {
  auto* widget = qobject_cast<QTreeWidget*>(tree.GetSafeHwnd());
  tree.EnsureVisible(onto);
  const auto rowOf = [&](HTREEITEM of) { return widget->visualItemRect(reinterpret_cast<QTreeWidgetItem*>(of)); };
  const QRect from = rowOf(item), to = rowOf(onto);
  const POINT drop{rightThird ? to.right() - 4 : to.left() + 4, to.top() + 2};
  tree.BeginDrag(item, POINT{from.left() + 4, from.top() + 2});
  tree.DragOver(drop, true);
  tree.Drop(drop);
}

std::vector<std::string> ChartNames(CProjectTree& tree) {
  std::vector<std::string> names;
  for (HTREEITEM item : ItemsOfKind(tree, nullptr, CProjectTree::kChart)) names.push_back(ToUtf8(tree.GetItemText(item).str()));
  return names;
}

// A second chart, "Second", beside the sample's.
XPtr<XChart> AddSecondChart(XProject* project) {
  XPtr<XChSubChart> first;
  XPtr<XChart> chart, second;
  XPtr<XChScenario> scenario;
  if (project->GetFirstSubChart(&first)) first->GetChart(&chart);
  if (chart) chart->GetScenario(&scenario);
  if (scenario) scenario->CreateChart(&second, chart.get(), nullptr, u"Second", false);
  EXPECT_TRUE(second);
  return second;
}

// On the tab: the first chart dropped on its own sub-chart (where it does not go), then the second
// chart dropped before the first; the order shown before.
std::vector<std::string> DragTheSecondChartFirst(CPBSelectionPage& page) {
  CProjectTree& tree = page.GetTree();
  const std::vector<std::string> before = ChartNames(tree);
  std::vector<HTREEITEM> charts = ItemsOfKind(tree, nullptr, CProjectTree::kChart);
  EXPECT_EQ(charts.size(), 2u);
  const std::vector<HTREEITEM> own = charts.empty() ? charts : ItemsOfKind(tree, charts[0], CProjectTree::kSubChart);
  if (charts.size() != 2 || own.empty()) return before;
  DragOnto(tree, charts[0], own.front(), true);
  EXPECT_EQ(ChartNames(tree), before) << "onto its own sub-chart a chart does not go";
  charts = ItemsOfKind(tree, nullptr, CProjectTree::kChart);
  DragOnto(tree, charts[1], charts[0], false);
  page.OnKillActive();
  return before;
}

TEST_F(PublishContentsTest, AChartDraggedBeforeAnotherKeepsItsPlace) {
  AddSecondChart(project.get());
  auto job = Job(8);
  std::vector<std::string> before;
  RunTab(*job, [&](CPBSelectionPage& page) { before = DragTheSecondChartFirst(page); });
  ASSERT_EQ(before.size(), 2u);
  RunTab(*job, [&](CPBSelectionPage& page) {
    EXPECT_EQ(ChartNames(page.GetTree()), (std::vector<std::string>{before[1], before[0]})) << "the job keeps the new order";
  });
}

// The job with the second chart dragged first and, in it, the sample's sub-chart dragged before an
// added sibling, finished and published by the real PDF publisher; run by the test below from a
// program folder of its own.
constexpr char kContentsPdfVariable[] = "ZT_CONTENTS_PDF";

// A sub-chart below the box of the chart's first manager who has none yet; it comes before the
// sample's own sub-chart below the top one, and has no name.
XPtr<XChSubChart> AddSubChart(XChart* chart) {
  if (!chart) return {};
  struct Search {
    XChPosition* top = nullptr;
    XPtr<XChPosition> manager;
  } search;
  chart->ForEachBox(
      [](XChPosition* box, void* context) {
        auto* found = static_cast<Search*>(context);
        if (!found->top) found->top = box;
        else if (!found->manager && box->CanCreateSubChart(false)) found->manager = XPtr<XChPosition>(box);
      },
      &search, 0, 0);
  XPtr<XChSubChart> made;
  if (search.manager) search.manager->CreateSubChart(&made, true);
  return made;
}

TEST_F(PublishContentsTest, FinishAfterTheDrags) {
  const char* output = getenv(kContentsPdfVariable);
  if (!output) GTEST_SKIP() << "run by PublishContentsTest.FinishWritesThePagesInTheDraggedOrder";
  const XPtr<XChSubChart> added = AddSubChart(AddSecondChart(project.get()).get());
  ASSERT_TRUE(added);
  auto job = Job(8);
  job->SetSilentMode(true);
  job->SetOutputFile(FromUtf8(output).GetString());
  RunTab(*job, [&](CPBSelectionPage& page) {
    DragTheSecondChartFirst(page);
    // The sample's sub-chart before the added one, its sibling.
    CProjectTree& tree = page.GetTree();
    const HTREEITEM item = Shown(tree, CProjectTree::kSubChart, added.get());
    const HTREEITEM sibling = item ? tree.GetNextSiblingItem(item) : nullptr;
    ASSERT_TRUE(sibling) << "the added sub-chart comes first";
    DragOnto(tree, sibling, item, false);
    page.OnKillActive();
  });
  EXPECT_EQ(job->DoFinish(false, nullptr), nullptr) << (boxes.empty() ? "" : boxes.back());
}

TEST_F(PublishContentsTest, FinishWritesThePagesInTheDraggedOrder) {
  if (!std::filesystem::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "no pdftotext";
  const std::filesystem::path program = folder / "program", pdf = folder / "contents.pdf";
  publishprogram::MakeFolder(program);
  // The job's private copy of the chart goes into the test's folder too.
  const char* temporary = getenv("TMPDIR");
  const std::string kept = temporary ? temporary : "";
  setenv("TMPDIR", folder.c_str(), 1);
  setenv(kContentsPdfVariable, pdf.c_str(), 1);
  int status = -1;
  const std::string run = publishprogram::RunTest(program, "PublishContentsTest.FinishAfterTheDrags", folder / "run.log", status);
  unsetenv(kContentsPdfVariable);
  if (temporary) setenv("TMPDIR", kept.c_str(), 1);
  else unsetenv("TMPDIR");
  ASSERT_EQ(status, 0) << run;
  ASSERT_TRUE(std::filesystem::is_regular_file(pdf)) << run;
  std::string text;
  if (FILE* pipe = ::popen(("pdftotext -layout '" + pdf.string() + "' - 2>&1").c_str(), "r")) {
    char buffer[4096];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, read);
    ::pclose(pipe);
  }
  // The contents page gives the page of each sub-chart: the cover and the contents, then the
  // dragged chart's three, its added one last, then the sample chart's two, then the index.
  const size_t second = text.find("Second"), index = text.find("Index");
  ASSERT_TRUE(second != std::string::npos && index != std::string::npos && second < index) << text;
  const std::string charts = text.substr(0, second), dragged = text.substr(second, index - second);
  const auto pageOf = [](const std::string& entries, const char* entry) {
    std::smatch found;
    return std::regex_search(entries, found, std::regex(entry)) ? std::stoi(found[1]) : -1;
  };
  EXPECT_EQ(pageOf(dragged, R"(Sub-chart1\.+\s*(\d+))"), 3) << text;
  EXPECT_EQ(pageOf(dragged, R"(Sub-chart2\.+\s*(\d+))"), 4) << text;
  EXPECT_EQ(pageOf(dragged, R"(\n\s*\.{5,}\s*(\d+))"), 5) << "the added sub-chart after its dragged sibling\n" << text;
  EXPECT_EQ(pageOf(charts, R"(Chart1\s*\n\s*Sub-chart1\.+\s*(\d+))"), 6) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 8) << "one page each, the index last";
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
