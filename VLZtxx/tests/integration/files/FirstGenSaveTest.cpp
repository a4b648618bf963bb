// Whole projects saved for files before 6.0: the first-generation layouts that boxes and designs
// are given during the write go into the file, so both keep their layout when read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

#include "VLZtxx/records/CL6PosStyle.h"
#include "charts/chart/CChart.h"
#include "charts/designs/CDesignItem.h"
#include "charts/designs/CDesignList.h"
#include "charts/designs/CDesignMap.h"
#include "charts/scenarios/CScenario.h"
#include "orgdata/boxes/CPosition.h"
#include "tests/fixtures/FileFixtures.h"
#include "tests/integration/fixtures/FirstGenFakes.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"

using vlx::CDataUnknown;
using vlx::CL6Root;

namespace {

constexpr LONG kBoxRootValue = 298;
constexpr LONG kDesignId = 3;

double LeftMargin(vlx::XObj* root) {
  auto* l6 = dynamic_cast<CL6Root*>(root);
  CL6BoxLayoutStyle style(CL6BoxLayoutStyle::M_LEFT_MARGIN);
  return l6 && l6->GetStyle(&style) ? style.margins.left : -1.0;
}

// The object reached from `from` through (class, id) steps, or null.
XPtr<XDataUnknown> Walk(XDataUnknown* from, std::initializer_list<std::pair<LONG, LONG>> steps) {
  XPtr<XDataUnknown> at(from);
  for (const auto& [classId, id] : steps) {
    auto* data = dynamic_cast<CDataUnknown*>(at.get());
    XPtr<XDataUnknown> next;
    if (!data || !data->GetSubObject(classId, id, &next)) return {};
    at = next;
  }
  return at;
}

class FirstGenSaveTest : public ::testing::Test {
protected:
  FirstGenSaveTest() {
    XPtr<XChScenario> scenario;
    project->CreateScenario(&scenario, nullptr);
    auto* real = dynamic_cast<vlx::CScenario*>(scenario.get());
    XPtr<XChHierarchy> hierarchy;
    real->CreateHierarchy(&hierarchy);
    XPtr<XChart> chart;
    hierarchy->CreateChart(&chart);
    XPtr<XChSubChart> main;
    chart->GetMainSubChart(&main);
    scenarioId = real->GetKey();
    hierarchyId = dynamic_cast<CDataUnknown*>(hierarchy.get())->GetKey();
    chartId = dynamic_cast<CDataUnknown*>(chart.get())->GetKey();
    subChartId = dynamic_cast<CDataUnknown*>(main.get())->GetKey();
    topId = main->GetTopBox()->GetKey();
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    for (XPtr<XChFieldDef>& field : fields) project->CreateFieldDef(&field, -1);
    for (int i = 0; i < kBoxCount; ++i) {
      const LONG id = real->CreateOffice(nullptr);
      project->Create(dynamic_cast<XDataUnknown*>(hierarchy.get()), vlx::kRecordClass, id, nullptr);
      auto* box = dynamic_cast<vlx::CPosition*>(project->Create(main->GetTopBox(), vlx::kPositionClass, id, nullptr));
      const LONG root = dynamic_cast<CDataUnknown*>(BoxRoot(i).get())->GetKey();
      box->SetValueById(kBoxRootValue, &root, 0);
      boxIds.push_back(id);
    }
    giveDesignLayout(0.25);
  }

  // The first box shows the first two fields with margins of 0.3; the others show every
  // non-empty subset of the fields in turn, in field order or reversed, with margins of their own.
  XPtr<vlx::XObj> BoxRoot(int box) {
    if (box == 0) return firstgenfakes::MarginRoot(*project, 0.3, {fields[0].get(), fields[1].get()});
    const int subsets = (1 << std::size(fields)) - 1, subset = (box - 1) % subsets + 1;
    std::vector<XChFieldDef*> shown;
    for (size_t f = 0; f < std::size(fields); ++f)
      if (subset & (1 << f)) shown.push_back(fields[f].get());
    if ((box - 1) / subsets % 2) std::reverse(shown.begin(), shown.end());
    return firstgenfakes::MarginRoot(*project, 0.01 * box, shown);
  }

