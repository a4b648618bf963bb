// The Scheduler and the Publisher as a user meets them, on the offscreen display: new tasks from
// a stored shortcut with a weekly schedule, their rows and unit files, the run statuses from the
// run log, enabling, renaming, deleting, the single-instance guard, and shortcuts run at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "SchedulerFixture.h"
#include "TempRegistry.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "platform/ByteIO.h"
#include "platform/OleDate.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "res/MainResources.h"
#include "runner/ParamRunner.h"
#include "runner/RunnerHost.h"
#include "scheduler/NewTaskDialog.h"
#include "scheduler/ScheduleDialog.h"
#include "scheduler/SchedulerDialog.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The application as the scheduler reaches it: the settings database, and the runner's nested
// runs recorded with the answer the test gives.
class CSchedulerTestApp : public CZentaraBaseApp, public IParamRunnerHost {
public:
  struct CRun {
    Clock::time_point when;
    CString line;
  };

  XZTDbMgr* GetDbMgr() override { return database; }
  void SetNewDocumentKind(int) override {}
  bool SaveOpenDocumentAs(const CString&) override { return false; }
  bool OpenProjectAsDocument(XProject*, const CString&) override { return false; }
  int RunCommandLineNested(CParamRunner& runner) override {
    runs.push_back({Clock::now(), runner.CreateParamString()});
    return runResult;
  }
  double GetRefreshObsolescencePeriod() override { return 0; }
  bool ApplyTemplateFile(XProject*, const CString&, LONG) override { return false; }
  IRunnerImport* GetImportEngine() override { return nullptr; }
  IRunnerPublish* GetPublisher() override { return nullptr; }
  IRunnerRefresh* GetRefreshTools() override { return nullptr; }

  XZTDbMgr* database = nullptr;
  std::vector<CRun> runs;
  int runResult = CParamRunner::ResDone;
};

// Answers every message box with `answer` and keeps their texts.
class CBoxes {
public:
  explicit CBoxes(int answer = IDOK)
      : m_script([this, answer](const MessageBoxRequest& request) {
          texts.push_back(ToUtf8(request.text.str()));
          return answer;
        }) {}
  bool Shown(const std::string& part) const {
    for (const std::string& text : texts)
      if (text.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> texts;

private:
  CMessageBoxScript m_script;
};

// Acts on the modal dialog that opens next, once its loop runs.
void OnNextModal(std::function<void(CWnd*)> act) {
  QTimer::singleShot(0, [act] { act(CWnd::FromHandle(QApplication::activeModalWidget())); });
}

// Picks the first shortcut of the new-task dialog, then sets the schedule dialog to weekly on
// Monday at 09:00.
void AnswerNewTask(bool quiet) {
  OnNextModal([quiet](CWnd* window) {
    auto* dialog = dynamic_cast<CNewTaskDialog*>(window);
    ASSERT_NE(dialog, nullptr);
    dialog->List().SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    static_cast<CButton*>(dialog->GetDlgItem(CNewTaskDialog::IDC_QUIET))->SetCheck(quiet);
    OnNextModal([](CWnd* sheet) {
      ASSERT_NE(dynamic_cast<CScheduleDialog*>(sheet), nullptr);
      static_cast<CComboBox*>(sheet->GetDlgItem(CScheduleDialog::IDC_KIND))->SetCurSel(CTaskTrigger::Weekly);
      sheet->GetDlgItem(CScheduleDialog::IDC_TIME)->SetWindowText(u"09:00");
      for (int day = 0; day < 7; ++day)
        static_cast<CButton*>(sheet->GetDlgItem(CScheduleDialog::IDC_FIRST_DAY + day))->SetCheck(day == 0);
      sheet->SendMessage(WM_COMMAND, IDOK, 0);
    });
    dialog->SendMessage(WM_COMMAND, IDOK, 0);
  });
}

class SchedulerDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    GetMainResources();
    m_app.SetRegistryKey(u"Velmora");
    m_database.reset(CreateZTDbMgr());
    m_database->SetMDBProvider();
    m_database->SetDataSource(FromUtf8((m_folders.Root() / "settings.sqlite").string()));
    m_database->SetUser(u"tester");
    ASSERT_TRUE(m_database->Open());
    m_app.database = m_database.get();
    const fs::path folder = m_folders.Root() / "my tools";
    fs::create_directories(folder);
    fs::create_symlink("/bin/true", folder / "zentara7");
    m_program = FromUtf8((folder / "zentara7").string());
  }
  void TearDown() override { m_database.reset(); }

