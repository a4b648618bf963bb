// Sub-charts and their sub-titles: the parts a chart gives them, default names, the point, what
// goes with a deleted sub-chart, and what they write.
#include "charts/subcharts/CSubChart.h"
#include "charts/subcharts/CSubTitle.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "orgdata/boxes/CPosition.h"
#include "tests/fixtures/ChartFixture.h"

using namespace chartfixture;
using vlx::CSubChart;

namespace {

class SubChartTest : public ChartTest {
protected:
  XPtr<CSubChart> Main(vlx::CChart* chart) {
    XPtr<XChSubChart> main;
    chart->GetMainSubChart(&main);
    return XPtr<CSubChart>(dynamic_cast<CSubChart*>(main.get()));
  }
  XPtr<CSubChart> MakeSubChart(vlx::CChart* chart, LONG id) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    return XPtr<CSubChart>(dynamic_cast<CSubChart*>(
        project->Create(static_cast<XDataUnknown*>(chart), vlx::kSubChartClass, id, nullptr)));
  }
  void Rename(CSubChart* subChart, const WCHAR* name) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    subChart->SetValueById(vlx::CDataTNamed::kNameValue, name, 0);
  }
};

}  // namespace

TEST_F(SubChartTest, ChartHoldsItsMainSubChartWithSevenSubTitlesAndATopBox) {
  XPtr<vlx::CChart> chart = NewChart();
  XPtr<CSubChart> main = Main(chart.get());
  ASSERT_TRUE(main);
  EXPECT_EQ(main->GetId(), chart->GetId());
  EXPECT_EQ(chart->SubChartIds(false), std::vector<LONG>{chart->GetId()});
  XPtr<XIterator> titles;
  main->EnumSubTitles(&titles);
  EXPECT_EQ(XIterCount(titles), 7);
  EXPECT_FALSE(main->GetSubTitle(7, nullptr));
  ASSERT_TRUE(main->GetTopBox());
  EXPECT_EQ(chart->GetRootPosition(), static_cast<XChPosition*>(main->GetTopBox()));
  EXPECT_TRUE(main->IsEmpty());
  EXPECT_EQ(main->GetMaxLevel(), 0);
  XPtr<XChart> owner;
  EXPECT_EQ(main->GetChart(&owner), chart->GetId());
}

TEST_F(SubChartTest, DefaultNameIsTheFirstFreeNumberWhateverTheCase) {
  XPtr<vlx::CChart> chart = NewChart();
  chart->SetMultiSubCharts(true);
  project->SuspendNotifications();
  XPtr<CSubChart> first = MakeSubChart(chart.get(), 500);
  project->ResumeNotifications();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetName(), CString(u"Sub-chart1"));
  XPtr<CSubChart> second = MakeSubChart(chart.get(), 501);
  Rename(first.get(), u"sub-chart1");
  Rename(second.get(), u"Sub-chart3");
  project->SuspendNotifications();
  XPtr<CSubChart> third = MakeSubChart(chart.get(), 502);
  project->ResumeNotifications();
  ASSERT_TRUE(third);
  EXPECT_EQ(third->GetName(), CString(u"Sub-chart2"));
}

TEST_F(SubChartTest, PointWithinToleranceRecordsNothing) {
  XPtr<CSubChart> main = Main(NewChart().get());
  ASSERT_TRUE(main);
  EXPECT_TRUE(main->SetPoint(1.0, 2.0));
  EXPECT_TRUE(main->SetPoint(1.0 + 1e-12, 2.0));
  EXPECT_EQ(main->GetPoint(), (std::pair<double, double>{1.0, 2.0}));
}

// Moving the view after a step is undone with that step, back to the point it had before.
TEST_F(SubChartTest, UndoRestoresThePointSetAfterTheStep) {
  XPtr<CSubChart> main = Main(NewChart().get());
  ASSERT_TRUE(main);
  ASSERT_TRUE(main->SetPoint(12.5, -3.25));
  Rename(main.get(), u"Moved");
  ASSERT_TRUE(main->SetPoint(40.0, 80.0));
  Undo();
  EXPECT_EQ(main->GetPoint(), (std::pair<double, double>{12.5, -3.25}));
  EXPECT_NE(main->GetName(), CString(u"Moved"));
}

TEST_F(SubChartTest, DeletingASubChartTakesItsSubTitlesAndTopBox) {
  XPtr<vlx::CChart> chart = NewChart();
  chart->SetMultiSubCharts(true);
  XPtr<CSubChart> extra = MakeSubChart(chart.get(), 600);
  ASSERT_TRUE(extra);
  XPtr<XDataUnknown> title, top;
  ASSERT_TRUE(extra->FindRelated(vlx::kSubTitleClass, 3, &title));
  ASSERT_TRUE(extra->FindRelated(vlx::kPositionClass, -1, &top));
  Delete(extra.get());
  EXPECT_TRUE(dynamic_cast<vlx::CDataUnknown*>(title.get())->IsDeleted());
  EXPECT_TRUE(dynamic_cast<vlx::CDataUnknown*>(top.get())->IsDeleted());
  EXPECT_EQ(chart->SubChartIds(false), std::vector<LONG>{chart->GetId()});
  EXPECT_FALSE(chart->GetSubChart(600, nullptr));
}

