// Scratch documents around copied projects, and their server item: made only around a project
// that shows a sub-chart, with one edited chart of it; the item's data reads back as the project.
#include "DocumentFixture.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZtCommon/ChartPayload.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "document/ScratchDocuments.h"
#include "document/ZTSrvrItem.h"
#include "platform/ui/Clipboard.h"
#include "vlx/XChPosition.h"

namespace doctest {
namespace {

class ScratchDocumentsTest : public DocumentTest {
protected:
  // A new project; with fill, one of a chart with one box.
  XProject* Made(bool fill) {
    XProject* project = nullptr;
    EXPECT_LE(XCreateProject(&project, &app, fill, nullptr), kFailureAbove);
    return project;
  }
  XPtr<XChScenario> FirstScenario(XProject* project) {
    XPtr<XIterator> scenarios;
    project->EnumScenarios(&scenarios);
    XPtr<vlx::XObj> first;
    if (scenarios) scenarios->GetNext(&first);
    return XPtr<XChScenario>(dynamic_cast<XChScenario*>(first.get()));
  }
};

TEST_F(ScratchDocumentsTest, AScratchDocumentHoldsAProjectThatShowsASubChartWithOneEditedChartOfIt) {
  EXPECT_FALSE(CreateScratchDocForProject(nullptr, true));
  XProject* empty = Made(false);
  XPtr<XChSubChart> none;
  ASSERT_FALSE(empty && empty->GetFirstSubChart(&none) && none) << "a project without a chart shows no sub-chart";
  EXPECT_FALSE(CreateScratchDocForProject(empty, true));
  for (const bool flag : {false, true}) {
    XProject* project = Made(true);
    ASSERT_TRUE(project);
    const CScratchDocPtr document = CreateScratchDocForProject(project, flag);
    ASSERT_TRUE(document) << flag;
    EXPECT_EQ(document->GetXProject(), project);
    EXPECT_TRUE(document->IsInternal());
    XPtr<XChSubChart> current;
    ASSERT_TRUE(project->GetFirstSubChart(&current));
    ASSERT_EQ(document->GetModel().GetEditCharts().GetCount(), 1);
    const CZTEditChart* chart = document->GetModel().FindEditChart(current.get());
    ASSERT_TRUE(chart) << flag;
    EXPECT_EQ(chart->IsRemoveSpaces(), flag);
    EXPECT_EQ(chart->IsRemoveHeadersFooters(), flag);
    EXPECT_EQ(chart->IsRemoveTitle(), flag);
  }
}

TEST_F(ScratchDocumentsTest, PersonsMakeAScratchDocumentOnlyWhenTheyBelongToTheExpectedProject) {
  XPtr<XProject> owner, another;
  owner.Attach(Made(true));
  another.Attach(Made(true));
  ASSERT_TRUE(owner && another);
  const XPtr<XChScenario> scenario = FirstScenario(owner.get());
  ASSERT_TRUE(scenario);
  XPtr<XChPerson> person;
  ASSERT_LE(scenario->CreatePerson(&person), kFailureAbove);
  ASSERT_TRUE(person);
  EXPECT_FALSE(CreateScratchDocForPersons(person.get(), another.get(), true));
  EXPECT_FALSE(CreateScratchDocForPersons(nullptr, owner.get(), true));
  const CScratchDocPtr document = CreateScratchDocForPersons(person.get(), owner.get(), true);
  ASSERT_TRUE(document);
  EXPECT_NE(document->GetXProject(), owner.get()) << "the persons are copied into a project of their own";
}

TEST_F(ScratchDocumentsTest, TheItemOffersTheDocumentAsAChartObjectStoresItWhichReadsBackAsTheProject) {
  XProject* project = Made(true);
  ASSERT_TRUE(project);
  const CScratchDocPtr document = CreateScratchDocForProject(project, true);
  ASSERT_TRUE(document);
  const CZTElementList nothing(false);
  struct Case {
    const char* what;
    bool outline;
  } const cases[] = {{"a copy", false}, {"a drag", true}};
  for (const Case& c : cases) {
    CZTSrvrItem item(document.get(), c.outline, false, true, 0, &nothing);
    item.SetDragStartPoint(1.25, 0.5);
    COleDataSource source;
    ASSERT_TRUE(item.OnGetClipboardData(source)) << c.what;
    EXPECT_FALSE(document->IsServerSerializeProcess()) << c.what;
    const std::vector<BYTE>* chart = source.GetCachedData(CZentaraDocBase::m_cfChart);
    ASSERT_TRUE(chart) << c.what;
    CSrvItemSpecInfo info;
    XPtr<XProject> read;
    ASSERT_TRUE(ChartPayload::Read(*chart, &app, info, &read)) << c.what;
    EXPECT_TRUE(info.m_bFromList);
    EXPECT_EQ(info.m_bOutline, c.outline);
    EXPECT_EQ(info.m_dragX, c.outline ? 1.25 : 0.0) << c.what;
    // The viewer form keeps the project's own kind.
    EXPECT_EQ(XGetFileType(read.get(), nullptr), eflProject7) << c.what;
    XPtr<XChSubChart> subChart;
    ASSERT_TRUE(read->GetFirstSubChart(&subChart) && subChart) << c.what;
    const std::vector<BYTE>* outline = source.GetCachedData(CZentaraDocBase::m_cfSel);
    ASSERT_EQ(outline != nullptr, c.outline) << c.what;
    if (!outline) continue;
    CSelTrace trace;
    ASSERT_TRUE(trace.Read(*outline)) << c.what;
    EXPECT_EQ(trace.m_grabPoint.x, 1.25);
    EXPECT_EQ(trace.m_grabPoint.y, 0.5);
  }
}

}  // namespace
}  // namespace doctest