  // A chart file; a refreshable one names the data source its import read.
  CString Chart(const std::string& name, bool refreshable = false) {
    XPtr<XProject> project;
    XCreateProject(&project, &m_app, true, nullptr);
    if (refreshable) {
      XPtr<XChSubChart> subChart;
      XPtr<XChHierarchy> hierarchy;
      EXPECT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
      subChart->GetHierarchy(&hierarchy);
      hierarchy->MakeCurrent(nullptr);
      StampHierarchies(project.get(), MakeRefreshInfo(-1, 0, u"staff.csv", u"Text"));
    }
    const CString path = FromUtf8((m_folders.Root() / name).string());
    EXPECT_EQ(XSaveProjectFile(project.get(), path.GetString(), eflProject7, true), 0);
    return path;
  }
  ShortcutsRecord AddShortcut(const CString& chart, short target, const char16_t* title) {
    ShortcutsRecord shortcut;
    shortcut.m_Target = target;
    shortcut.m_InputSourceName = chart;
    shortcut.m_OutputSourceName = FromUtf8((m_folders.Root() / "out.pdf").string());
    shortcut.m_Title = title;
    EXPECT_TRUE(m_database->AddShortcut(shortcut));
    return shortcut;
  }
  std::unique_ptr<CSchedulerDialog> Open() {
    auto dialog = std::make_unique<CSchedulerDialog>(nullptr);
    dialog->SetProgramPath(m_program);
    EXPECT_TRUE(dialog->HoldsGuard());
    EXPECT_TRUE(dialog->Create());
    return dialog;
  }
  // The run log a task's run leaves: when it ended, success, and the text of what it ran (its
  // length as given, the true one by default).
  void WriteRunLog(int number, double date, bool success, const std::u16string& text, int length = -1) {
    CByteWriter record;
    record.F64(date);
    record.U8(success ? 1 : 0);
    record.U32(uint32_t(length < 0 ? text.size() : size_t(length)));
    for (char16_t unit : text) record.U16(unit);
    char name[16];
    std::snprintf(name, sizeof name, "data%02X", unsigned(number));
    m_app.WriteProfileBinary(u"ShortcutsLog", FromUtf8(name), record.Data().data(), UINT(record.Size()));
  }
  fs::path Unit(int number, const char* extension) const {
    return m_folders.Units() / (CAutoTask::StemOf(number) + extension);
  }

  SchedulerFolders m_folders;
  CTempRegistry m_registry;
  CSchedulerTestApp m_app;
  std::unique_ptr<XZTDbMgr> m_database;
  CString m_program;
};

TEST_F(SchedulerDialogTest, NewWeeklyTaskOfAPdfShortcutAsANewUserMakesIt) {
  AddShortcut(Chart("q3.ztx"), 8, u"Quarter");
  m_folders.SetShownState("ActiveState=inactive\nResult=success\nExecMainStartTimestamp=\nExecMainStatus=0\n");
  auto dialog = Open();
  AnswerNewTask(true);
  dialog->OnNew();
  ASSERT_EQ(dialog->Tasks().size(), 1u);
  const int number = dialog->Tasks()[0].number;
  EXPECT_EQ(m_folders.Verify({Unit(number, ".service"), Unit(number, ".timer")}), "");
  CTasksList& list = dialog->TaskList();
  EXPECT_EQ(list.GetItemText(0, CSchedulerDialog::ColName), u"q3");
  EXPECT_EQ(list.GetItemText(0, CSchedulerDialog::ColSchedule), u"Every Monday at 09:00");
  EXPECT_EQ(list.GetItemText(0, CSchedulerDialog::ColSource), FromUtf8((m_folders.Root() / "q3.ztx").string()));
  EXPECT_EQ(list.GetItemText(0, CSchedulerDialog::ColStatus), u"Did not start yet");
  const std::string service = SchedulerFolders::ReadFile(Unit(number, ".service"));
  EXPECT_NE(service.find("\"-NoLaunch\""), std::string::npos) << service;
  EXPECT_NE(service.find("Description=q3\n"), std::string::npos) << service;

  AnswerNewTask(false);
  dialog->OnNew();
  ASSERT_EQ(dialog->Tasks().size(), 2u);
  EXPECT_EQ(dialog->Tasks()[1].name, u"q3 1");
  EXPECT_NE(dialog->Tasks()[1].number, number);
  dialog->DestroyWindow();
}

