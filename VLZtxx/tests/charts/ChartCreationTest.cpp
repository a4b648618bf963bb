// New charts of a scenario made from a chart, a sub-chart or a box, and the look a split-off
// sub-chart takes from the sub-chart it leaves.
#include <tuple>

#include "VLZtxx/records/CChartStyle.h"
#include "tests/fixtures/ChartFixture.h"
#include "vlx/XChDrawing.h"
#include "charts/auxlines/CAuxLine.h"
#include "charts/subcharts/CSubTitle.h"
#include "orgdata/tree/CRecord.h"

using namespace chartfixture;
using vlx::CChart;
using vlx::CPosition;
using vlx::CSubChart;

namespace {

class ChartCreationTest : public ChartBoxesTest {
protected:
  XPtr<CChart> Create(vlx::XObj* source, vlx::XObj* placement, bool option, const WCHAR* name = nullptr) {
    XPtr<XChart> made;
    scenario->CreateChart(&made, source, placement, name, option);
    return XPtr<CChart>(dynamic_cast<CChart*>(made.get()));
  }
  static LONG HierarchyOf(CChart* of) { return of->GetHierarchy(nullptr); }
  static std::vector<LONG> TopIds(CChart* of) {
    XPtr<XChSubChart> main;
    std::vector<LONG> ids;
    if (of->GetMainSubChart(&main) && main->GetTopBox())
      for (CPosition* child : main->GetTopBox()->ChildrenInOrder()) ids.push_back(child->GetKey());
    return ids;
  }
  static XChart* AsChart(CChart* of) { return static_cast<XChart*>(of); }
};

}  // namespace

TEST_F(ChartCreationTest, ChartCopyGoesBesideItselfOrIntoANewHierarchyAndKeepsOneSubChartOnRequest) {
  ASSERT_TRUE(top);
  XPtr<CPosition> a = Box(top);
  Box(a.get());
  chart->SetMultiSubCharts(true);
  ASSERT_TRUE(SubChartAt(a.get()));
  struct Case {
    bool beside, option;
    size_t subCharts;
  } cases[] = {{true, false, 2}, {false, false, 2}, {false, true, 1}};
  for (const Case& row : cases) {
    XPtr<CChart> copy = Create(AsChart(chart.get()), row.beside ? AsChart(chart.get()) : nullptr, row.option, u"Copy");
    ASSERT_TRUE(copy) << row.beside << row.option;
    EXPECT_EQ(HierarchyOf(copy.get()) == HierarchyOf(chart.get()), row.beside);
    EXPECT_EQ(copy->SubChartIds(false).size(), row.subCharts) << row.beside << row.option;
    EXPECT_EQ(TopIds(copy.get()), std::vector<LONG>{a->GetKey()});
    EXPECT_EQ(copy->GetName(), CString(u"Copy"));
  }
}

TEST_F(ChartCreationTest, SubChartAndBranchBecomeChartsOfTheirOwnAndTheirTemporaryCopiesGo) {
  ASSERT_TRUE(top);
  XPtr<CPosition> a = Box(top), b = Box(a.get()), c = Box(top);
  chart->SetMultiSubCharts(true);
  XPtr<CSubChart> sub = SubChartAt(a.get());
  ASSERT_TRUE(sub);
  for (bool option : {false, true}) {
    const size_t before = ChartIds().size();
    XPtr<CChart> ofSubChart = Create(static_cast<XChSubChart*>(sub.get()), nullptr, option);
    ASSERT_TRUE(ofSubChart) << option;
    EXPECT_NE(HierarchyOf(ofSubChart.get()), HierarchyOf(chart.get()));
    EXPECT_EQ(TopIds(ofSubChart.get()), std::vector<LONG>{a->GetKey()}) << option;
    XPtr<CChart> ofBranch = Create(static_cast<XChPosition*>(c.get()), nullptr, option);
    ASSERT_TRUE(ofBranch) << option;
    EXPECT_EQ(TopIds(ofBranch.get()), std::vector<LONG>{c->GetKey()}) << option;
    for (CChart* made : {ofSubChart.get(), ofBranch.get()})  // level designs taken from the copied boxes
      EXPECT_EQ(made->BoxDesignLevels(), (std::vector<LONG>{-1, 0, 1})) << option;
    EXPECT_EQ(ChartIds().size(), before + 2) << option;  // no duplicate stays behind
  }
}

