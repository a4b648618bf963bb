// Design items of the position kinds travel with their chart: into a copy of the project and
// through a project file, with the box-content layout they name.
#include "VLZtxx/CopyExports.h"
#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "charts/boxlayout/CL6Root.h"
#include "charts/designs/CDesignItem.h"
#include "tests/fixtures/ChartFixture.h"
#include "tests/fixtures/FileFixtures.h"

using chartfixture::ChartTest;

namespace {

class DesignItemTravelTest : public ChartTest {
protected:
  // A property of the kind as the editors make it.
  template <class Style>
  static XPtr<XPropT<Style>> Typed(EXProperty kind, LONG members) {
    XPtr<XProperty> made;
    XCreateProp(&made, kind);
    XPtr<XPropT<Style>> typed(dynamic_cast<XPropT<Style>*>(made.get()));
    typed->members = members;
    return typed;
  }
  // The item of the kind in list -1 of the chart's top level design.
  static vlx::CDesignItem* TopItem(XChart* chart, LONG kind) {
    XPtr<XChBoxDesign> design;
    XPtr<XChDesignList> list;
    XPtr<XChDesignItem> item;
    if (!chart || !chart->GetBoxDesign(-1, &design) || !design->GetDesignList(-1, &list) || !list->GetItem(kind, &item))
      return nullptr;
    return dynamic_cast<vlx::CDesignItem*>(item.get());  // the list keeps it
  }
  static XPtr<XChart> FirstChart(XProject* in, LONG scenarioId) {
    XPtr<XChScenario> found;
    XPtr<XIterator> charts;
    XPtr<vlx::XObj> first;
    if (in && in->GetScenario(scenarioId, &found) && found) found->EnumCharts(&charts);
    if (charts) charts->GetNext(&first);
    return XPtr<XChart>(first.get());
  }
  // A layout of two rows and three columns, applied to the item.
  void GiveLayout(vlx::CDesignItem* item) {
    auto* owner = dynamic_cast<vlx::CDataUnknown*>(project->GetProjectObject());
    XPtr<vlx::CL6Root> root(new vlx::CL6Root(owner, project->NextKey(vlx::kLayoutRootClass)));
    for (LONG row = 0; row < 2; ++row) root->InsertRow(row, 0);
    for (LONG column = 0; column < 3; ++column) root->InsertColumn(column);
    auto style = Typed<CL6PosStyle>(XP_L6_POS, CL6PosStyle::M_LAYOUT);
    style->layout = XPtr<vlx::XObj>(static_cast<XDataUnknown*>(root.get()));
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    item->WriteProp(style.get());
  }
  void HideBoxes(vlx::CDesignItem* item) {
    auto style = Typed<CPosLayout>(XP_POS_LAYOUT, CPosLayout::M_HIDDEN | CPosLayout::M_MIN_SIZE);
    style->flags = CPosLayout::F_HIDDEN;
    style->minSize = {2.0, 1.0};
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    item->WriteProp(style.get());
  }
  // The chart's top level design in the other project holds the same position kinds.
  void ExpectSameTop(XChart* chart, XProject* in) {
    vlx::CDesignItem* layouts = TopItem(chart, XP_L6_POS);
    vlx::CDesignItem* position = TopItem(chart, XP_POS_LAYOUT);
    ASSERT_TRUE(layouts && position);
    auto* root = dynamic_cast<vlx::CL6Root*>(dynamic_cast<CL6PosStyle&>(*layouts->Held()).layout.get());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetFactory()->GetProject(), in);
    EXPECT_EQ(root->GetKey(), layoutKey);
    EXPECT_EQ(root->ColumnWidths().size(), 3u);  // one per column of the written layout
    auto& held = dynamic_cast<CPosLayout&>(*position->Held());
    EXPECT_EQ(held.flags & CPosLayout::F_HIDDEN, CPosLayout::F_HIDDEN);
    EXPECT_EQ(held.minSize, (std::pair<double, double>{2.0, 1.0}));
  }
  void Prepare() {
    chart = NewChart();
    ASSERT_TRUE(chart);
    vlx::CDesignItem* layouts = TopItem(chart.get(), XP_L6_POS);
    vlx::CDesignItem* position = TopItem(chart.get(), XP_POS_LAYOUT);
    ASSERT_TRUE(layouts && position);
    GiveLayout(layouts);
    HideBoxes(position);
    layoutKey = dynamic_cast<vlx::CDataUnknown*>(dynamic_cast<CL6PosStyle&>(*layouts->Held()).layout.get())->GetKey();
    ExpectSameTop(chart.get(), project.get());
  }

  XPtr<vlx::CChart> chart;
  LONG layoutKey = -1;
};

}  // namespace

TEST_F(DesignItemTravelTest, ACopiedProjectKeepsTheLayoutAndPositionOfItsLevels) {
  Prepare();
  XPtr<XProject> copy;
  ASSERT_LE(XCopyProject(&copy, project), 9);
  ExpectSameTop(FirstChart(copy.get(), scenario->GetId()).get(), copy.get());
}

TEST_F(DesignItemTravelTest, AProjectFileKeepsTheLayoutAndPositionOfItsLevels) {
  Prepare();
  filefixtures::CTempFolder folder;
  const std::u16string file = folder.File("levels.ztx");
  ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflByExtension, true), 0);
  filefixtures::CPasswordHost reader("");
  XPtr<XProject> opened;
  ASSERT_EQ(XOpenProjectFile(&opened, &reader, file.c_str(), eflAny, ettNone), 0);
  ExpectSameTop(FirstChart(opened.get(), scenario->GetId()).get(), opened.get());
}
