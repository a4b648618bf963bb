#pragma once
// "Scheduler Properties": the program's automation tasks with their shortcut, schedule, last-run
// status and box count. Tasks are made, changed, enabled, disabled, renamed in place, run at
// once, printed as a list and deleted; each one is a timer and service of the user's service
// manager (CAutoTask). Only one scheduler opens at a time in the user's session (the guard).
//
// The binding to the unit files (creating, loading, writing, the run status and the watched
// folder) is in SchedulerTasks.cpp.
#include <memory>
#include <vector>

#include "ZTViewCtrl/LayoutDialogs.h"
#include "scheduler/AutoTask.h"
#include "scheduler/SchedulerLock.h"
#include "scheduler/TaskRecords.h"
#include "scheduler/TasksList.h"

class CFileWatch;
struct NMHDR;

class CSchedulerDialog : public ETSLayoutDialog, public CTasksList::ITextReceiver, private ShortcutsListData {
public:
  static constexpr UINT IDD = 30734;
  static constexpr int IDC_NEW = 1024, IDC_TASKS = 1012, IDC_EDIT = 1025, IDC_DELETE = 1004, IDC_RUN = 1065,
                       IDC_EDIT_SCHEDULE = 1105, IDC_PRINT = 1066;
  static constexpr int kHelpId = 182;
  // Private messages: disable while the schedule dialog is open, place the edit-schedule button
  // again, refresh the statuses.
  static constexpr UINT kDisableMessage = 0x962, kPlaceButtonMessage = 0x963, kRefreshMessage = 0x96D;
  enum EColumn : int { ColStatus, ColName, ColFile, ColSchedule, ColSource, ColOutput, ColBoxCount, ColumnCount };

  explicit CSchedulerDialog(CWnd* parent);
  ~CSchedulerDialog() override;

  // Whether this dialog holds the single-instance guard; the command shows it only then.
  bool HoldsGuard() const { return m_guard && m_guard->IsHeld(); }
  int GetHelpID() override { return kHelpId; }

  // The program the tasks start: the running one unless set otherwise.
  void SetProgramPath(const CString& path) { m_programPath = path; }
  const CString& GetProgramPath() const { return m_programPath; }

  const std::vector<XTask>& Tasks() const { return m_tasks; }
  CTasksList& TaskList() { return m_list; }

  // The binding of tasks to their unit files.
  std::shared_ptr<CAutoTask> CreateWorkItem(int32_t& number);
  void LoadTasks();
  void AddTaskFromScheduler(const std::shared_ptr<CAutoTask>& task, int32_t number, bool& disabledAny);
  void WriteTask(int row, int index = -1);
  static int32_t GetRunStatus(CAutoTask* task, int32_t number, const ShortcutsRecord* shortcut, bool& running);
  static CString GetScheduleText(const CAutoTask* task);
  void UpdateStatusCell(int row, int index);
  static bool SaveTask(CAutoTask* task);
  static bool ReloadTask(CAutoTask* task);
  static CString GetTaskFilePath(const CAutoTask* task);
  void WatchTaskFolder(const CAutoTask* task);

  bool OnTextChanged(const CString& text, int row, int column, DWORD_PTR data) override;

  // The command handlers, reachable for the tests as the buttons reach them.
  void OnNew();
  void OnEdit();
  void OnDelete();
  void OnRun();
  void OnEditSchedule();
  void OnPrint();

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT OnDisable(WPARAM, LPARAM);
  LRESULT OnPlaceButton(WPARAM, LPARAM);
  LRESULT OnRefreshStatuses(WPARAM, LPARAM);
  LRESULT OnFileWatchNotify(WPARAM, LPARAM);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  void LoadShortcuts(XZTDbMgr& database);
  void InsertColumns();
  void OnItemChanged(const NMHDR* notice);
  void OnColumnClick(int column);
  void OnCheckChanged(int row, bool checked);
  void UpdateButtons();
  // The index of the row's task, -1 when the row names none.
  int TaskIndex(int row) const;
  int SelectedRow() const;
  void PlaceEditButton(int row = -1);
  void Sort();
  static int CompareTasks(LPARAM first, LPARAM second, LPARAM dialog);
  // A name of the shortcut's file that no other task has.
  CString FreeTaskName(const ShortcutsRecord& shortcut) const;
  // The schedule dialog with this one disabled meanwhile; true when the schedule changed.
  bool EditSchedule(CAutoTask& task);
  // The program's path written back into the task, and its wrong-application mark cleared.
  void RepairApplication(XTask& task);
  void SaveAllTasks();
  int AddRow(int index);

  std::unique_ptr<CSchedulerLock> m_guard;
  CWnd* m_run = nullptr;
  CWnd* m_delete = nullptr;
  CWnd* m_edit = nullptr;
  CWnd* m_editSchedule = nullptr;
  CTasksList m_list;
  CFileWatch* m_fileWatch = nullptr;
  bool m_refreshQueued = false;
  bool m_scheduleOpen = false;
  int32_t m_nextNumber = 0;
  std::vector<XTask> m_tasks;
  std::unique_ptr<CAutoTaskFolder> m_folder;
  int m_sortColumn = 0;
  int m_sortDirection = 0;
  CString m_programPath;
  // Set while the dialog changes check boxes itself, whose notices then change no task.
  bool m_writing = false;
};