// A chart made from a branch shows the auxiliary lines between its boxes, and only those.
TEST_F(ChartCreationTest, BranchChartShowsTheLinesWithinTheBranch) {
  ASSERT_TRUE(top);
  XPtr<CPosition> a = Box(top), b = Box(a.get()), c = Box(top);
  for (CPosition* end : {b.get(), c.get()}) {
    XPtr<XChAuxLine> line;
    ASSERT_TRUE(chart->CreateAuxLine(&line) && line);
    auto* connection = dynamic_cast<vlx::CAuxLine*>(line.get())->Connection();
    Set(connection, vlx::CAuxFmt::kStartRecordValue, a->GetKey());
    Set(connection, vlx::CAuxFmt::kEndRecordValue, end->GetKey());
  }
  XPtr<CChart> ofBranch = Create(static_cast<XChPosition*>(a.get()), nullptr, false);
  ASSERT_TRUE(ofBranch);
  XPtr<XIterator> lines;
  ofBranch->EnumAuxLines(&lines);
  XPtr<vlx::XObj> first, second;
  ASSERT_TRUE(lines && lines->GetNext(&first) && first);
  EXPECT_FALSE(lines->GetNext(&second) && second);
  vlx::CAuxFmt* const joined = dynamic_cast<vlx::CAuxLine*>(first.get())->Connection();
  ASSERT_TRUE(joined && joined->Record(0) && joined->Record(1));
  EXPECT_EQ(joined->Record(0)->GetKey(), a->GetKey());
  EXPECT_EQ(joined->Record(1)->GetKey(), b->GetKey());
}

// A sub-chart or a branch of another project brings no profile, report or directory of that
// project, nor the target's objects that merely share their ids.
TEST_F(ChartCreationTest, ChartOfAnotherProjectsPartSharesNothingByIdAlone) {
  XPtr<vlx::CProject> other = projectfakes::NewProject(host);
  XPtr<XChProfile> profile, sameIdProfile;
  XPtr<XChReport> report, sameIdReport;
  XPtr<XChIndex> index, sameIdIndex;
  for (auto [in, p, r, i] : {std::tuple{other.get(), &profile, &report, &index},
                             std::tuple{project.get(), &sameIdProfile, &sameIdReport, &sameIdIndex}}) {
    CAutoUpdate update(static_cast<XProject*>(in));
    in->CreateProfile(p);
    in->CreateReport(r);
    in->CreateIndex(i);
  }
  ASSERT_TRUE(profile && report && index && sameIdProfile && sameIdReport && sameIdIndex);
  ASSERT_EQ(profile->GetId(), sameIdProfile->GetId());
  XPtr<XChScenario> otherScenario;
  ASSERT_NE(other->CreateNamedScenario(&otherScenario, nullptr, true), -1);
  XPtr<XIterator> charts;
  otherScenario->EnumCharts(&charts);
  XPtr<vlx::XObj> first;
  ASSERT_TRUE(charts && charts->GetNext(&first) && first);
  XPtr<CChart> source(dynamic_cast<CChart*>(first->QueryData()));
  ASSERT_TRUE(source);
  for (auto [valueId, id] : {std::pair{CChart::kProfileValue, profile->GetId()}, {CChart::kReportValue, report->GetId()},
                             {CChart::kIndexValue, index->GetId()}}) {
    CAutoUpdate update(static_cast<XProject*>(other.get()));
    source->SetValueById(valueId, &id, 0);
  }
  ASSERT_EQ(source->GetReport(nullptr), report->GetId());
  XPtr<XChSubChart> page;
  ASSERT_TRUE(source->GetMainSubChart(&page) && page && page->GetTopBox());
  const auto boxes = page->GetTopBox()->ChildrenInOrder();
  ASSERT_EQ(boxes.size(), 1u);
  for (vlx::XObj* part : {static_cast<vlx::XObj*>(page.get()), static_cast<vlx::XObj*>(static_cast<XChPosition*>(boxes.front()))}) {
    XPtr<CChart> made = Create(part, nullptr, false);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetProfile(nullptr), -1);
    EXPECT_EQ(made->GetReport(nullptr), -1);
    EXPECT_EQ(made->GetIndex(nullptr), -1);
  }
}

