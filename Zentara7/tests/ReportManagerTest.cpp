// The program's report manager behind the Reports panel: the wizard's name checks, deleting after
// a confirmation, and the panel's own commands, each one undo step of the document.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempRegistry.h"
#include "VLZtxx/records/CReportStyle.h"
#include "Widgetry/ManageDialog.h"
#include "ZTChart/text/ReportWrap.h"
#include "ZTChart/view/ISelectionChange.h"
#include "ZTViewCtrl/ReportPanel.h"
#include "app/ZentaraApp.h"
#include "callbacks/ReportManager.h"
#include "document/ZentaraDoc.h"
#include "mainframe/FramePalettes.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "sheets/ReportDialogs.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"
#include "vlx/XUpdator.h"

namespace {

// In place of the dialog library's report dialogs while it lives.
class CReportDialogsStandIn {
public:
  explicit CReportDialogsStandIn(IReportDialogs* dialogs) : m_library(IReportDialogs::Get()) { IReportDialogs::Set(dialogs); }
  ~CReportDialogsStandIn() { IReportDialogs::Set(m_library); }

private:
  IReportDialogs* m_library;
};

// The report dialogs: the wizard gives the names it is told to, one per showing, then cancels.
class CFakeReportDialogs : public IReportDialogs {
public:
  bool RunReportWizard(CReportWrap& report, XProject*, XChart*, IConstantEdit*, CWnd*) override {
    if (names.empty()) return false;
    report.name = names.front().c_str();
    names.erase(names.begin());
    ++shown;
    return true;
  }
  XChReport* ManageReports(XProject*, LONG currentId, XChart*, IApplyer*, IApplyer*, IConstantEdit*, CWnd*) override {
    current = currentId;
    return nullptr;
  }
  std::vector<std::u16string> names;
  int shown = 0;
  LONG current = -2;

private:
  CReportDialogsStandIn m_standIn{this};
};

std::vector<std::u16string> ReportNames(XProject* project) {
  std::vector<std::u16string> names;
  XPtr<XIterator> reports;
  project->EnumReports(&reports);
  for (XPtr<vlx::XObj> next; reports && reports->GetNext(&next);)
    if (auto* named = dynamic_cast<XObject*>(next.get())) names.emplace_back(named->GetName().GetString());
  return names;
}

// Plays the user for the modal windows of one title that open while it lives: each one that shows
// gets the next step, which ends it; one beyond the steps is cancelled. A window that opens while
// a step runs needs a player of its own, as a timer does not fire inside its own handler.
class CModalSteps {
public:
  using Step = std::function<void(CWnd&)>;
  CModalSteps(const char* title, std::deque<Step> steps) : m_title(title), m_steps(std::move(steps)) {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { AnswerOne(); });
    m_timer.start();
  }
  bool Done() const { return m_steps.empty(); }

private:
  void AnswerOne() {
    QWidget* modal = QApplication::activeModalWidget();
    CWnd* window = modal && modal->isVisible() && modal->windowTitle() == m_title ? CWnd::FromHandle(modal) : nullptr;
    if (!window) return;
    if (m_steps.empty()) {
      if (auto* dialog = dynamic_cast<CDialog*>(window)) dialog->EndDialog(IDCANCEL);
      return;
    }
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    step(*window);
  }
  QString m_title;
  std::deque<Step> m_steps;
  QTimer m_timer;
};

constexpr const char* kWizardTitle = "Report Settings";

void Click(CWnd& window, int id) {
  auto* button = qobject_cast<QAbstractButton*>(window.GetDlgItem(id)->GetSafeHwnd());
  ASSERT_NE(button, nullptr) << id;
  button->click();
}

QTreeWidget* ListOf(CWnd& window, int id) { return qobject_cast<QTreeWidget*>(window.GetDlgItem(id)->GetSafeHwnd()); }

// The wizard's first page: the report's name and fields.
constexpr int kReportNameEdit = 5445, kAvailableFields = 5448, kAddField = 5449;

CPropertyPage& FirstPage(CWnd& wizard) {
  auto* sheet = dynamic_cast<CPropertySheet*>(&wizard);
  EXPECT_NE(sheet, nullptr) << "not the wizard";
  return *sheet->GetPage(0);
}

// Names the report on the wizard, takes the fields in and closes it with OK.
CModalSteps::Step NameAndOk(const char16_t* name, std::vector<std::string> fields = {}) {
  return [name, fields](CWnd& wizard) {
    CPropertyPage& page = FirstPage(wizard);
    QTreeWidget* available = ListOf(page, kAvailableFields);
    available->clearSelection();
    for (int i = 0; i < available->topLevelItemCount(); ++i)
      if (std::count(fields.begin(), fields.end(), available->topLevelItem(i)->text(0).toStdString()))
        available->topLevelItem(i)->setSelected(true);
    if (!fields.empty()) Click(page, kAddField);
    page.GetDlgItem(kReportNameEdit)->SetWindowText(name);
    Click(wizard, IDOK);
  };
}

XPtr<XChFieldDef> FieldNamed(XProject* project, const CString& name) {
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> next; fields && fields->GetNext(&next);)
    if (auto* named = dynamic_cast<XObject*>(next.get()); named && named->GetName() == name) return XPtr<XChFieldDef>(next.get());
  return {};
}

