// The index of a published sample chart: who is listed, in which order, and on which sub-charts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ProjectFixture.h"
#include "PubKit/CChartIndex.h"
#include "PubKit/PubParams.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "vlx/XChart.h"

namespace {

// The index's entry texts, in its order.
std::vector<std::string> IndexTexts(const CChartIndex& index) {
  std::vector<std::string> out;
  for (LONG i = 0; i < index.GetRecordsCount(); ++i) {
    CString text;
    index.GetIndexText(i, text);
    out.push_back(Narrow(text));
  }
  return out;
}

struct IndexEntriesTest : ProjectFixture {
  void SetUp() override {
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    SetLong(pubparam::BookOrWall, 1);
    SetLong(pubparam::IncludeIndexPage, 1);
  }
  // Entry text to the sub-charts listed for it.
  std::map<std::string, std::vector<LONGLONG>> Entries(CDataInterfaceHolder& holder) {
    std::map<std::string, std::vector<LONGLONG>> entries;
    for (int i = 0; i < holder->GetIndexRecordsCount(); ++i) {
      CString text;
      std::vector<LONGLONG> ids;
      EXPECT_TRUE(holder->GetIndexText(i, text, ids, false));
      entries[Narrow(text)] = ids;
    }
    return entries;
  }
  // The entries in the index's order, each with its sub-charts, then the sort it reports.
  std::vector<std::pair<std::string, std::vector<LONGLONG>>> Listed(CDataInterfaceHolder& holder) {
    std::vector<std::pair<std::string, std::vector<LONGLONG>>> listed;
    for (int i = 0; i < holder->GetIndexRecordsCount(); ++i) {
      CString text;
      std::vector<LONGLONG> ids;
      EXPECT_TRUE(holder->GetIndexText(i, text, ids, false));
      listed.emplace_back(Narrow(text), ids);
    }
    listed.emplace_back(std::to_string(holder->GetIndexSortByFieldId()) + (holder->IsIndexSortAscending() ? "+" : "-"),
                        std::vector<LONGLONG>{});
    return listed;
  }
  LONGLONG MainSubChart() {
    XPtr<XChSubChart> main;
    project->GetFirstSubChart(&main);
    XPtr<XChart> chart;
    main->GetChart(&chart);
    chart->GetMainSubChart(&main);
    return Key(main.get());
  }
};

TEST_F(IndexEntriesTest, EveryPublishedPersonIsListedWithTheSubChartsThatShowThem) {
  CDataInterfaceHolder holder(project.get(), nullptr, nullptr, nullptr, false);
  const auto entries = Entries(holder);
  ASSERT_GE(entries.size(), 25u);
  ASSERT_TRUE(entries.count("Ravi Patel"));
  ASSERT_TRUE(entries.count("Ruth Evans"));
  // The platform team is on a sub-chart of its own; a person shown twice on one sub-chart lists it once.
  const std::vector<LONGLONG>& platform = entries.at("Ravi Patel");
  ASSERT_EQ(platform.size(), 1u);
  EXPECT_NE(platform[0], MainSubChart());
  EXPECT_EQ(entries.at("Ruth Evans"), std::vector<LONGLONG>{MainSubChart()});
  CString text;
  std::vector<LONGLONG> ids;
  EXPECT_FALSE(holder->GetIndexText(holder->GetIndexRecordsCount(), text, ids, false));

  // Leaving the platform sub-chart out takes its people out of the index.
  EditJob([&](CPubDocStructure& job) { job.ExcludeProjElem(platform[0], true); });
  CDataInterfaceHolder without(project.get(), nullptr, nullptr, nullptr, false);
  const auto rest = Entries(without);
  EXPECT_FALSE(rest.count("Ravi Patel"));
  EXPECT_TRUE(rest.count("Ruth Evans"));
}

// The Publisher's interface lists its index only when a target reads it: it must list what the
// program's interface lists, and list it again after the job is prepared anew.
TEST_F(IndexEntriesTest, APublishingRunListsTheIndexAsTheProgramDoesAndAgainOnceTheJobChanges) {
  const auto programs = [&] {
    CDataInterfaceHolder program(project.get(), nullptr, nullptr, nullptr, false);
    return Listed(program);
  };
  CDataInterfaceHolder publishing(project.get(), nullptr, nullptr, nullptr, true);
  const auto before = programs();
  ASSERT_GE(before.size(), 25u);
  EXPECT_EQ(Listed(publishing), before);

  const auto platform = Entries(publishing).at("Ravi Patel");
  ASSERT_EQ(platform.size(), 1u);
  EditJob([&](CPubDocStructure& job) { job.ExcludeProjElem(platform[0], true); });
  publishing.UpdateInterface();
  const auto after = programs();
  EXPECT_LT(after.size(), before.size());
  EXPECT_EQ(Listed(publishing), after);
}

// Excluded entries leave the index and the others keep their order, whichever of them are dropped.
TEST_F(IndexEntriesTest, CleaningDropsTheExcludedEntriesAndKeepsTheOrderOfTheRest) {
  CMemoryPidStore store;
  CPubDocStructure job(project.get());
  job.SetPidManager(&store);
  // Entry numbers to exclude; -1 stands for the last entry.
  const std::vector<std::vector<LONG>> dropped = {{}, {0}, {0, 1, 2}, {1, 3}, {4, -1}};
  for (const std::vector<LONG>& drop : dropped) {
    CChartIndex index(project.get());
    index.RefreshPosList(&job);
    index.CleanEmptyAndExcluded();
    ASSERT_GT(index.GetRecordsCount(), 6);
    std::vector<LONG> marked;
    for (LONG i : drop) marked.push_back(i < 0 ? index.GetRecordsCount() - 1 : i);
    std::vector<std::string> expected;
    const std::vector<std::string> all = IndexTexts(index);
    for (LONG i = 0; i < index.GetRecordsCount(); ++i)
      if (std::find(marked.begin(), marked.end(), i) == marked.end()) expected.push_back(all[i]);
    for (LONG i : marked) index.SetItemExcludeState(i, true);
    index.CleanEmptyAndExcluded();
    EXPECT_EQ(IndexTexts(index), expected) << drop.size() << " dropped";
  }
}

TEST_F(IndexEntriesTest, SortingTwiceByOneFieldReversesAndALevelFilterDropsDeeperRecords) {
  CMemoryPidStore store;
  CPubDocStructure job(project.get());
  job.SetPidManager(&store);
  CChartIndex index(project.get());
  index.RefreshPosList(&job);
  const LONG all = index.GetRecordsCount();
  ASSERT_GT(all, 2);
  const std::vector<std::string> ascending = IndexTexts(index);
  index.SortBy(-1);
  std::vector<std::string> descending = IndexTexts(index);
  EXPECT_TRUE(index.IsSortReversed());
  std::reverse(descending.begin(), descending.end());
  EXPECT_EQ(descending.front(), ascending.front());
  EXPECT_EQ(descending.back(), ascending.back());
  const LONG deepest = index.GetMaxLevel();
  ASSERT_GT(deepest, 1);
  index.SetLevelFilter(1);
  index.RefreshPosList(&job);
  EXPECT_LT(index.GetRecordsCount(), all);
  EXPECT_EQ(index.GetMaxLevel(), deepest);  // the deepest level seen, also of records left out
}

}  // namespace