TEST_F(SchedulerDialogTest, RunStatusFollowsTheServiceAndTheRunLog) {
  const ShortcutsRecord shortcut = AddShortcut(Chart("q3.ztx"), 8, u"Quarter");
  CAutoTaskFolder folder;
  ASSERT_TRUE(folder.Open());
  const auto task = folder.NewWorkItem(CAutoTask::StemOf(4));
  const std::u16string id = FromUtf8(std::to_string(shortcut.m_ID)).str();
  const double now = CurrentOleDate();
  const std::string ran = "ActiveState=inactive\nResult=success\nExecMainStartTimestamp=@1000000000\n";
  struct Case {
    const char* what;
    std::string state;
    bool answers, log, success;
    std::u16string text;
    int length;
    int32_t status;
  } const cases[] = {
      {"never started", "ActiveState=inactive\nExecMainStartTimestamp=\n", true, false, false, u"", -1, NotStarted},
      {"running", "ActiveState=activating\nExecMainStartTimestamp=@1000000000\n", true, true, true, id, -1,
       RunningOrUnknown},
      {"no service manager", "", false, true, true, id, -1, CouldNotStart},
      {"the program could not start", ran + "ExecMainStatus=203\nResult=exit-code\n", true, true, true, id, -1,
       CouldNotStart},
      {"ran and succeeded", ran, true, true, true, id, -1, Success},
      {"ran and failed", ran, true, true, false, id, -1, Failed},
      {"a log of something else", ran, true, true, true, u"999999", -1, NotStarted},
      {"a log whose length does not match", ran, true, true, true, id, 40, NotStarted},
      {"no log yet", ran, true, false, false, u"", -1, RunningOrUnknown},
      {"started again after the log", "ActiveState=inactive\nResult=success\nExecMainStartTimestamp=@4000000000\n",
       true, true, true, id, -1, RunningOrUnknown},
  };
  for (const Case& c : cases) {
    m_folders.SetShownState(c.state);
    SchedulerFolders::SetManagerAnswers(c.answers);
    m_app.WriteProfileString(u"ShortcutsLog", u"data04", nullptr);
    if (c.log) WriteRunLog(4, now, c.success, c.text, c.length);
    bool running = false;
    EXPECT_EQ(CSchedulerDialog::GetRunStatus(task.get(), 4, &shortcut, running), c.status) << c.what;
  }
  SchedulerFolders::SetManagerAnswers(true);
}

