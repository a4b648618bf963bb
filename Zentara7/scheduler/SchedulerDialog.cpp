#include "scheduler/SchedulerDialog.h"

#include <QTreeWidget>

#include <algorithm>
#include <iterator>

#include "ZTDatabase/XZTDbMgr.h"
#include "ZTViewCtrl/FileWatch.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"
#include "scheduler/NewTaskDialog.h"
#include "scheduler/ScheduleDialog.h"
#include "scheduler/SchedulerHost.h"
#include "scheduler/SchedulerStrings.h"

namespace {

using SD = CSchedulerDialog;

constexpr DWORD kSchedulerStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
constexpr DWORD kSchedulerButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kSchedulerList = LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kSchedulerItems[] = {
    {EDlgItemKind::ListView, SD::IDC_TASKS, u"", 7, 7, 380, 186, kSchedulerList},
    {EDlgItemKind::Button, SD::IDC_NEW, u"&New...", 393, 7, 54, 14, kSchedulerButton},
    {EDlgItemKind::Button, SD::IDC_EDIT, u"&Edit...", 393, 25, 54, 14, kSchedulerButton},
    {EDlgItemKind::Button, SD::IDC_DELETE, u"&Delete", 393, 43, 54, 14, kSchedulerButton},
    {EDlgItemKind::Button, SD::IDC_RUN, u"&Run", 393, 61, 54, 14, kSchedulerButton},
    {EDlgItemKind::Button, SD::IDC_PRINT, u"&Print...", 393, 79, 54, 14, kSchedulerButton},
    {EDlgItemKind::Button, SD::IDC_EDIT_SCHEDULE, u"...", 393, 100, 14, 10, kSchedulerButton},
    {EDlgItemKind::Button, IDOK, u"Close", 393, 179, 54, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kSchedulerTemplate = {SD::IDD, u"Scheduler Properties", kSchedulerStyle, 454, 200,
                                            u"MS Shell Dlg", 8, kSchedulerItems, std::size(kSchedulerItems)};

constexpr UINT kColumnHeadings[] = {IDS_COLUMN_STATUS,      IDS_COLUMN_TASK_NAME,   IDS_COLUMN_FILENAME,
                                    IDS_COLUMN_SCHEDULE,    IDS_COLUMN_TASK_SOURCE, IDS_COLUMN_OUTPUT_FILE,
                                    IDS_COLUMN_BOX_COUNT};
constexpr UINT kCheckedImage = 2;

UINT s_fileWatchNotify = CFileWatch::GetNotifyMessage();

// The chart whose boxes a task's row counts.
const CString& CountedChart(const ShortcutsRecord& shortcut) {
  return shortcut.m_Target == kRefreshableChart ? shortcut.m_OutputSourceName : shortcut.m_InputSourceName;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSchedulerDialog, ETSLayoutDialog)
ON_BN_CLICKED(CSchedulerDialog::IDC_NEW, OnNew)
ON_BN_CLICKED(CSchedulerDialog::IDC_EDIT, OnEdit)
ON_BN_CLICKED(CSchedulerDialog::IDC_DELETE, OnDelete)
ON_BN_CLICKED(CSchedulerDialog::IDC_RUN, OnRun)
ON_BN_CLICKED(CSchedulerDialog::IDC_EDIT_SCHEDULE, OnEditSchedule)
ON_BN_CLICKED(CSchedulerDialog::IDC_PRINT, OnPrint)
ON_MESSAGE(CSchedulerDialog::kDisableMessage, OnDisable)
ON_MESSAGE(CSchedulerDialog::kPlaceButtonMessage, OnPlaceButton)
ON_MESSAGE(CSchedulerDialog::kRefreshMessage, OnRefreshStatuses)
ON_REGISTERED_MESSAGE(s_fileWatchNotify, OnFileWatchNotify)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CSchedulerDialog::CSchedulerDialog(CWnd* parent)
    : ETSLayoutDialog(kSchedulerTemplate, parent, u"Scheduler"),
      m_guard(std::make_unique<CSchedulerLock>()),
      m_list(this),
      m_programPath(SchedulerProgramPath()) {}

CSchedulerDialog::~CSchedulerDialog() = default;

BOOL CSchedulerDialog::OnInitDialog() {
  if (!HoldsGuard()) return TRUE;
  ETSLayoutDialog::OnInitDialog();
  m_list.SubclassDlgItem(IDC_TASKS, this);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  m_folder = std::make_unique<CAutoTaskFolder>();
  if (!m_folder->Open()) {
    AfxShowMessageBox(this, SchedulerString(IDS_NO_TASK_SCHEDULER), nullptr, MB_OK | MB_ICONERROR);
    EndDialog(IDCANCEL);
    return TRUE;
  }
  InsertColumns();
  m_fileWatch = SchedulerFileWatch();
  XZTDbMgr* database = SchedulerDatabase();
  if (!database) {
    AfxShowMessageBox(this, SchedulerString(IDS_NO_DATABASE), nullptr, MB_OK | MB_ICONERROR);
    PostMessage(WM_CLOSE);
    return TRUE;
  }
  SetDatabase(database);
  LoadShortcuts(*database);
  CreateImageLists();
  m_list.SetImageList(&StatusImages(), LVSIL_SMALL);
  LoadTasks();

  m_run = GetDlgItem(IDC_RUN);
  m_delete = GetDlgItem(IDC_DELETE);
  m_edit = GetDlgItem(IDC_EDIT);
  m_editSchedule = GetDlgItem(IDC_EDIT_SCHEDULE);
  // The button sits inside the list, at the right end of the selected row's schedule.
  m_editSchedule->GetSafeHwnd()->setParent(m_list.GetSafeHwnd());
  m_editSchedule->ShowWindow(SW_HIDE);
  for (int column = 0; column < ColumnCount; ++column) m_list.SetColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER);
  UpdateButtons();

  Layout().AddItem(IDC_TASKS, 0, 0, 1, 1);
  for (int id : {IDC_NEW, IDC_EDIT, IDC_DELETE, IDC_RUN, IDC_PRINT}) Layout().AddItem(id, 1, 0, 1, 0);
  Layout().AddItem(IDOK, 1, 1, 1, 1);
  UpdateLayout();

  Sort();
  m_list.SetupFonts();
  if (m_list.GetItemCount() == 0) {
    m_list.SetColumnWidth(ColStatus, m_list.GetColumnWidth(ColStatus) * 3 / 2);
    m_list.SetColumnWidth(ColBoxCount, LVSCW_AUTOSIZE_USEHEADER);
  }
  return TRUE;
}

void CSchedulerDialog::InsertColumns() {
  for (int column = ColName; column < ColumnCount; ++column)
    m_list.InsertColumn(column - 1, SchedulerString(kColumnHeadings[column]));
  m_list.InsertColumn(ColStatus, SchedulerString(kColumnHeadings[ColStatus]), LVCFMT_LEFT);
}

void CSchedulerDialog::LoadShortcuts(XZTDbMgr& database) {
  database.GetShortcutList(Shortcuts(), EIPTarget(10));
  std::vector<CString> projects;
  database.GetRefreshableProjects(projects);
  for (const CString& path : projects) Shortcuts().Insert(Shortcuts().begin(), MakeRefreshableRecord(path));
  ShortcutsList pushes;
  database.GetShortcutList(pushes, EIPTarget(kPushShortcut));
  for (const auto& push : pushes) Shortcuts().Insert(Shortcuts().begin(), *push);
}

void CSchedulerDialog::OnOK() { EndDialog(IDOK); }

void CSchedulerDialog::OnCancel() { EndDialog(IDCANCEL); }

void CSchedulerDialog::OnDestroy() {
  if (m_fileWatch) m_fileWatch->RemoveByHWND(GetSafeHwnd());
  ETSLayoutDialog::OnDestroy();
  SaveAllTasks();
}

void CSchedulerDialog::SaveAllTasks() {
  for (const XTask& task : m_tasks) SaveTask(task.task.get());
}

int CSchedulerDialog::TaskIndex(int row) const {
  if (row < 0) return -1;
  const int index = int(m_list.GetItemData(row)) - 1;
  return index >= 0 && index < int(m_tasks.size()) ? index : -1;
}

int CSchedulerDialog::SelectedRow() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

void CSchedulerDialog::RepairApplication(XTask& task) {
  task.task->SetApplicationName(m_programPath);
  task.wrongApplication = false;
}

CString CSchedulerDialog::FreeTaskName(const ShortcutsRecord& shortcut) const {
  CString name = GetFileNamePart(shortcut.m_Target == kRefreshableChart ? shortcut.m_OutputSourceName
                                                                         : shortcut.m_InputSourceName);
  if (const int dot = name.ReverseFind(u'.'); dot > 0) name = name.Left(dot);
  const auto taken = [this](const CString& candidate) {
    return std::any_of(m_tasks.begin(), m_tasks.end(),
                       [&](const XTask& task) { return task.name.CompareNoCase(candidate) == 0; });
  };
  CString candidate = name;
  for (int suffix = 1; taken(candidate); ++suffix) candidate = name + u" " + FromUtf8(std::to_string(suffix));
  return candidate;
}

void CSchedulerDialog::OnNew() {
  XTask task;
  CNewTaskDialog dialog(*this, task, this, false);
  dialog.SetTitle(SchedulerString(IDS_NEW_TASK_TITLE));
  if (dialog.DoModal() != IDOK || !task.shortcut) return;
  task.task = CreateWorkItem(task.number);
  if (!task.task) {
    AfxShowMessageBox(this, SchedulerString(IDS_CREATE_TASK_FAILED), SchedulerString(IDS_APP_CAPTION),
                      MB_OK | MB_ICONERROR);
    return;
  }
  task.name = FreeTaskName(*task.shortcut);
  task.status = NotStarted;
  m_tasks.push_back(task);
  const int row = AddRow(int(m_tasks.size()) - 1);
  WriteTask(row);
  XTask& added = m_tasks.back();
  RepairApplication(added);
  SaveTask(added.task.get());
  EditSchedule(*added.task);
  WriteTask(row);
  SaveTask(added.task.get());
}

void CSchedulerDialog::OnEdit() {
  const int row = SelectedRow();
  if (row < 0) return;
  const int index = TaskIndex(row);
  if (index < 0) return OnNew();
  XTask& task = m_tasks[size_t(index)];
  CNewTaskDialog dialog(*this, task, this, false);
  dialog.SetTitle(SchedulerString(IDS_EDIT_TASK_TITLE));
  if (dialog.DoModal() != IDOK) return;
  RepairApplication(task);
  WriteTask(row);
  SaveTask(task.task.get());
  EditSchedule(*task.task);
  WriteTask(row);
  SaveTask(task.task.get());
  PlaceEditButton(row);
}

void CSchedulerDialog::OnEditSchedule() {
  const int row = SelectedRow();
  if (row < 0) return;
  const int index = TaskIndex(row);
  if (index < 0) return OnNew();
  XTask& task = m_tasks[size_t(index)];
  SaveTask(task.task.get());
  EditSchedule(*task.task);
  WriteTask(row);
  SaveTask(task.task.get());
}

bool CSchedulerDialog::EditSchedule(CAutoTask& task) {
  m_scheduleOpen = true;
  PostMessage(kDisableMessage);
  CScheduleDialog sheet(task, nullptr);
  const bool changed = sheet.DoModal() == IDOK;
  m_scheduleOpen = false;
  EnableWindow(TRUE);
  if (QWidget* widget = GetSafeHwnd()) {
    widget->raise();
    widget->activateWindow();
  }
  return changed;
}

LRESULT CSchedulerDialog::OnDisable(WPARAM, LPARAM) {
  if (m_scheduleOpen) EnableWindow(FALSE);
  return 0;
}

void CSchedulerDialog::OnDelete() {
  const int row = SelectedRow();
  const int index = TaskIndex(row);
  if (index < 0) return;
  if (AfxShowMessageBox(this, SchedulerString(IDS_ASK_DELETE_TASK), SchedulerString(IDS_APP_CAPTION),
                        MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  m_list.DeleteItem(row);
  for (int other = 0; other < m_list.GetItemCount(); ++other)
    if (int(m_list.GetItemData(other)) > index + 1) m_list.SetItemData(other, m_list.GetItemData(other) - 1);
  const std::shared_ptr<CAutoTask> task = m_tasks[size_t(index)].task;
  const CString title = m_tasks[size_t(index)].shortcut->m_Title;
  m_tasks.erase(m_tasks.begin() + index);
  CString error;
  if (!task->Delete(error))
    AfxShowMessageBox(this, SchedulerString(IDS_DELETE_FAILED, {GetTaskFilePath(task.get()), title, error}),
                      SchedulerString(IDS_APP_CAPTION), MB_OK | MB_ICONERROR);
  UpdateButtons();
}

void CSchedulerDialog::OnRun() {
  const int row = SelectedRow();
  const int index = TaskIndex(row);
  if (index < 0) return;
  XTask& task = m_tasks[size_t(index)];
  if (!task.task->Run()) return;
  ReloadTask(task.task.get());
  bool running = false;
  task.status = GetRunStatus(task.task.get(), task.number, task.shortcut, running);
  WriteTask(row);
}

void CSchedulerDialog::OnPrint() {
  const CString title = SchedulerString(IDS_TASKS_PRINT_TITLE);
  m_list.SetPageTitle(title);
  m_list.DoPrint(title.GetString());
}

BOOL CSchedulerDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* notice = reinterpret_cast<const NMLISTVIEW*>(lParam);
  if (notice && int(wParam) == IDC_TASKS) {
    if (notice->hdr.code == LVN_ITEMCHANGED) OnItemChanged(&notice->hdr);
    else if (notice->hdr.code == LVN_COLUMNCLICK) OnColumnClick(notice->iSubItem);
  }
  return ETSLayoutDialog::OnNotify(wParam, lParam, result);
}

void CSchedulerDialog::OnItemChanged(const NMHDR* header) {
  const auto* notice = reinterpret_cast<const NMLISTVIEW*>(header);
  if (!(notice->uChanged & LVIF_STATE) || notice->iItem < 0) return UpdateButtons();
  const UINT changed = notice->uNewState ^ notice->uOldState;
  if ((changed & LVIS_STATEIMAGEMASK) && !m_writing)
    OnCheckChanged(notice->iItem, ((notice->uNewState & LVIS_STATEIMAGEMASK) >> 12) == kCheckedImage);
  if (changed & LVIS_SELECTED) {
    if (notice->uNewState & LVIS_SELECTED) PlaceEditButton(notice->iItem);
    else if (SelectedRow() < 0) m_editSchedule->ShowWindow(SW_HIDE);
  }
  UpdateButtons();
}

void CSchedulerDialog::OnCheckChanged(int row, bool checked) {
  const int index = TaskIndex(row);
  if (index < 0) return;
  XTask& task = m_tasks[size_t(index)];
  if (checked && task.wrongApplication) {
    if (AfxShowMessageBox(this, SchedulerString(IDS_ASK_FIX_APPLICATION), nullptr, MB_YESNO | MB_ICONQUESTION) !=
        IDYES) {
      m_writing = true;
      m_list.SetCheck(row, FALSE);
      m_writing = false;
      return;
    }
    RepairApplication(task);
  }
  const DWORD flags = task.task->GetFlags();
  task.task->SetFlags(checked ? flags & ~CAutoTask::kDisabled : flags | CAutoTask::kDisabled);
  // Saved at once: a change in the watched folder reloads every task from its files.
  SaveTask(task.task.get());
}

void CSchedulerDialog::UpdateButtons() {
  if (!m_run) return;
  const int row = SelectedRow();
  const int index = TaskIndex(row);
  m_edit->EnableWindow(row >= 0);
  m_delete->EnableWindow(index >= 0);
  m_run->EnableWindow(index >= 0 && m_list.GetCheck(row));
}

void CSchedulerDialog::PlaceEditButton(int row) {
  if (row < 0) row = SelectedRow();
  CRect cell;
  if (row < 0 || !m_editSchedule || !m_list.GetSubItemRect(row, ColSchedule, LVIR_BOUNDS, cell)) return;
  CRect button;
  m_editSchedule->GetWindowRect(&button);
  const int width = button.Width();
  m_editSchedule->MoveWindow(cell.right - width, cell.top, width, cell.Height());
  m_editSchedule->GetSafeHwnd()->raise();
  m_list.Invalidate();
  m_editSchedule->ShowWindow(SW_SHOW);
}

LRESULT CSchedulerDialog::OnPlaceButton(WPARAM, LPARAM) {
  if (m_editSchedule && m_editSchedule->IsWindowVisible()) PlaceEditButton();
  return 0;
}

bool CSchedulerDialog::OnTextChanged(const CString& text, int row, int, DWORD_PTR data) {
  const int index = int(data) - 1;
  if (index < 0 || index >= int(m_tasks.size()) || text.IsEmpty()) return true;
  XTask& task = m_tasks[size_t(index)];
  task.name = text;
  task.task->SetComment(text);
  WriteTask(row, index);
  SaveTask(task.task.get());
  return true;
}

void CSchedulerDialog::OnColumnClick(int column) {
  if (column == m_sortColumn) {
    m_sortDirection = m_sortDirection ? 0 : 1;
  } else {
    m_list.GetHdr().SetSortArrow(m_sortColumn, 0);
    m_sortColumn = column;
    m_sortDirection = 0;
  }
  Sort();
}

void CSchedulerDialog::Sort() {
  m_list.SortItems(&CSchedulerDialog::CompareTasks, DWORD_PTR(this));
  m_list.GetHdr().SetSortArrow(m_sortColumn, m_sortDirection ? HDF_SORTDOWN : HDF_SORTUP);
  PlaceEditButton();
}

int CSchedulerDialog::CompareTasks(LPARAM first, LPARAM second, LPARAM context) {
  auto* dialog = reinterpret_cast<CSchedulerDialog*>(context);
  const XTask& a = dialog->m_tasks[size_t(first - 1)];
  const XTask& b = dialog->m_tasks[size_t(second - 1)];
  const auto texts = [](const CString& x, const CString& y) { return x.CompareNoCase(y); };
  const auto numbers = [](long x, long y) { return x < y ? -1 : x > y ? 1 : 0; };
  int result = 0;
  switch (dialog->m_sortColumn) {
    case ColStatus: result = numbers(a.status, b.status); break;
    case ColName: result = texts(a.name, b.name); break;
    case ColSchedule: result = texts(GetScheduleText(a.task.get()), GetScheduleText(b.task.get())); break;
    case ColSource: result = texts(a.GetInputPath(), b.GetInputPath()); break;
    case ColFile:
    case ColOutput: result = texts(a.GetOutputPath(), b.GetOutputPath()); break;
    case ColBoxCount:
      result = numbers(dialog->GetBoxCount(CountedChart(*a.shortcut)), dialog->GetBoxCount(CountedChart(*b.shortcut)));
      break;
    default: break;
  }
  return dialog->m_sortDirection ? -result : result;
}

LRESULT CSchedulerDialog::OnFileWatchNotify(WPARAM, LPARAM) {
  m_refreshQueued = true;
  PostMessage(kRefreshMessage);
  return 0;
}

LRESULT CSchedulerDialog::OnRefreshStatuses(WPARAM, LPARAM) {
  if (!m_refreshQueued) return 0;
  m_refreshQueued = false;
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    const int index = TaskIndex(row);
    if (index < 0) continue;
    XTask& task = m_tasks[size_t(index)];
    ReloadTask(task.task.get());
    bool running = false;
    task.status = GetRunStatus(task.task.get(), task.number, task.shortcut, running);
    UpdateStatusCell(row, index);
  }
  return 0;
}