  // A box design whose position layout takes its companion's root.
  void giveDesignLayout(double margin) {
    XPtr<XChBoxDesign> made;
    project->CreateBoxDesign(&made, kDesignId);
    auto* list = dynamic_cast<vlx::CDesignList*>(dynamic_cast<vlx::CDesignMap*>(made.get())->Lists().Find(-1));
    XPtr<XChDesignItem> position, companion;
    list->GetOrCreateItem(&position, XP_POS_LAYOUT, 0x1E7FB);
    list->GetOrCreateItem(&companion, XP_L6_POS, CL6PosStyle::M_LAYOUT);
    XPtr<XProperty> property;
    XCreateProp(&property, XP_L6_POS);
    auto& style = dynamic_cast<CL6PosStyle&>(*property);
    style.layout = firstgenfakes::MarginRoot(*project, margin);
    style.members = CL6PosStyle::M_LAYOUT;
    dynamic_cast<vlx::CDesignItem*>(companion.get())->CallWriteProp(property.get());
  }

  // The layout root of the box of the id in the project, or null.
  CL6Root* BoxLayout(XProject* opened, LONG id) {
    auto* data = dynamic_cast<XDataUnknown*>(opened);
    XPtr<XDataUnknown> found = Walk(data, {{vlx::kScenarioClass, scenarioId}, {vlx::kHierarchyClass, hierarchyId}, {vlx::kChartClass, chartId},
                                           {vlx::kSubChartClass, subChartId}, {vlx::kPositionClass, topId}, {vlx::kPositionClass, id}});
    auto* box = dynamic_cast<vlx::CPosition*>(found.get());
    CL6PosStyle style(CL6PosStyle::M_LAYOUT);
    return box && box->GetL6PosStyle(style, 0) ? dynamic_cast<CL6Root*>(style.layout.get()) : nullptr;
  }
  // The ids of the fields the box's layout shows.
  std::vector<LONG> BoxFields(XProject* opened, LONG id) {
    CL6Root* root = BoxLayout(opened, id);
    std::vector<LONG> ids;
    XPtr<XIterator> shown;
    if (root) root->EnumShownFieldDefs(&shown);
    for (XPtr<vlx::XObj> next; shown && shown->GetNext(&next) && next;) ids.push_back(dynamic_cast<XChFieldDef*>(next.get())->GetId());
    return ids;
  }
  static double DesignMargin(XProject* opened) {
    XPtr<XDataUnknown> found = Walk(dynamic_cast<XDataUnknown*>(opened), {{vlx::kBoxDesignClass, kDesignId}, {vlx::kDesignListClass, -1}});
    auto* list = dynamic_cast<vlx::CDesignList*>(found.get());
    XPtr<XChDesignItem> companion;
    if (!list || !list->GetOrCreateItem(&companion, XP_L6_POS, CL6PosStyle::M_LAYOUT)) return -1.0;
    auto* style = dynamic_cast<CL6PosStyle*>(dynamic_cast<vlx::CDesignItem*>(companion.get())->Held());
    return style ? LeftMargin(style->layout.get()) : -1.0;
  }

  firstgenfakes::CConvertingHost host;
  XPtr<vlx::CProject> project = projectfakes::NewProject(host);
  filefixtures::CTempFolder folder;
  static constexpr int kBoxCount = 50;
  XPtr<XChFieldDef> fields[4];
  std::vector<LONG> boxIds;
  LONG scenarioId = 0, hierarchyId = 0, chartId = 0, subChartId = 0, topId = 0;
};

}  // namespace

