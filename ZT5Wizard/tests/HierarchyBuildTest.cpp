#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "HierarchyFixture.h"
#include "ZT5Wizard/CImportSortInfo.h"
#include "ZT5Wizard/CRPSingleton.h"

namespace {

struct BuildCase {
  const char* name;
  std::vector<Row> rows;  // name, id, reportsto, dept
  std::function<void(HierarchyFixture&)> settings;
  std::string tree;
  std::string message;  // a statistics line the build puts, if any
};

void SortBy(HierarchyFixture& f, LONG field) {
  CImportSortInfo sort(f.project.get(), CAdvSortInfo::kPlaceImport);
  sort.SetSortInfo(0, field, true);
  sort.SaveInfo(f.manager.get());
}

const BuildCase kCases[] = {
    {"NoRecords", {}, nullptr, "", ""},
    {"LoopOfTwo", {{u"A", u"a", u"b"}, {u"B", u"b", u"a"}}, nullptr, "B*(A)", ""},
    {"ReportsToItself", {{u"A", u"a", u"a"}}, nullptr, "A*", ""},
    {"LoopOfThree", {{u"A", u"a", u"c"}, {u"B", u"b", u"a"}, {u"C", u"c", u"b"}}, nullptr, "C*(A(B))", ""},
    {"MissingManager", {{u"One", u"1", u""}, {u"Two", u"2", u"1"}, {u"Three", u"3", u"9"}}, nullptr, "One*(Two) Three", ""},
    {"DuplicateIdsFirstInSortOrderAdopts",
     {{u"Cy", u"5", u""}, {u"Bo", u"5", u""}, {u"Al", u"7", u"5"}},
     [](HierarchyFixture& f) { SortBy(f, f.name); },
     "Bo*(Al) Cy", ""},
    {"EqualSortKeysKeepImportOrder",
     {{u"C", u"3", u"1", u"d"}, {u"A", u"1", u"", u"d"}, {u"B", u"2", u"1", u"d"}},
     [](HierarchyFixture& f) { SortBy(f, f.dept); },
     "A*(C B)", ""},
    {"GroupedFillWithoutPosition",
     {{u"P", u"1", u"A"}, {u"Q", u"2", u"A"}, {u"R", u"3", u"B"}, {u"S", u"4", u"C"}, {u"T", u"5", u"C"}},
     [](HierarchyFixture& f) { f.Keys(-1, f.reportsTo); },
     "P(R) Q(S T)", "\"Position\" field was not detected. Build default hierarchy."},
    {"FlatWithoutReportsTo", {{u"Boss", u"1", u""}, {u"Emp", u"2", u"1"}}, [](HierarchyFixture& f) { f.Keys(f.id, -1); },
     "Boss Emp", "Hierarchy cannot be built. \"Report To\" field is blank."},
    {"SameFieldTwice", {{u"P", u"1", u"A"}, {u"Q", u"2", u"A"}, {u"R", u"3", u"B"}},
     [](HierarchyFixture& f) { f.Keys(f.reportsTo, f.reportsTo); }, "P(R) Q",
     "\"Position\" field coincides with \"Reports to\". Build default hierarchy."},
    {"EmptyHierarchy", {{u"Boss", u"1", u""}, {u"Emp", u"2", u"1"}},
     [](HierarchyFixture& f) { f.manager->PutParamLong(1154, 1, -1); }, "Boss Emp", "Building empty hierarchy"},
    {"TopByPositionValue", {{u"One", u"1", u""}, {u"Two", u"2", u"1"}, {u"Three", u"3", u""}, {u"Four", u"4", u"3"}},
     [](HierarchyFixture& f) { f.manager->SetTopOfChartMethod(kTopPositionValue, u"3"); }, "One(Two) Three*(Four)", ""},
    {"TopByPositionValueNoneMatches", {{u"One", u"1", u""}, {u"Two", u"2", u"1"}, {u"Three", u"3", u""}},
     [](HierarchyFixture& f) { f.manager->SetTopOfChartMethod(kTopPositionValue, u"zz"); }, "One*(Two) Three", ""},
};

struct HierarchyBuildTest : HierarchyFixture, ::testing::WithParamInterface<BuildCase> {
};

TEST_P(HierarchyBuildTest, RecordsGoUnderTheirManagers) {
  const BuildCase& c = GetParam();
  Records(c.rows);
  if (c.settings) c.settings(*this);
  Build();
  auto* chart = dynamic_cast<XObject*>(Chart().get());
  ASSERT_TRUE(chart);
  EXPECT_EQ(Narrow(chart->GetName()), "Chart1");
  EXPECT_EQ(Tree(), c.tree);
  const std::vector<std::string> messages = Messages();
  if (c.message.empty()) EXPECT_TRUE(messages.empty()) << messages.front();
  else EXPECT_EQ(messages, std::vector<std::string>{c.message});
}

INSTANTIATE_TEST_SUITE_P(Cases, HierarchyBuildTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BuildCase>& info) { return std::string(info.param.name); });

