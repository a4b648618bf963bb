// The Reports panel over the sample: its list of reports, the chart's report chosen through the
// host's report manager, the prompt of a project without reports, and a closed document.
#include <QApplication>
#include <QComboBox>

#include "ReportFixture.h"
#include "ZTViewCtrl/ReportPanel.h"
#include "ZTChart/view/ISelectionChange.h"
#include "panels/reports/RepComboDlg.h"

namespace report_test {

// The host's report manager: records what the panel asks and runs the commands on the project.
class CFakeReportManager : public IReportManager, public vlx::CObj {
public:
  XChReport* DoReportAction(ERepAction action, XChReport* report, XProject*) override {
    actions.emplace_back(action, report);
    return answer;
  }
  void ExecuteReportCommand(XCommand& command, XProject* project, const WCHAR* undoText) override {
    steps.emplace_back(undoText);
    project->ExecuteCommand(command);
  }
  std::vector<std::pair<ERepAction, XChReport*>> actions;
  std::vector<std::u16string> steps;
  XChReport* answer = nullptr;
};

// A chart view's selection of nothing in the chart.
class CChartSelection : public ISelectionChange {
public:
  CChartSelection(XProject* project, XChart* chart) : m_project(project), m_chart(chart) {}
  XProject* getXProject() override { return m_project; }
  XChScenario* getXScenario() override { return nullptr; }
  XChHierarchy* getXHierarchy() override { return nullptr; }
  XChart* getXChart() override { return m_chart; }
  XChSubChart* getXSubchart() override { return nullptr; }
  CZTSelection* getZtSelection() override { return nullptr; }
  IConstantEdit* getCnstHelper() override { return nullptr; }

private:
  XProject* m_project;
  XChart* m_chart;
};

class ReportPanelTest : public ReportFixture {
protected:
  void SetUp() override {
    ReportFixture::SetUp();
    grid.reset();
    manager = XPtr<CFakeReportManager>(new CFakeReportManager);
    panel = new CReportPanel(nullptr, manager.get());
    ASSERT_TRUE(panel->doCreate(&app, &frame));
    panel->MoveWindow(CRect(0, 0, 560, 460));
    shown = panel->GetReportCtrl();
  }
  void TearDown() override {
    panel->DestroyWindow();  // deletes the panel
    ReportFixture::TearDown();
  }
  void Select() {
    CChartSelection selection(project.get(), chart.get());
    panel->OnSelectionChanged(&selection, nullptr);
  }
  CReportCtrl& Grid() { return *panel->GetReportCtrl(); }
  // As the user picks it in the bar's list.
  void Choose(int index) { qobject_cast<QComboBox*>(panel->GetCombo()->GetSafeHwnd())->setCurrentIndex(index); }

  XPtr<CFakeReportManager> manager;
  CReportPanel* panel = nullptr;
};

// Without reports the bar is disabled and the grid offers to make one; the click asks the host
// only in the editing program.
TEST_F(ReportPanelTest, AProjectWithoutReportsOffersToCreateOne) {
  Select();
  EXPECT_FALSE(panel->ContainsReports());
  EXPECT_FALSE(panel->GetComboBar()->IsWindowEnabled());
  EXPECT_EQ(Grid().HintText(), u"Click here to create a Report");
  EXPECT_FALSE(Grid().HintRect().IsRectEmpty());
  Grid().OnLButtonClickedOutside(0, Grid().HintRect().CenterPoint());
  ASSERT_EQ(manager->actions.size(), 1u);
  EXPECT_EQ(manager->actions[0].first, IReportManager::kNewReport);
  app.kind = 2;
  Grid().OnLButtonClickedOutside(0, Grid().HintRect().CenterPoint());
  EXPECT_EQ(manager->actions.size(), 1u);
  EXPECT_EQ(Grid().HintText(), u"No reports defined");
}

// The chart's own report is chosen without a command; another one is one "Select report" step,
// and the grid shows it.
TEST_F(ReportPanelTest, ChoosingAReportMakesItTheChartsReportInOneStep) {
  XPtr<XChReport> byTitle = ByTitle(), relationship = ByRelationship();
  project->ExecuteCommand(XCommand(kLinkCode, byTitle.get(), chart.get()));
  Select();
  ASSERT_TRUE(panel->ContainsReports());
  EXPECT_TRUE(panel->GetComboBar()->IsWindowEnabled());
  EXPECT_EQ(Grid().GetReport(), byTitle.get());
  EXPECT_TRUE(manager->steps.empty()) << "the chart's own report runs no command";
  EXPECT_EQ(Grid().GetValueRowCol(1, 2), u"Title");

  CComboBox& combo = *panel->GetCombo();
  ASSERT_EQ(combo.GetCount(), 2);
  Choose(1);
  EXPECT_EQ(manager->steps, std::vector<std::u16string>{u"Select report"});
  XPtr<XChReport> current;
  chart->GetReport(&current);
  EXPECT_EQ(current.get(), relationship.get());
  EXPECT_EQ(Grid().GetValueRowCol(1, 2), u"Relationship");
  Choose(1);
  EXPECT_EQ(manager->steps.size(), 1u) << "the same report again";
}

// The display mode names itself on the bar's button and refills the grid.
TEST_F(ReportPanelTest, TheDisplayModeIsNamedOnTheButton) {
  ByTitle();
  Select();
  EXPECT_EQ(panel->DisplayModeText(), u"Dynamic");
  panel->SetDisplayMode(3);
  EXPECT_EQ(Grid().GetDisplayChoice(), CReportCtrl::EChoices::EntireChart);
  CString text;
  panel->GetComboBar()->GetModeButton()->GetWindowText(text);
  EXPECT_EQ(text, u"Entire chart");
  EXPECT_GT(RowOf(2, u"Engineer"), 0u);
  panel->SetDisplayMode(0);
  panel->ToggleLimitToSubChart();
  EXPECT_EQ(panel->DisplayModeText(), u"Dynamic (Limit to sub-chart)");
  EXPECT_TRUE(panel->IsCommandEnabled(CReportPanel::ID_LIMIT_TO_SUBCHART));
  panel->SetDisplayMode(1);
  EXPECT_FALSE(panel->IsCommandEnabled(CReportPanel::ID_LIMIT_TO_SUBCHART));
}

// Closing the document empties and disables the list and clears the grid.
TEST_F(ReportPanelTest, ClosingTheDocumentEmptiesThePanel) {
  ByTitle();
  Select();
  ASSERT_TRUE(panel->ContainsReports());
  panel->OnDocumentClosed(project.get());
  EXPECT_FALSE(panel->ContainsReports());
  EXPECT_FALSE(panel->GetComboBar()->IsWindowEnabled());
  EXPECT_EQ(Grid().GetReport(), nullptr);
  EXPECT_EQ(Grid().GetRowCount(), 0u);
  EXPECT_EQ(panel->GetXProject(), nullptr);
}

}  // namespace report_test