TEST_F(SchedulerDialogTest, TheListEnablesRenamesDeletesAndKeepsPathsAsWritten) {
  const CString chart = Chart("q3 100% $HOME.ztx");
  m_database->AddRefreshableProject(chart);
  // A task left from before: a refresh of the chart, and one whose program moved.
  CAutoTaskFolder folder;
  ASSERT_TRUE(folder.Open());
  for (const auto& [number, program] : {std::pair{2, m_program}, std::pair{3, CString(u"/opt/gone/zentara7")}}) {
    auto task = folder.NewWorkItem(CAutoTask::StemOf(number));
    task->SetApplicationName(program);
    task->SetParameters(u"-r \"" + chart + u"\" -TaskId " + FromUtf8(std::to_string(number)) + u" -CloseOnError");
    task->Triggers().push_back(CTaskTrigger());
    ASSERT_TRUE(task->Save());
  }
  const auto serviceSection = [](const std::string& text) { return text.substr(text.find("[Service]")); };
  const std::string written = serviceSection(SchedulerFolders::ReadFile(Unit(2, ".service")));
  std::unique_ptr<CSchedulerDialog> dialog;
  {
    CBoxes told;
    dialog = Open();
    EXPECT_TRUE(told.Shown("One or more tasks were disabled")) << "told once per loading";
    EXPECT_EQ(told.texts.size(), 1u);
  }
  CTasksList& list = dialog->TaskList();
  ASSERT_EQ(list.GetItemCount(), 2);
  const auto rowOf = [&](int number) {
    for (int row = 0; row < list.GetItemCount(); ++row)
      if (dialog->Tasks()[list.GetItemData(row) - 1].number == number) return row;
    return -1;
  };
  EXPECT_FALSE(list.GetCheck(rowOf(3))) << "a task whose program moved is disabled";
  {
    CBoxes no(IDNO);
    list.SetCheck(rowOf(3), TRUE);
    EXPECT_TRUE(no.Shown("wrong application name"));
    EXPECT_FALSE(list.GetCheck(rowOf(3)));
  }
  list.SetCheck(rowOf(2), FALSE);
  EXPECT_FALSE(fs::exists(m_folders.Units() / "timers.target.wants" / (CAutoTask::StemOf(2) + ".timer")));
  list.SetCheck(rowOf(2), TRUE);
  EXPECT_TRUE(fs::exists(m_folders.Units() / "timers.target.wants" / (CAutoTask::StemOf(2) + ".timer")));
  list.SetCheck(rowOf(2), FALSE);
  EXPECT_TRUE(dialog->OnTextChanged(u"Weekly 100% refresh", rowOf(2), 1, list.GetItemData(rowOf(2))));
  EXPECT_NE(SchedulerFolders::ReadFile(Unit(2, ".timer")).find("Description=Weekly 100%% refresh"), std::string::npos);
  EXPECT_FALSE(fs::exists(m_folders.Units() / "timers.target.wants" / (CAutoTask::StemOf(2) + ".timer")));
  EXPECT_EQ(serviceSection(SchedulerFolders::ReadFile(Unit(2, ".service"))), written)
      << "the chart's path is written back as it was read";

  EXPECT_FALSE(std::make_unique<CSchedulerDialog>(nullptr)->HoldsGuard()) << "a second scheduler is refused";

  list.SetItemState(rowOf(3), LVIS_SELECTED, LVIS_SELECTED);
  {
    CBoxes yes(IDYES);
    dialog->OnDelete();
  }
  EXPECT_FALSE(fs::exists(Unit(3, ".service")));
  EXPECT_FALSE(fs::exists(Unit(3, ".timer")));
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(list.GetItemData(0), 1u) << "the rows after the deleted task name their tasks again";
  EXPECT_EQ(dialog->Tasks()[0].number, 2);
  dialog->DestroyWindow();
}

TEST_F(SchedulerDialogTest, PublisherRunsTheChosenShortcutsASecondApart) {
  for (const char* name : {"a.ztx", "b.ztx", "c.ztx"}) AddShortcut(Chart(name), 8, u"Chart");
  m_app.runResult = CParamRunner::ResFailed;
  CBoxes boxes;
  OnNextModal([](CWnd* window) {
    auto* dialog = dynamic_cast<CNewTaskDialog*>(window);
    ASSERT_NE(dialog, nullptr);
    for (int row = 0; row < 3; ++row) dialog->List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    static_cast<CButton*>(dialog->GetDlgItem(CNewTaskDialog::IDC_QUIET))->SetCheck(BST_CHECKED);
    dialog->SendMessage(WM_COMMAND, IDOK, 0);
  });
  RunShortcutsNow(nullptr);
  ASSERT_EQ(m_app.runs.size(), 3u);
  for (size_t i = 1; i < m_app.runs.size(); ++i)
    EXPECT_GE(m_app.runs[i].when - m_app.runs[i - 1].when, std::chrono::milliseconds(CNewTaskDialog::kRunPause));
  EXPECT_NE(ToUtf8(m_app.runs[0].line.str()).find("-s "), std::string::npos);
  EXPECT_FALSE(boxes.Shown("Failed to publish file")) << "a quiet run says nothing";
}

class NewTaskDialogTest : public SchedulerDialogTest {
protected:
  ShortcutsRecord& Listed(short target, const CString& input, const CString& output = CString()) {
    ShortcutsRecord record;
    record.m_Target = target;
    record.m_InputSourceName = input;
    record.m_OutputSourceName = output.IsEmpty() ? input + u".pdf" : output;
    return m_data.Shortcuts().AddTail(record);
  }
  std::unique_ptr<CNewTaskDialog> Open(XTask& task, bool runMode) {
    auto dialog = std::make_unique<CNewTaskDialog>(m_data, task, nullptr, runMode);
    EXPECT_TRUE(dialog->Create());
    return dialog;
  }
  void Select(CNewTaskDialog& dialog, int row) {
    dialog.List().SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }

  ShortcutsListData m_data;
};

TEST_F(NewTaskDialogTest, TheTaskTypeFollowsTheShortcutAndSwitchingItKeepsTheSortColumn) {
  m_data.CreateImageLists();
  for (short target : {8, 5, 11}) Listed(target, Chart("chart" + std::to_string(target) + ".ztx"));
  const struct {
    const char* what;
    short target;
    int type;
  } cases[] = {
      {"a publish shortcut", 8, PublishTask}, {"a push shortcut", 11, PushTask},
      {"a refreshable chart", 100, RefreshTask}, {"another family", 25, NoTaskType},
  };
  for (const auto& c : cases) {
    ShortcutsRecord record;
    record.m_Target = c.target;
    XTask task;
    task.shortcut = &record;
    auto dialog = Open(task, false);
    EXPECT_EQ(dialog->CurrentType(), c.type) << c.what;
    dialog->DestroyWindow();
  }
  XTask task;
  auto dialog = Open(task, false);
  EXPECT_EQ(dialog->CurrentType(), PublishTask) << "a new task";
  EXPECT_EQ(dialog->List().GetItemCount(), 2);
  dialog->OnColumnClick(1);
  dialog->SelectTaskType(PushTask, true, false);
  EXPECT_EQ(dialog->List().GetItemCount(), 1);
  EXPECT_EQ(dialog->SortColumn(), 1);
  dialog->DestroyWindow();
}

TEST_F(NewTaskDialogTest, AChartAlreadyListedIsOnlySelected) {
  m_data.CreateImageLists();
  const CString chart = Chart("staff.ztx", true);
  m_data.Shortcuts().AddTail(m_data.MakeRefreshableRecord(chart));
  ShortcutsRecord refreshable;
  refreshable.m_Target = kRefreshableChart;
  XTask task;
  task.shortcut = &refreshable;
  auto dialog = Open(task, false);
  ASSERT_EQ(dialog->CurrentType(), RefreshTask);
  ASSERT_EQ(dialog->List().GetItemCount(), 1);
  CString upper = chart;
  upper.Replace(u"staff.ztx", u"STAFF.ZTX");
  dialog->AddChart(upper);
  EXPECT_EQ(dialog->List().GetItemCount(), 1);
  EXPECT_EQ(m_data.Shortcuts().GetCount(), 1u);
  EXPECT_TRUE(dialog->List().GetItemState(0, LVIS_SELECTED) & LVIS_SELECTED);
  {
    CBoxes boxes;
    dialog->AddChart(Chart("plain.ztx"));
    EXPECT_TRUE(boxes.Shown("File is not refreshable."));
  }
  EXPECT_EQ(dialog->List().GetItemCount(), 1);
  dialog->DestroyWindow();
}

TEST_F(NewTaskDialogTest, MixedRefreshableShortcutsShowTheRefreshBoxIndeterminate) {
  m_data.CreateImageLists();
  m_data.SetDatabase(m_database.get());
  Listed(8, Chart("imported.ztx", true));
  Listed(8, Chart("drawn.ztx"));
  XTask task;
  auto dialog = Open(task, true);
  auto* refresh = static_cast<CButton*>(dialog->GetDlgItem(CNewTaskDialog::IDC_REFRESH));
  Select(*dialog, 0);
  Select(*dialog, 1);
  dialog->OnRefreshBeforePublish();
  EXPECT_EQ(refresh->GetCheck(), BST_INDETERMINATE);
  EXPECT_TRUE(refresh->IsWindowEnabled());
  dialog->OnRefreshBeforePublish();
  EXPECT_EQ(refresh->GetCheck(), BST_UNCHECKED);
  dialog->DestroyWindow();
}

constexpr int kTasksListId = 100;
constexpr DLGITEMTEMPLATE kTasksListItems[] = {
    {EDlgItemKind::ListView, kTasksListId, u"", 0, 0, 300, 120, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL},
};
constexpr DLGTEMPLATE kTasksListTemplate = {9101, u"Tasks", WS_POPUP | WS_CAPTION, 300, 120, u"MS Shell Dlg", 8,
                                            kTasksListItems, std::size(kTasksListItems)};