TEST_F(SubChartTest, ValuesAreStoredOnlyWhenTheyChange) {
  XPtr<CSubChart> main = Main(NewChart().get());
  ASSERT_TRUE(main);
  struct Case {
    LONG id;
    std::vector<double> value;
    DWORD notice;
  };
  for (const Case& c : {Case{CSubChart::kPointValue, {3.0, 4.0}, CSubChart::kValueChanged},
                        Case{CSubChart::kPointValue, {3.0, 4.0}, 0}}) {
    project->BeginUpdate(0, 0, true);
    main->SetValueById(c.id, c.value.data(), 2);
    XUpdator* description = project->CommitUpdate();
    ASSERT_TRUE(description);
    EXPECT_EQ(description->GetObjectFlags(static_cast<XChSubChart*>(main.get())), c.notice);
    description->Clear();
  }
  CRecordingWriter writer;
  main->Enumerate(&writer);
  const std::vector<LONG> ids = writer.Ids();
  const std::vector<LONG> start(ids.begin(), ids.begin() + 6);
  EXPECT_EQ(start, (std::vector<LONG>{12, 68, 89, 58, 42, 26}));  // the project's first page is its current one
}

TEST_F(SubChartTest, SubTitleKeepsItsTextAndWritesIt) {
  XPtr<CSubChart> main = Main(NewChart().get());
  XPtr<XChSubTitle> title;
  ASSERT_TRUE(main && main->GetSubTitle(0, &title));
  auto* subTitle = dynamic_cast<vlx::CSubTitle*>(title.get());
  Set(subTitle, vlx::CSubTitle::kNumberValue, 2.5);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    subTitle->SetValueById(vlx::CSubTitle::kTextValue, u"Sales", 0);
  }
  XVariant text;
  title->GetPlainText(text, false);
  EXPECT_EQ(std::u16string(text.GetText()), u"Sales");
  EXPECT_EQ(subTitle->GetName(), CString(u"--SubTitle--"));
  CRecordingWriter writer;
  subTitle->Enumerate(&writer);
  EXPECT_EQ(writer.Ids(), (std::vector<LONG>{24, 58, 74, 42, 83, -1}));
  EXPECT_EQ(writer.As<double>(24), 2.5);
}

TEST_F(SubChartTest, FormatsComeFromTheChartDesignAndProjectWritingRoutesToIt) {
  XPtr<vlx::CChart> chart = NewChart();
  chart->SetMultiSubCharts(true);
  XPtr<CSubChart> main = Main(chart.get()), other = MakeSubChart(chart.get(), 600);
  ASSERT_TRUE(main && other);
  XPtr<XDataUnknown> found;
  ASSERT_TRUE(chart->FindRelated(vlx::kDefaultsClass, -41, &found));
  XPtr<XChPosition> design(static_cast<vlx::XObj*>(found.get()));
  CBoxStyle designed(CBoxStyle::M_LINE_COLOR | CBoxStyle::M_STYLE);
  ASSERT_TRUE(design->GetBoxStyle(designed, 0));
  CBoxStyle own(CBoxStyle::M_LINE_COLOR | CBoxStyle::M_STYLE | CBoxStyle::M_BACKGROUND);
  ASSERT_TRUE(other->GetBoxStyle(own));
  EXPECT_EQ(own.lineColor, designed.lineColor);
  EXPECT_EQ(own.style, designed.style);
  EXPECT_EQ(own.background.color, CBackground::kNoColor);  // no background of its own

  // While the project writes a whole chart, a box format goes to the design and every sub-chart.
  XPtr<CPropT<CBoxStyle, XP_BOX>> box;
  ASSERT_TRUE((CPropT<CBoxStyle, XP_BOX>::Create(&box)));
  box->lineColor = 0x123456;
  box->SetMembers(CBoxStyle::M_LINE_COLOR);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    const LONG mode = project->SetMode(2);
    main->CallWriteProp(box.get());
    project->SetMode(mode);
  }
  CBoxStyle now(CBoxStyle::M_LINE_COLOR);
  ASSERT_TRUE(design->GetBoxStyle(now, 0));
  EXPECT_EQ(now.lineColor, 0x123456u);
  for (CSubChart* subChart : {main.get(), other.get()}) {
    CBoxStyle shown(CBoxStyle::M_LINE_COLOR);
    ASSERT_TRUE(subChart->GetBoxStyle(shown));
    EXPECT_EQ(shown.lineColor, 0x123456u);
  }

  // Page fields belong to the design; centring and offset stay the sub-chart's own.
  XPtr<CPropT<CSubChartStyle, XP_SUBCHART>> page;
  ASSERT_TRUE((CPropT<CSubChartStyle, XP_SUBCHART>::Create(&page)));
  page->scale = 75;
  page->chartOffset = {1.5, 2.5};
  page->SetMembers(CSubChartStyle::M_SCALE | CSubChartStyle::M_CHART_OFFSET);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    main->CallWriteProp(page.get());
  }
  CSubChartStyle seen(CSubChartStyle::M_SCALE | CSubChartStyle::M_CHART_OFFSET);
  ASSERT_TRUE(other->GetSubChartStyle(seen));
  EXPECT_EQ(seen.scale, 75);
  EXPECT_EQ(seen.chartOffset, (std::pair<double, double>{0.0, 0.0}));
  EXPECT_EQ(main->GetPoint(), (std::pair<double, double>{1.5, 2.5}));
  const LONG mode = project->SetMode(2);
  CSubChartStyle fromDesign(CSubChartStyle::M_SCALE | CSubChartStyle::M_CHART_OFFSET);
  EXPECT_TRUE(main->GetSubChartStyle(fromDesign));
  project->SetMode(mode);
  EXPECT_EQ(fromDesign.members, CSubChartStyle::M_SCALE);
}