int Count(XChReport* report, bool (XChReport::*list)(XIterator**)) {
  XPtr<XIterator> items;
  (report->*list)(&items);
  return items && items->Restart() ? items->GetSize() : 0;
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
  // The panel shows the chart of the document, and lists its reports.
  void ShowChart() {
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
  ShowChart();  // the new report needs a chart: the panel's
  {
    CReportDialogsStandIn none(nullptr);
    EXPECT_EQ(manager->DoReportAction(IReportManager::kNewReport, nullptr, project), nullptr);
    EXPECT_EQ(messages, std::vector<std::u16string>{u"This feature is not available yet."}) << "without the dialogs";
    messages.clear();
  }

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

// New and Edit on the panel open the library's wizard; each OK is one "Create report" step, and
// the panel then shows the report. A report edited twice keeps one item per group, key and column.
TEST_F(ReportManagerTest, ThePanelsNewAndEditRunTheWizard) {
  ShowChart();
  {
    CModalSteps user(kWizardTitle, {NameAndOk(u"Staff", {"Name", "Title"})});
    panel->SendMessage(WM_COMMAND, CReportPanel::ID_NEW_REPORT);
    EXPECT_TRUE(user.Done()) << "the wizard did not open";
  }
  EXPECT_EQ(ReportNames(project), (std::vector<std::u16string>{u"Headcount", u"Staff"}));
  // The panel then makes the new report the chart's, a step of its own.
  EXPECT_EQ(StepNames(), (std::vector<std::u16string>{u"Select report", u"Create report"}));
  EXPECT_EQ(panel->GetCombo()->GetCurSel(), 1) << "the new report is shown";

  CReportWrap grouped(report.get(), project);
  XPtr<CRepGroupWrap> byTitle(new CRepGroupWrap(project, erftField));
  byTitle->field = FieldNamed(project, u"Title");
  ASSERT_TRUE(byTitle->field);
  grouped.groups = {byTitle, XPtr<CRepGroupWrap>(new CRepGroupWrap(project, erftRelation))};
  grouped.sorts = {{FieldNamed(project, u"Name"), 1}};
  grouped.columns = {{FieldNamed(project, u"Name"), u"Who", CTextStyle(0)}};
  grouped.Save(project);
  panel->RefillCombo(report.get());
  panel->DoSelChangeCombo();
  project->ClearUndoHistory(true, true);
  {
    CModalSteps user(kWizardTitle, {NameAndOk(u"Heads"), NameAndOk(u"Heads")});
    panel->SendMessage(WM_COMMAND, CReportPanel::ID_EDIT_REPORT);
    panel->SendMessage(WM_COMMAND, CReportPanel::ID_EDIT_REPORT);
    EXPECT_TRUE(user.Done()) << "the wizard did not open twice";
  }
  EXPECT_EQ(ReportNames(project), (std::vector<std::u16string>{u"Heads", u"Staff"}));
  EXPECT_EQ(StepNames(), (std::vector<std::u16string>{u"Create report", u"Create report"}));
  EXPECT_EQ(Count(report.get(), &XChReport::EnumGroupItems), 3) << "two groups and the whole report";
  EXPECT_EQ(Count(report.get(), &XChReport::EnumSortItems), 1);
  EXPECT_EQ(Count(report.get(), &XChReport::EnumSelItems), 1);
  CReportWrap reread(report.get(), project);
  ASSERT_EQ(reread.groups.size(), 2u);
  EXPECT_EQ(reread.groups[0]->field.get(), byTitle->field.get());
  EXPECT_EQ(reread.groups[1]->GetFieldType(), erftRelation);
}

// Manage on the panel opens the library's Manage dialog of reports: each change (a copy, an edit,
// an in-place rename) is one "Edit report" step, closing it writes nothing more, and the panel
// shows the report current then as the chart's report.
TEST_F(ReportManagerTest, ThePanelsManageRunsTheManageDialog) {
  ShowChart();
  CModalSteps wizard(kWizardTitle, {NameAndOk(u"Salaries", {"Name"})});
  CModalSteps user("Manage Reports", {[](CWnd& dialog) {
                     QTreeWidget* list = ListOf(dialog, CManageDialog::IDC_LIST);
                     ASSERT_EQ(list->topLevelItemCount(), 1);
                     list->setCurrentItem(list->topLevelItem(0));
                     Click(dialog, CManageDialog::IDC_COPY);
                     Click(dialog, CManageDialog::IDC_EDIT);
                     // The first report renamed in place.
                     list->setCurrentItem(list->topLevelItem(0));
                     list->editItem(list->topLevelItem(0), 0);
                     const QList<QLineEdit*> editors = list->findChildren<QLineEdit*>();
                     ASSERT_FALSE(editors.isEmpty());
                     editors.back()->setText("Heads");
                     QTest::keyClick(editors.back(), Qt::Key_Return);
                     QApplication::processEvents();
                     list->setCurrentItem(list->topLevelItem(1));
                     Click(dialog, IDCANCEL);
                   }});
  panel->SendMessage(WM_COMMAND, CReportPanel::ID_MANAGE_REPORTS);
  EXPECT_TRUE(user.Done() && wizard.Done()) << "the dialogs did not open";
  EXPECT_EQ(ReportNames(project), (std::vector<std::u16string>{u"Heads", u"Salaries"}));
  EXPECT_EQ(StepNames(), (std::vector<std::u16string>{u"Select report", u"Edit report", u"Edit report", u"Edit report"}))
      << "the rename is a named step too";
  CString shown;
  panel->GetCombo()->GetLBText(panel->GetCombo()->GetCurSel(), shown);
  EXPECT_EQ(shown, u"Salaries");
}

}  // namespace