class TasksListTest : public ::testing::Test, public CTasksList::ITextReceiver {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_dialog.Create());
    m_dialog.ShowWindow(SW_SHOW);
    ASSERT_TRUE(m_list.SubclassDlgItem(kTasksListId, &m_dialog));
    for (int column = 0; column < 3; ++column) m_list.InsertColumn(column, u"Column", LVCFMT_LEFT, 90);
    for (int row = 0; row < 3; ++row) {
      m_list.InsertItem(row, u"status");
      m_list.SetItemText(row, CTasksList::kNameColumn, FromUtf8("task " + std::to_string(row)));
      m_list.SetItemData(row, DWORD_PTR(row + 1));
    }
    m_list.SetupFonts();
    QApplication::processEvents();
  }
  void TearDown() override { m_dialog.DestroyWindow(); }
  bool OnTextChanged(const CString& text, int, int, DWORD_PTR) override {
    offered.push_back(text);
    return take;
  }
  // A click of the real pointer in the middle of the cell.
  void Click(int row, int column) {
    CRect cell;
    ASSERT_TRUE(m_list.GetSubItemRect(row, column, LVIR_BOUNDS, cell));
    auto* tree = qobject_cast<QTreeWidget*>(m_list.GetSafeHwnd());
    const QPoint at = tree->viewport()->mapFrom(tree, QPoint(cell.CenterPoint().x, cell.CenterPoint().y));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
  }
  bool Editing() const { return m_list.Editor() && m_list.Editor()->IsWindowVisible(); }

  CDialog m_dialog{kTasksListTemplate};
  CTasksList m_list{this};
  std::vector<CString> offered;
  bool take = true;
};

TEST_F(TasksListTest, OnlyASecondClickOnTheSelectedRowsNameOpensTheEditor) {
  const struct {
    const char* what;
    int row, column;
    bool editing;
  } clicks[] = {
      {"the name of a row not selected only selects it", 1, CTasksList::kNameColumn, false},
      {"another column of the selected row", 1, 2, false},
      {"the selected row's name", 1, CTasksList::kNameColumn, true},
  };
  for (const auto& click : clicks) {
    Click(click.row, click.column);
    EXPECT_EQ(Editing(), click.editing) << click.what;
    EXPECT_TRUE(m_list.GetItemState(click.row, LVIS_SELECTED) & LVIS_SELECTED) << click.what;
  }
  EXPECT_EQ(m_list.EditRow(), 1);
}

TEST_F(TasksListTest, ARefusedNameKeepsTheOldOneUntilANameIsTaken) {
  Click(0, CTasksList::kNameColumn);
  Click(0, CTasksList::kNameColumn);
  ASSERT_TRUE(Editing());
  EXPECT_EQ(m_list.Editor()->GetWindowText(), u"task 0");
  m_list.Editor()->SetWindowText(u"renamed");
  take = false;
  QTest::keyClick(m_list.Editor()->GetSafeHwnd(), Qt::Key_Return);
  EXPECT_EQ(offered, std::vector<CString>{u"renamed"});
  EXPECT_EQ(m_list.GetItemText(0, CTasksList::kNameColumn), u"task 0");
  EXPECT_EQ(m_list.EditRow(), 0);
  take = true;
  Click(0, CTasksList::kNameColumn);
  ASSERT_TRUE(Editing());
  m_list.Editor()->SetWindowText(u"renamed");
  QTest::keyClick(m_list.Editor()->GetSafeHwnd(), Qt::Key_Return);
  EXPECT_EQ(m_list.GetItemText(0, CTasksList::kNameColumn), u"renamed");
  EXPECT_EQ(m_list.EditRow(), -1);
}

TEST_F(TasksListTest, RowsAreStriped) {
  EXPECT_EQ(m_list.BkColorForItem(0, 0, 0), CLR_DEFAULT);
  EXPECT_EQ(m_list.BkColorForSubItem(1, 2, 0, 0), CTasksList::kStripeColour);
  EXPECT_EQ(m_list.GetCellLook(1, 0).background, CTasksList::kStripeColour);
}

}  // namespace
