// A new project filled with the defaults of a new chart, and the named scenario it is built on.
#include <gtest/gtest.h>

#include "VLZtxx/ProjectCreation.h"
#include "charts/chart/CChart.h"
#include "orgdata/boxes/CPosition.h"
#include "tests/fixtures/FileFixtures.h"

using namespace filefixtures;
using namespace projectfakes;

namespace {

std::vector<XPtr<vlx::XObj>> Items(XIterator* list) {
  std::vector<XPtr<vlx::XObj>> items;
  XPtr<vlx::XObj> item;
  if (list)
    for (list->Restart(); list->GetNext(&item) && item;) items.push_back(item);
  return items;
}

template <class I>
std::vector<XPtr<I>> As(XIterator* list) {
  std::vector<XPtr<I>> out;
  for (const XPtr<vlx::XObj>& item : Items(list)) out.emplace_back(dynamic_cast<I*>(item.get()));
  return out;
}

std::u16string Text(XChSubTitle* title) {
  XVariant text;
  title->GetPlainText(text, false);
  return text.Tag() == XVariant::kText ? std::u16string(text.GetText()) : std::u16string();
}

std::u16string TitleOf(XChSubChart* subChart, LONG id) {
  XPtr<XChSubTitle> title;
  return subChart->GetSubTitle(id, &title) && title ? Text(title) : u"<none>";
}

std::u16string NameOf(vlx::XObj* object) {
  auto* named = dynamic_cast<XObject*>(object);
  return named ? std::u16string(named->GetName().GetString()) : u"";
}

LONG BoxesUnderTop(XChSubChart* subChart) {
  XPtr<XIterator> children;
  subChart->GetTopBox()->EnumChildren(&children);
  return static_cast<LONG>(Items(children).size());
}

class NewProjectTest : public ::testing::Test {
protected:
  XPtr<XProject> Filled() {
    XPtr<XProject> project;
    result = XCreateProject(&project, &host, true, nullptr);
    return project;
  }
  CHost host;
  int result = -1;
};

}  // namespace

TEST_F(NewProjectTest, FilledProjectHoldsTheDefaultsOfANewChart) {
  const XPtr<XProject> project = Filled();
  ASSERT_EQ(result, 0);
  ASSERT_TRUE(project);
  XPtr<XIterator> list;
  project->EnumFieldDefs(&list);
  const auto fieldDefs = As<XChFieldDef>(list);
  ASSERT_EQ(fieldDefs.size(), 2u);
  EXPECT_EQ(NameOf(fieldDefs[0].get()), u"Name");
  EXPECT_EQ(NameOf(fieldDefs[1].get()), u"Title");
  for (const auto& fieldDef : fieldDefs) EXPECT_EQ(fieldDef->GetKind(), 1);
  EXPECT_EQ(static_cast<DWORD>(fieldDefs[0]->GetSchema()), 0x702u);
  EXPECT_EQ(static_cast<DWORD>(fieldDefs[1]->GetSchema()), 0x601u);
  XPtr<XChIndex> names;
  EXPECT_TRUE(project->GetSecondBuiltInIndex(&names, false));  // holds the name field

  project->EnumScenarios(&list);
  const auto scenarios = As<XChScenario>(list);
  ASSERT_EQ(scenarios.size(), 1u);
  scenarios[0]->EnumHierarchies(&list);
  EXPECT_EQ(Items(list).size(), 1u);
  scenarios[0]->EnumCharts(&list);
  const auto charts = As<XChart>(list);
  ASSERT_EQ(charts.size(), 1u);
  charts[0]->EnumSubCharts(&list);
  EXPECT_EQ(Items(list).size(), 1u);
  EXPECT_TRUE(charts[0]->TakeNewChartFlag());
  EXPECT_FALSE(charts[0]->TakeNewChartFlag());
  auto* chart = dynamic_cast<vlx::CChart*>(charts[0].get());
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->BoxDesignLevels(), (std::vector<LONG>{-1, 0, 1}));  // designs taken from the boxes

  XPtr<XChSubChart> subChart;
  ASSERT_TRUE(project->GetFirstSubChart(&subChart));
  EXPECT_EQ(TitleOf(subChart, 2), u"Chart Title");
  EXPECT_EQ(TitleOf(subChart, 0), u"");
  EXPECT_EQ(BoxesUnderTop(subChart), 1);

  EXPECT_FALSE(project->EnumUndoSteps(nullptr));
  EXPECT_FALSE(project->EnumRedoSteps(nullptr));
  EXPECT_EQ(project->GetUpdateLevel(), 0);
  EXPECT_EQ(project->GetVersion()->GetFileType(), 13);
  CString path(u"x");
  project->GetVersion()->GetFilePath(path);
  EXPECT_TRUE(path.IsEmpty());
  project->GetVersion()->EnumAuthors(&list);
  EXPECT_EQ(Items(list).size(), 1u);
}