// Both the viewer file and the project file (through its embedded copy) of the oldest newer
// version carry the layouts made while they were written.
TEST_F(FirstGenSaveTest, BoxAndDesignKeepTheirLayoutThroughAFileBeforeSix) {
  auto* saved = static_cast<XProject*>(project.get());
  ASSERT_DOUBLE_EQ(LeftMargin(BoxLayout(saved, boxIds[0])), 0.3);
  ASSERT_DOUBLE_EQ(DesignMargin(static_cast<XProject*>(project.get())), 0.25);
  const std::pair<const char*, EFileType> cases[] = {{"old.glx", eflViewer5}, {"old.ztx", eflProject5}};
  for (const auto& [name, type] : cases) {
    SCOPED_TRACE(name);
    const std::u16string file = folder.File(name);
    ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), type, true), 0);
    XPtr<XProject> opened;
    ASSERT_EQ(XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone), 0);
    EXPECT_DOUBLE_EQ(LeftMargin(BoxLayout(opened.get(), boxIds[0])), 0.3);
    EXPECT_EQ(BoxFields(opened.get(), boxIds[0]).size(), 2u);
    for (LONG id : boxIds) EXPECT_EQ(BoxFields(opened.get(), id), BoxFields(saved, id)) << "box " << id;
    EXPECT_DOUBLE_EQ(DesignMargin(opened.get()), 0.25);
  }
}

// A project read from a file before 6.0 holds layouts converted from the first generation; saved
// before 6.0 again and reopened, every box still shows the fields it showed.
TEST_F(FirstGenSaveTest, ProjectReadFromAnOlderFileKeepsEveryBoxsFieldsThroughAnotherSave) {
  auto* saved = static_cast<XProject*>(project.get());
  const std::u16string first = folder.File("first.ztx"), second = folder.File("second.ztx");
  ASSERT_EQ(XSaveProjectFile(saved, first.c_str(), eflProject5, true), 0);
  XPtr<XProject> read, reread;
  ASSERT_EQ(XOpenProjectFile(&read, &host, first.c_str(), eflAny, ettNone), 0);
  ASSERT_EQ(XSaveProjectFile(read.get(), second.c_str(), eflProject5, true), 0);
  ASSERT_EQ(XOpenProjectFile(&reread, &host, second.c_str(), eflAny, ettNone), 0);
  for (LONG id : boxIds) {
    EXPECT_FALSE(BoxFields(reread.get(), id).empty()) << "box " << id;
    EXPECT_EQ(BoxFields(reread.get(), id), BoxFields(saved, id)) << "box " << id;
  }
}

// Every box's layout, taken to the first generation and back, is the layout it was, with nothing
// left out on the way.
TEST_F(FirstGenSaveTest, EveryBoxLayoutComesBackEqualThroughTheFirstGeneration) {
  CAutoUpdate update(static_cast<XProject*>(project.get()));
  for (LONG id : boxIds) {
    SCOPED_TRACE(id);
    CL6Root* root = BoxLayout(static_cast<XProject*>(project.get()), id);
    ASSERT_NE(root, nullptr);
    XPtr<XDataUnknown> old, again;
    old.Attach(project->NewCachedRecord(vlx::kBoxLayoutClass));
    again.Attach(project->NewCachedRecord(vlx::kLayoutRootClass));
    auto* made = dynamic_cast<CL6Root*>(again.get());
    made->SetDesignMode(true);
    auto* layout = dynamic_cast<vlxls::ILSBoxLayout*>(old.get());
    ASSERT_TRUE(host.ConvertBoxLayout(layout, root, false));
    EXPECT_TRUE(host.lastReport.IsComplete());
    ASSERT_TRUE(host.ConvertBoxLayout(layout, made, true));
    EXPECT_TRUE(host.lastReport.IsComplete());
    made->EndDesign();
    EXPECT_TRUE(made->IsEqual(root));
  }
}
