// Whole projects saved for files before 6.0: the first-generation layouts that boxes and designs
// are given during the write go into the file, so both keep their layout when read back.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "VLZtxx/records/CL6PosStyle.h"
#include "charts/chart/CChart.h"
#include "charts/designs/CDesignItem.h"
#include "charts/designs/CDesignList.h"
#include "charts/designs/CDesignMap.h"
#include "charts/scenarios/CScenario.h"
#include "orgdata/boxes/CPosition.h"
#include "tests/fixtures/FileFixtures.h"
#include "tests/fixtures/FirstGenFakes.h"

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
    boxId = real->CreateOffice(nullptr);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Create(dynamic_cast<XDataUnknown*>(hierarchy.get()), vlx::kRecordClass, boxId, nullptr);
    auto* box = dynamic_cast<vlx::CPosition*>(project->Create(main->GetTopBox(), vlx::kPositionClass, boxId, nullptr));
    const LONG root = dynamic_cast<CDataUnknown*>(firstgenfakes::MarginRoot(*project, 0.3).get())->GetKey();
    box->SetValueById(kBoxRootValue, &root, 0);
    giveDesignLayout(0.25);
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

  double BoxMargin(XProject* opened) {
    auto* data = dynamic_cast<XDataUnknown*>(opened);
    XPtr<XDataUnknown> found = Walk(data, {{vlx::kScenarioClass, scenarioId}, {vlx::kHierarchyClass, hierarchyId}, {vlx::kChartClass, chartId},
                                           {vlx::kSubChartClass, subChartId}, {vlx::kPositionClass, topId}, {vlx::kPositionClass, boxId}});
    auto* box = dynamic_cast<vlx::CPosition*>(found.get());
    CL6PosStyle style(CL6PosStyle::M_LAYOUT);
    return box && box->GetL6PosStyle(style, 0) ? LeftMargin(style.layout.get()) : -1.0;
  }
  static double DesignMargin(XProject* opened) {
    XPtr<XDataUnknown> found = Walk(dynamic_cast<XDataUnknown*>(opened), {{vlx::kBoxDesignClass, kDesignId}, {vlx::kDesignListClass, -1}});
    auto* list = dynamic_cast<vlx::CDesignList*>(found.get());
    XPtr<XChDesignItem> companion;
    if (!list || !list->GetOrCreateItem(&companion, XP_L6_POS, CL6PosStyle::M_LAYOUT)) return -1.0;
    auto* style = dynamic_cast<CL6PosStyle*>(dynamic_cast<vlx::CDesignItem*>(companion.get())->Held());
    return style ? LeftMargin(style->layout.get()) : -1.0;
  }

  firstgenfakes::CFakeLayoutClass layoutClass;  // before the project, whose cache makes the default layout
  firstgenfakes::CConvertingHost host;
  XPtr<vlx::CProject> project = projectfakes::NewProject(host);
  filefixtures::CTempFolder folder;
  LONG scenarioId = 0, hierarchyId = 0, chartId = 0, subChartId = 0, topId = 0, boxId = 0;
};

}  // namespace

// Both the viewer file and the project file (through its embedded copy) of the oldest newer
// version carry the layouts made while they were written.
TEST_F(FirstGenSaveTest, BoxAndDesignKeepTheirLayoutThroughAFileBeforeSix) {
  ASSERT_DOUBLE_EQ(BoxMargin(static_cast<XProject*>(project.get())), 0.3);
  ASSERT_DOUBLE_EQ(DesignMargin(static_cast<XProject*>(project.get())), 0.25);
  const std::pair<const char*, EFileType> cases[] = {{"old.glx", eflViewer5}, {"old.ztx", eflProject5}};
  for (const auto& [name, type] : cases) {
    SCOPED_TRACE(name);
    const std::u16string file = folder.File(name);
    ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), type, true), 0);
    XPtr<XProject> opened;
    ASSERT_EQ(XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone), 0);
    EXPECT_DOUBLE_EQ(BoxMargin(opened.get()), 0.3);
    EXPECT_DOUBLE_EQ(DesignMargin(opened.get()), 0.25);
  }
}