TEST_F(NewProjectTest, FilledProjectSavesAndOpensWhole) {
  const XPtr<XProject> project = Filled();
  ASSERT_EQ(result, 0);
  CTempFolder folder;
  const std::u16string file = folder.File("new.ztx");
  ASSERT_EQ(XSaveProjectFile(project.get(), file.c_str(), eflByExtension, true), 0);
  XPtr<XProject> opened;
  ASSERT_EQ(XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone), 0);
  ASSERT_TRUE(opened);
  XPtr<XIterator> list;
  opened->EnumFieldDefs(&list);
  EXPECT_EQ(Items(list).size(), 2u);
  opened->EnumScenarios(&list);
  EXPECT_EQ(Items(list).size(), 1u);
  XPtr<XChSubChart> subChart;
  ASSERT_TRUE(opened->GetFirstSubChart(&subChart));
  EXPECT_EQ(TitleOf(subChart, 2), u"Chart Title");
  EXPECT_EQ(BoxesUnderTop(subChart), 1);
}

// The named scenario is one step: its title reaches sub-title 0, and one undo takes all of it.
TEST_F(NewProjectTest, NamedScenarioIsOneStepWithItsTitle) {
  XPtr<vlx::CProject> project = NewProject(host);
  XPtr<XChScenario> scenario;
  const LONG id = project->CreateNamedScenario(&scenario, u"Sales", false);
  ASSERT_NE(id, -1);
  ASSERT_TRUE(scenario);
  EXPECT_EQ(scenario->GetId(), id);
  XPtr<XIterator> list;
  scenario->EnumCharts(&list);
  const auto charts = As<XChart>(list);
  ASSERT_EQ(charts.size(), 1u);
  XPtr<XChSubChart> subChart;
  ASSERT_TRUE(charts[0]->GetMainSubChart(&subChart));
  EXPECT_EQ(TitleOf(subChart, 0), u"Sales");
  EXPECT_EQ(BoxesUnderTop(subChart), 0);  // no box asked for

  project->EnumUndoSteps(&list);
  EXPECT_EQ(Items(list).size(), 1u);
  XCommand undo(kUndoRedoCode, nullptr, nullptr);
  undo.value.SetTag5(-1);
  project->ExecuteCommand(undo);
  project->EnumScenarios(&list);
  EXPECT_TRUE(Items(list).empty());
}

namespace {

// Orders drawings by descending id.
class CDrawingsByIdDown : public XCompare, public vlx::CObj {
public:
  LONG GetClassId() override { return vlx::kDrawingClass; }
  int Compare(vlx::XObj* a, vlx::XObj* b) override { return b->QueryData()->GetKey() - a->QueryData()->GetKey(); }
};

std::vector<LONG> DrawingIds(XChart* chart) {
  XPtr<XIterator> list;
  chart->EnumDrawings(&list);
  std::vector<LONG> ids;
  for (const XPtr<vlx::XObj>& item : Items(list)) ids.push_back(item->QueryData()->GetKey());
  return ids;
}

}  // namespace

// A chart's drawings are sorted only while a file is read, which records nothing to undo.
TEST_F(NewProjectTest, DrawingsAreSortedOnlyWhileLoading) {
  const XPtr<XProject> project = Filled();
  auto* engine = dynamic_cast<vlx::CProject*>(project.get());
  XPtr<XChSubChart> subChart;
  project->GetFirstSubChart(&subChart);
  XPtr<XChart> chart;
  subChart->GetChart(&chart);
  for (int i = 0; i < 3; ++i) chart->CreateDrawing(nullptr, nullptr, 0);
  const std::vector<LONG> made = DrawingIds(chart);
  ASSERT_EQ(made.size(), 3u);
  project->ClearUndoHistory(true, true);
  XPtr<CDrawingsByIdDown> byIdDown(new CDrawingsByIdDown);
  const XCommand sort(kSortCode, static_cast<XCompare*>(byIdDown.get()), static_cast<XChart*>(chart.get()));
  project->ExecuteCommand(sort);
  EXPECT_EQ(DrawingIds(chart), made);

  engine->BeginBulkUpdate();
  project->ExecuteCommand(sort);
  engine->EndBulkUpdate();
  EXPECT_EQ(DrawingIds(chart), (std::vector<LONG>{made[2], made[1], made[0]}));
  EXPECT_FALSE(project->EnumUndoSteps(nullptr));
}
