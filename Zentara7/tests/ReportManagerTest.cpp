// The program's report manager behind the Reports panel: the wizard's name checks, deleting after
// a confirmation, and the panel's own commands, each one undo step of the document.
#include <gtest/gtest.h>

#include <QApplication>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempRegistry.h"
#include "VLZtxx/records/CReportStyle.h"
#include "ZTChart/text/ReportWrap.h"
#include "ZTChart/view/ISelectionChange.h"
#include "ZTViewCtrl/ReportPanel.h"
#include "app/ZentaraApp.h"
#include "callbacks/ReportManager.h"
#include "document/ZentaraDoc.h"
#include "mainframe/FramePalettes.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/MessageBox.h"
#include "sheets/ReportDialogs.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"
#include "vlx/XUpdator.h"

namespace {

// The report dialogs: the wizard gives the names it is told to, one per showing, then cancels.
class CFakeReportDialogs : public IReportDialogs {
public:
  CFakeReportDialogs() { Set(this); }
  ~CFakeReportDialogs() { Set(nullptr); }
  bool RunReportWizard(CReportWrap& report, XChart*, IConstantEdit*, CWnd*) override {
    if (names.empty()) return false;
    report.name = names.front().c_str();
    names.erase(names.begin());
    ++shown;
    return true;
  }
  XChReport* ManageReports(XProject*, LONG currentId, IApplyer*, IConstantEdit*, CWnd*) override {
    current = currentId;
    return nullptr;
  }
  std::vector<std::u16string> names;
  int shown = 0;
  LONG current = -2;
};

std::vector<std::u16string> ReportNames(XProject* project) {
  std::vector<std::u16string> names;
  XPtr<XIterator> reports;
  project->EnumReports(&reports);
  for (XPtr<vlx::XObj> next; reports && reports->GetNext(&next);)
    if (auto* named = dynamic_cast<XObject*>(next.get())) names.emplace_back(named->GetName().GetString());
  return names;
}

class ReportManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(frame.Create(nullptr, u"Zentara", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
    app.m_pDocManager = new CDocManager;
    auto* charts = new CMultiDocTemplate(u"Chart");
    app.m_pDocManager->AddDocTemplate(charts);
    document = std::make_unique<CZentaraDoc>();
    document->m_bAutoDelete = FALSE;
    ASSERT_TRUE(document->OnOpenDocument(u"" ZT_TESTDATA "/sample/sample.ztx"));
    charts->AddDocument(document.get());
    project = document->GetXProject();
    XPtr<XChSubChart> subChart;
    ASSERT_TRUE(project && project->GetFirstSubChart(&subChart) && subChart);
    ASSERT_GE(subChart->GetChart(&chart), 0);
    panel = dynamic_cast<CReportPanel*>(MakePalette(kReportsPalette, nullptr, &frame));
    ASSERT_TRUE(panel);
    manager = XPtr<CReportManager>(new CReportManager);
    manager->SetPanel(panel);
    CReportWrap existing(project, u"Headcount");
    existing.Save(project);
    report = XPtr<XChReport>(existing.GetOriginalReport());
    project->ClearUndoHistory(true, true);
  }
  void TearDown() override {
    panel->DestroyWindow();
    frame.DestroyWindow();
    report.Release();
    chart.Release();
    document.reset();
  }
  std::vector<std::u16string> StepNames() {
    std::vector<std::u16string> names;
    XPtr<XIterator> steps;
    if (!project->EnumUndoSteps(&steps) || !steps) return names;
    for (XPtr<vlx::XObj> step; steps->GetNext(&step);)
      if (auto* doing = dynamic_cast<XChDoing*>(step.get())) names.emplace_back(doing->GetName() ? doing->GetName() : u"");
    return names;
  }

  CTempRegistry registry;
  CZentaraApp app;
  CMDIFrameWnd frame;
  std::unique_ptr<CZentaraDoc> document;
  XProject* project = nullptr;
  XPtr<XChart> chart;
  XPtr<XChReport> report;
  CReportPanel* panel = nullptr;
  XPtr<CReportManager> manager;
};

// The frame makes the Reports palette over a manager of its own.
TEST_F(ReportManagerTest, TheFrameMakesTheReportsPanel) {
  EXPECT_EQ(panel->GetID(), 102u);
  EXPECT_EQ(panel->GetCaption(), u"Reports");
  EXPECT_NE(panel->GetReportCtrl(), nullptr);
}

// An empty name and a name in use are refused with their messages, and the wizard shows again;
// a free name is saved in one "Create report" step.
TEST_F(ReportManagerTest, ANewReportNeedsAFreeName) {
  std::vector<std::u16string> messages;
  CMessageBoxScript answers([&](const MessageBoxRequest& request) {
    messages.emplace_back(request.text.GetString());
    return IDOK;
  });
  // The new report needs a chart: the panel's.
  struct CChartOnly : ISelectionChange {
    XProject* project;
    XChart* chart;
    XProject* getXProject() override { return project; }
    XChScenario* getXScenario() override { return nullptr; }
    XChHierarchy* getXHierarchy() override { return nullptr; }
    XChart* getXChart() override { return chart; }
    XChSubChart* getXSubchart() override { return nullptr; }
    CZTSelection* getZtSelection() override { return nullptr; }
    IConstantEdit* getCnstHelper() override { return nullptr; }
  } selection;
  selection.project = project;
  selection.chart = chart.get();
  panel->OnSelectionChanged(&selection, nullptr);
  EXPECT_EQ(manager->DoReportAction(IReportManager::kNewReport, nullptr, project), nullptr);
  EXPECT_EQ(messages, std::vector<std::u16string>{u"This feature is not available yet."}) << "without the dialogs";
  messages.clear();

  CFakeReportDialogs dialogs;
  dialogs.names = {u"", u"Headcount", u"Salaries"};
  XChReport* made = manager->DoReportAction(IReportManager::kNewReport, nullptr, project);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(dialogs.shown, 3);
  EXPECT_EQ(messages, (std::vector<std::u16string>{u"Please enter a report name",
                                                   u"A report name \"Headcount\" already exists, please enter a unique report name."}));
  EXPECT_EQ(ReportNames(project), (std::vector<std::u16string>{u"Headcount", u"Salaries"}));
  EXPECT_EQ(StepNames(), std::vector<std::u16string>{u"Create report"});

  // Editing keeps the report's own name.
  dialogs.names = {u"Headcount"};
  EXPECT_EQ(manager->DoReportAction(IReportManager::kEditReport, report.get(), project), report.get());
  EXPECT_EQ(ReportNames(project), (std::vector<std::u16string>{u"Headcount", u"Salaries"}));
}

// Deleting asks first; No keeps the report, Yes deletes it in one "Delete report" step.
TEST_F(ReportManagerTest, DeletingAsksFirst) {
  int answer = IDNO;
  std::u16string question;
  CMessageBoxScript answers([&](const MessageBoxRequest& request) {
    question = request.text.GetString();
    return answer;
  });
  EXPECT_EQ(manager->DoReportAction(IReportManager::kDeleteReport, report.get(), project), nullptr);
  EXPECT_EQ(question, u"Are you sure you want to delete the report \"Headcount\"?");
  EXPECT_EQ(ReportNames(project).size(), 1u);
  answer = IDYES;
  EXPECT_EQ(manager->DoReportAction(IReportManager::kDeleteReport, report.get(), project), nullptr);
  EXPECT_TRUE(ReportNames(project).empty());
  EXPECT_EQ(StepNames(), std::vector<std::u16string>{u"Delete report"});
}

// The panel's commands are steps of the document named as the panel says.
TEST_F(ReportManagerTest, ThePanelsCommandsAreNamedSteps) {
  XCommand select(kLinkCode, report.get(), chart.get());
  manager->ExecuteReportCommand(select, project, u"Select report");
  XPtr<XChReport> current;
  chart->GetReport(&current);
  EXPECT_EQ(current.get(), report.get());

  XPtr<XProperty> property;
  ASSERT_TRUE(XCreateProp(&property, XP_REPORT));
  auto& paper = dynamic_cast<CReportStyle&>(*property);
  paper.members = CReportStyle::M_LANDSCAPE;
  paper.landscape = 1;
  property->SetMembers(paper.members);
  XCommand landscape(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(report.get()));
  manager->ExecuteReportCommand(landscape, project, u"Change report settings");
  ASSERT_FALSE(StepNames().empty());
  EXPECT_EQ(StepNames().front(), u"Change report settings");
  const size_t steps = StepNames().size();
  manager->SetPanel(nullptr);
  manager->ExecuteReportCommand(landscape, project, u"Nothing");
  EXPECT_EQ(StepNames().size(), steps) << "without a panel nothing runs";
}

}  // namespace