TEST_F(ChartCreationTest, SourceOfAnotherKindMakesNothing) {
  XPtr<XChOffice> office;
  scenario->CreateOffice(&office);
  ASSERT_TRUE(office);
  const size_t before = ChartIds().size();
  XPtr<XChart> made;
  EXPECT_EQ(scenario->CreateChart(&made, office.get(), nullptr, u"None", false), -1);
  EXPECT_FALSE(made);
  EXPECT_EQ(ChartIds().size(), before);
}

TEST_F(ChartCreationTest, SplitOffSubChartTakesThePageAndSubTitlesOfTheOneItLeaves) {
  ASSERT_TRUE(top);
  XPtr<CPosition> a = Box(top);
  chart->SetMultiSubCharts(true);
  XPtr<XChSubChart> mainIf;
  ASSERT_TRUE(chart->GetMainSubChart(&mainIf));
  auto* main = dynamic_cast<CSubChart*>(mainIf.get());
  Set(main, CSubChart::kFlagsValue, LONG{2});
  XPtr<XChSubTitle> title;
  ASSERT_TRUE(main->GetSubTitle(0, &title));
  Set(dynamic_cast<vlx::CSubTitle*>(title.get()), vlx::CSubTitle::kNumberValue, 2.5);

  XPtr<CSubChart> sub = SubChartAt(a.get());
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->GetFlags(), 2u);  // a new one alone would start with 1
  XPtr<XChSubTitle> copied;
  ASSERT_TRUE(sub->GetSubTitle(0, &copied));
  CRecordingWriter writer;
  dynamic_cast<vlx::CSubTitle*>(copied.get())->Enumerate(&writer);
  EXPECT_EQ(writer.As<double>(vlx::CSubTitle::kNumberValue), 2.5);
}

TEST_F(ChartCreationTest, EveryNewPageIsAnnouncedSoThatTheFirstBecomesCurrent) {
  XPtr<XChSubChart> current, main;
  ASSERT_TRUE(project->GetFirstSubChart(&current));  // the fixture's chart's page
  ASSERT_TRUE(chart->GetMainSubChart(&main));
  EXPECT_EQ(current.get(), main.get());
  XPtr<CChart> second = NewChart();
  ASSERT_TRUE(second);
  EXPECT_TRUE(project->GetFirstSubChart(&current) && current.get() == main.get());  // the first stays current
}

TEST_F(ChartCreationTest, NewChartTakesTheLookOfThePlacementsChart) {
  XPtr<XChSubChart> main;
  ASSERT_TRUE(chart->GetMainSubChart(&main));
  Set(chart.get(), CChart::kStyle2Value, LONG{7});
  Set(dynamic_cast<CSubChart*>(main.get()), CSubChart::kFlagsValue, LONG{2});
  ASSERT_TRUE(chart->GetBoxDesign(3, nullptr));
  XPtr<XChDrawing> drawing;
  const LONG drawingId = chart->CreateDrawing(&drawing, nullptr, 0);
  ASSERT_NE(drawingId, -1);

  XPtr<CChart> made = Create(nullptr, main.get(), true);
  ASSERT_TRUE(made);
  CChartStyle style(CChartStyle::M_BOX_ALIGNMENT);
  ASSERT_TRUE(made->GetChartStyle(style));
  EXPECT_EQ(style.boxAlignment, 7);
  EXPECT_EQ(made->BoxDesignLevels(), chart->BoxDesignLevels());
  XPtr<XDataUnknown> copied;
  EXPECT_TRUE(made->FindRelated(vlx::kDrawingClass, drawingId, &copied));
  XPtr<XChSubChart> page;
  ASSERT_TRUE(made->GetMainSubChart(&page));
  EXPECT_EQ(dynamic_cast<CSubChart*>(page.get())->GetFlags(), 2u);
  EXPECT_EQ(page->GetTopBox()->ChildrenInOrder().size(), 1u);  // the first box the option asks for
  EXPECT_EQ(dynamic_cast<CSubChart*>(page.get())->GetName(), CString(u"Sub-chart1"));
}