struct HierarchyJoinTest : HierarchyFixture {};

TEST_F(HierarchyJoinTest, SeveralDesignatedTopsAreJoinedAndEachMarked) {
  Records({{u"One", u"1", u"x"}, {u"Two", u"2", u"x"}, {u"Three", u"3", u"1"}});
  manager->SetTopOfChartMethod(kTopReportsToValue, u"x");
  Build();
  // Joined as co-managers under the root, the subordinates in their group.
  EXPECT_EQ(Tree(), "#1(Three) One* Two*");
}

TEST_F(HierarchyJoinTest, ABuildReplacesThePreviousChart) {
  Records({{u"One", u"1", u""}, {u"Two", u"2", u"1"}});
  Build();
  Build();
  XPtr<XIterator> charts;
  scenario->EnumCharts(&charts);
  EXPECT_EQ(XIterCount(charts), 1);
  EXPECT_EQ(Tree(), "One*(Two)");
}

}  // namespace

namespace {

// Large imports: a chain as deep as the records go, a star, and a thousand ids that each occur
// a hundred times. Built without recursion; checked by counting boxes and depth.
struct LargeHierarchyTest : HierarchyFixture {
  static constexpr int kRecords = 100000;

  void Rows(const std::function<std::pair<std::u16string, std::u16string>(int)>& idAndManager) {
    std::vector<std::u16string> texts;
    std::vector<Row> rows;
    texts.reserve(2 * kRecords);
    rows.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
      auto [own, boss] = idAndManager(i);
      texts.push_back(std::move(own));
      texts.push_back(std::move(boss));
      rows.push_back({u"n", texts[2 * i].c_str(), texts[2 * i + 1].c_str()});
    }
    Records(rows);
  }
  static std::u16string Number(int i) { return FromUtf8(std::to_string(i)).str(); }
  // Boxes under the root and the deepest level.
  std::pair<size_t, size_t> Shape() {
    size_t count = 0, deepest = 0;
    std::vector<std::pair<XPtr<XChPosition>, size_t>> pending;
    for (XPtr<XChPosition>& top : Children(Root())) pending.emplace_back(std::move(top), 1);
    while (!pending.empty()) {
      auto [box, level] = std::move(pending.back());
      pending.pop_back();
      ++count;
      deepest = std::max(deepest, level);
      for (XPtr<XChPosition>& child : Children(box.get())) pending.emplace_back(std::move(child), level + 1);
    }
    return {count, deepest};
  }
};

TEST_F(LargeHierarchyTest, ADeepChain) {
  Rows([](int i) { return std::pair{Number(i), i == 0 ? std::u16string() : Number(i - 1)}; });
  Build();
  EXPECT_EQ(Shape(), (std::pair<size_t, size_t>{kRecords, kRecords}));
}

TEST_F(LargeHierarchyTest, AStar) {
  Rows([](int i) { return std::pair{Number(i), i == 0 ? std::u16string() : u"0"}; });
  Build();
  EXPECT_EQ(Shape(), (std::pair<size_t, size_t>{kRecords, 2}));
  EXPECT_EQ(Children(Root()).size(), 1u);
}

TEST_F(LargeHierarchyTest, RepeatedIds) {
  // Ids 0 to 999 a hundred times each; every record reports to the id before its own.
  Rows([](int i) { return std::pair{Number(i % 1000), i % 1000 == 0 ? std::u16string() : Number(i % 1000 - 1)}; });
  Build();
  EXPECT_EQ(Shape().first, static_cast<size_t>(kRecords));
}

}  // namespace

namespace {

// A refresh shows its progress while the boxes are made and leaves by an abort; its records keep
// the order of the source, whatever the stored sort says.
struct RefreshBuildTest : HierarchyFixture {
  CRPSingleton& progress = CRPSingleton::instance();
  void SetUp() override {
    HierarchyFixture::SetUp();
    CIPInfo info;
    info.m_nTarget = static_cast<EIPTarget>(100);
    manager->SetIPInfo(info);
    Records({{u"B", u"2", u"1", u"b"}, {u"One", u"1", u""}, {u"A", u"3", u"1", u"a"}});
    CImportSortInfo sort(project.get(), CAdvSortInfo::kPlaceImport);
    sort.SetSortInfo(0, dept, true);
    sort.SaveInfo(manager.get());
  }
  void TearDown() override {
    progress.SetAvailable(false);
    progress.Reset();
    HierarchyFixture::TearDown();
  }
};

TEST_F(RefreshBuildTest, RecordsKeepTheSourceOrder) {
  Build();
  EXPECT_EQ(Tree(), "One*(B A)");
}

TEST_F(RefreshBuildTest, AnAbortLeavesTheBuildWithoutATopMark) {
  progress.SetAvailable(true);
  progress.Abort();
  EXPECT_THROW(Build(), CRefreshAbortException);
  EXPECT_EQ(Tree(), "");
}

}  // namespace
