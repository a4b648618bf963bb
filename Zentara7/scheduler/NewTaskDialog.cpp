#include "scheduler/NewTaskDialog.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <thread>
#include <vector>

#include "ZTDatabase/XZTDbMgr.h"
#include "platform/OleDate.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/HeaderCtrl.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowStyles.h"
#include "runner/ParamRunner.h"
#include "scheduler/SchedulerHost.h"
#include "scheduler/SchedulerStrings.h"

namespace {

using N = CNewTaskDialog;

constexpr DWORD kNewTaskStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
constexpr DWORD kNewTaskButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kNewTaskCheck = BS_AUTOCHECKBOX | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kNewTaskItems[] = {
    {EDlgItemKind::Text, N::IDC_TYPE_LABEL, u"Task type:", 7, 9, 45, 8, 0},
    {EDlgItemKind::ComboBox, N::IDC_TYPE, u"", 55, 7, 100, 60, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Text, N::IDC_VIEWS, u"Views size", 230, 7, 63, 14, 0},
    {EDlgItemKind::Text, N::IDC_LIST_LABEL, u"&Published charts:", 7, 26, 150, 8, 0},
    {EDlgItemKind::ListView, N::IDC_SHORTCUTS, u"", 7, 37, 286, 120,
     LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, N::IDC_ADD, u"&Add...", 243, 160, 50, 14, kNewTaskButton},
    {EDlgItemKind::Button, N::IDC_DELETE, u"&Delete", 189, 160, 50, 14, kNewTaskButton},
    {EDlgItemKind::Button, N::IDC_QUIET, u"Run in &quiet mode", 7, 162, 120, 10, kNewTaskCheck},
    {EDlgItemKind::Button, N::IDC_REFRESH, u"R&efresh before publish", 7, 175, 120, 10, kNewTaskCheck},
    {EDlgItemKind::Button, N::IDC_LAUNCH, u"La&unch Application", 7, 188, 120, 10, kNewTaskCheck},
    {EDlgItemKind::Button, IDOK, u"OK", 189, 186, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 243, 186, 50, 14, kNewTaskButton},
};
constexpr DLGTEMPLATE kNewTaskTemplate = {N::IDD, u"Select shortcut for scheduling", kNewTaskStyle, 300, 207,
                                          u"MS Shell Dlg", 8, kNewTaskItems, std::size(kNewTaskItems)};

constexpr int kColumnWidth = 100;
constexpr UINT kLaunchParameter = 1101;

// Labels of the refresh check box and the list by task type.
struct CTypeTexts {
  int type;
  UINT name, refresh, list;
};
constexpr CTypeTexts kTypeTexts[] = {
    {PublishTask, IDS_TYPE_PUBLISH, IDS_REFRESH_BEFORE_PUBLISH, IDS_PUBLISHED_CHARTS},
    {RefreshTask, IDS_TYPE_REFRESH, IDS_REFRESH_BEFORE_PUBLISH, IDS_REFRESHED_CHARTS},
    {PushTask, IDS_TYPE_PUSH, IDS_REFRESH_BEFORE_PUSH, IDS_PUSHED_CHARTS},
};

const CTypeTexts* TextsOf(int type) {
  for (const CTypeTexts& texts : kTypeTexts)
    if (texts.type == type) return &texts;
  return nullptr;
}

// The date as the locale writes a date and time ("%c"); empty for none.
CString ShortcutDate(double date) {
  COleDateParts parts;
  if (date == 0 || !OleDateToParts(date, parts)) return {};
  std::tm when{};
  when.tm_year = parts.year - 1900, when.tm_mon = parts.month - 1, when.tm_mday = parts.day;
  when.tm_hour = parts.hour, when.tm_min = parts.minute, when.tm_sec = parts.second;
  when.tm_isdst = -1;
  std::mktime(&when);
  char text[128];
  return std::strftime(text, sizeof text, "%c", &when) ? FromUtf8(text) : CString();
}

CString Extension(const CString& path) {
  const int dot = path.ReverseFind(u'.');
  return dot >= 0 ? path.Mid(dot + 1) : CString();
}

int Order(long a, long b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

BEGIN_MESSAGE_MAP(CNewTaskDialog, ETSLayoutDialog)
ON_CBN_SELCHANGE(CNewTaskDialog::IDC_TYPE, OnTaskTypeChanged)
ON_BN_CLICKED(CNewTaskDialog::IDC_REFRESH, OnRefreshBeforePublish)
ON_BN_CLICKED(CNewTaskDialog::IDC_ADD, OnAdd)
ON_BN_CLICKED(CNewTaskDialog::IDC_DELETE, OnDelete)
ON_COMMAND(CNewTaskDialog::ID_VIEW_LARGE_ICONS, OnViewLargeIcons)
ON_COMMAND(CNewTaskDialog::ID_VIEW_LIST, OnViewList)
ON_COMMAND(CNewTaskDialog::ID_VIEW_DETAILS, OnViewDetails)
END_MESSAGE_MAP()

CNewTaskDialog::CNewTaskDialog(ShortcutsListData& data, XTask& task, CWnd* parent, bool runMode)
    : ETSLayoutDialog(kNewTaskTemplate, parent),
      m_list(std::make_unique<CListCtrl>()),
      m_quiet(task.shortcut ? task.quiet : 0),
      m_refresh(task.refreshFirst),
      m_runMode(runMode),
      m_task(task),
      m_data(data) {}

CNewTaskDialog::~CNewTaskDialog() = default;

int CNewTaskDialog::GetHelpID() {
  if (m_runMode) return 213;
  return m_title == SchedulerString(IDS_NEW_TASK_TITLE) ? 45 : 65;
}

void CNewTaskDialog::DoDataExchange(CDataExchange* exchange) {
  DDX_Check(exchange, IDC_QUIET, m_quiet);
  DDX_Check(exchange, IDC_LAUNCH, m_launch);
}

BOOL CNewTaskDialog::OnInitDialog() {
  ETSLayoutDialog::OnInitDialog();
  LinkSchedulerResources();
  m_list->SubclassDlgItem(IDC_SHORTCUTS, this);
  m_header.SubclassWindow(m_list->GetHeaderHwnd());
  m_list->SetSingleSelection(!m_runMode);
  ShowControl(IDC_LAUNCH, m_runMode);

  m_views = std::make_unique<CZTStaticToolBar>();
  if (m_views->LoadToolBar(IDR_SHORTCUT_VIEWS, IDR_SHORTCUT_VIEWS))
    m_views->Subclass(IDC_VIEWS, this, CZTToolBarBase::kFlatLook, CBRS_TOOLTIPS);
  m_views->SetOwner(this);

  if (!m_title.IsEmpty()) SetWindowText(m_title);
  m_list->SetImageList(&m_data.SmallImages(), LVSIL_SMALL);
  m_list->SetImageList(&m_data.LargeImages(), LVSIL_NORMAL);
  m_list->InsertColumn(0, SchedulerString(IDS_COLUMN_FILE_NAME));
  m_list->InsertColumn(1, SchedulerString(IDS_COLUMN_FILE_PATH));

  m_types = static_cast<CComboBox*>(GetDlgItem(IDC_TYPE));
  for (const CTypeTexts& texts : kTypeTexts) {
    if (m_runMode && texts.type == RefreshTask) continue;
    m_types->SetItemData(m_types->AddString(SchedulerString(texts.name)), DWORD_PTR(texts.type));
  }
  CWinApp* app = AfxGetApp();
  if (m_runMode) {
    ShowControl(IDC_TYPE_LABEL, false);
    const int stored = app ? int(app->GetProfileInt(u"Publisher", u"TaskMode", 0)) : 0;
    SelectTaskType(stored == PushTask ? PushTask : PublishTask, false, true);
  } else if (!m_task.shortcut) {
    SelectTaskType(PublishTask, false, true);
  } else if (const TaskType type = TaskTypeOf(*m_task.shortcut); type != NoTaskType) {
    SelectTaskType(type, false, true);
  }
  FillList(m_runMode ? nullptr : m_task.shortcut);

  ApplyView(app ? int(app->GetProfileInt(u"Scheduler", u"ShortcutsListView", 1)) : 1);
  if (m_runMode) GetDlgItem(IDOK)->SetWindowText(SchedulerString(IDS_RUN_BUTTON));

  Layout().AddItem(IDC_SHORTCUTS, 0, 0, 1, 1);
  Layout().AddItem(IDC_VIEWS, 1, 0, 1, 0);
  for (int id : {IDC_ADD, IDC_DELETE, IDOK, IDCANCEL}) Layout().AddItem(id, 1, 1, 1, 1);
  for (int id : {IDC_QUIET, IDC_REFRESH, IDC_LAUNCH}) Layout().AddItem(id, 0, 1, 0, 1);
  UpdateLayout();
  return TRUE;
}

void CNewTaskDialog::ShowControl(int id, bool show) {
  if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

int CNewTaskDialog::CurrentType() const {
  const int item = m_types ? m_types->GetCurSel() : -1;
  return item < 0 ? NoTaskType : int(m_types->GetItemData(item));
}

bool CNewTaskDialog::IsRefreshLayout() const { return !m_runMode && CurrentType() == RefreshTask; }

void CNewTaskDialog::SelectTaskType(int type, bool refill, bool force) {
  if (!m_types || (!force && CurrentType() == type)) return;
  int found = -1;
  for (int item = 0; item < m_types->GetCount(); ++item)
    if (int(m_types->GetItemData(item)) == type) found = item;
  if (found < 0) return;
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(u"Publisher", u"TaskMode", type);
  m_types->SetCurSel(found);
  if (refill) FillList(nullptr);
  SetLabels(type);
}

void CNewTaskDialog::SetLabels(int type) {
  const CTypeTexts* texts = TextsOf(type);
  if (!texts) return;
  GetDlgItem(IDC_REFRESH)->SetWindowText(SchedulerString(texts->refresh));
  GetDlgItem(IDC_LIST_LABEL)->SetWindowText(SchedulerString(texts->list));
}

void CNewTaskDialog::OnTaskTypeChanged() {
  const int type = CurrentType();
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(u"Publisher", u"TaskMode", type);
  FillList(nullptr);
}

void CNewTaskDialog::InsertLayoutColumns() {
  const bool refresh = IsRefreshLayout();
  std::vector<UINT> headings;
  if (refresh) headings = {IDS_COLUMN_LAST_UPDATED, IDS_COLUMN_BOX_COUNT};
  else headings = {IDS_COLUMN_SOURCE_FILE, IDS_COLUMN_PUBLISH_DATE, IDS_COLUMN_BOX_COUNT};
  for (size_t i = 0; i < headings.size(); ++i) m_list->InsertColumn(int(2 + i), SchedulerString(headings[i]));
}

ShortcutsRecord* CNewTaskDialog::RowRecord(int row) const {
  return row < 0 ? nullptr : reinterpret_cast<ShortcutsRecord*>(m_list->GetItemData(row));
}

void CNewTaskDialog::AddRow(int position, ShortcutsRecord& record) {
  const bool refresh = IsRefreshLayout();
  const CString& shown = record.m_OutputSourceName.IsEmpty() ? record.m_InputSourceName : record.m_OutputSourceName;
  const CString extension = Extension(record.m_OutputSourceName);
  const int image = refresh || extension.IsEmpty() ? 0 : m_data.GetIconIndex(extension);
  const int row = m_list->InsertItem(position, GetFileNamePart(shown), image);
  m_list->SetItemData(row, DWORD_PTR(&record));
  m_list->SetItemText(row, 1, GetFolderPart(shown));
  int column = 2;
  if (!refresh) m_list->SetItemText(row, column++, GetFileNamePart(record.m_InputSourceName));
  m_list->SetItemText(row, column++, ShortcutDate(record.m_Date.value));
  m_list->SetItemText(row, column,
                      m_data.FormatBoxCount(refresh ? record.m_OutputSourceName : record.m_InputSourceName));
}

void CNewTaskDialog::FillList(ShortcutsRecord* select) {
  if (!select) select = RowRecord(m_list->GetNextItem(-1, LVNI_SELECTED));
  const bool refresh = IsRefreshLayout();
  const int type = m_runMode || CurrentType() != NoTaskType ? CurrentType() : NoTaskType;
  m_list->DeleteAllItems();
  while (m_list->GetColumnCount() > 2) m_list->DeleteColumn(2);
  InsertLayoutColumns();
  SetLabels(type);
  for (const auto& record : m_data.Shortcuts())
    if (TaskTypeOf(*record) == type && type != NoTaskType) AddRow(m_list->GetItemCount(), *record);
  for (int column = 0; column < m_list->GetColumnCount(); ++column) m_list->SetColumnWidth(column, kColumnWidth);
  ShowControl(IDC_QUIET, !refresh);
  ShowControl(IDC_REFRESH, !refresh);
  ShowControl(IDC_ADD, refresh);

  int selected = -1;
  for (int row = 0; row < m_list->GetItemCount(); ++row)
    if (RowRecord(row) == select) selected = row;
  if (selected >= 0) {
    m_list->SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list->EnsureVisible(selected, FALSE);
  } else {
    select = nullptr;
  }
  UpdateData(FALSE);
  m_list->SortItems(&CNewTaskDialog::CompareShortcuts, DWORD_PTR(this));
  ShowSortMark();
  UpdateControls(select);
}

void CNewTaskDialog::ShowSortMark() {
  for (int column = 0; column < m_list->GetColumnCount(); ++column) m_header.SetSortArrow(column, 0);
  // The refresh layout has no source-file column and shows the later ones one place left.
  int shown = m_sortColumn;
  if (IsRefreshLayout()) {
    if (m_sortColumn == 2) shown = -1;
    else if (m_sortColumn >= 3) shown = m_sortColumn - 1;
  }
  if (shown >= 0) m_header.SetSortArrow(shown, m_sortDirection ? HDF_SORTDOWN : HDF_SORTUP);
}

int CNewTaskDialog::CompareShortcuts(LPARAM first, LPARAM second, LPARAM context) {
  const auto* dialog = reinterpret_cast<const CNewTaskDialog*>(context);
  const auto* a = reinterpret_cast<const ShortcutsRecord*>(first);
  const auto* b = reinterpret_cast<const ShortcutsRecord*>(second);
  const bool refresh = dialog->IsRefreshLayout();
  int result = 0;
  switch (dialog->m_sortColumn) {
    case 0: result = GetFileNamePart(a->m_OutputSourceName).CompareNoCase(GetFileNamePart(b->m_OutputSourceName)); break;
    case 1: result = a->m_OutputSourceName.CompareNoCase(b->m_OutputSourceName); break;
    case 2: result = GetFileNamePart(a->m_InputSourceName).CompareNoCase(GetFileNamePart(b->m_InputSourceName)); break;
    case 3:
      result = a->m_Date.value == b->m_Date.value ? 0 : a->m_Date.value < b->m_Date.value ? -1 : 1;
      break;
    case 4: {
      ShortcutsListData& data = dialog->m_data;
      result = refresh ? Order(data.GetBoxCount(a->m_OutputSourceName), data.GetBoxCount(b->m_OutputSourceName))
                       : Order(data.GetBoxCount(a->m_InputSourceName), data.GetBoxCount(b->m_InputSourceName));
      break;
    }
    default: break;
  }
  return dialog->m_sortDirection ? -result : result;
}

void CNewTaskDialog::OnColumnClick(int column) {
  if (IsRefreshLayout() && column >= 2) ++column;
  if (column == m_sortColumn) {
    m_sortDirection = m_sortDirection ? 0 : 1;
  } else {
    m_sortColumn = column;
    m_sortDirection = 0;
  }
  m_list->SortItems(&CNewTaskDialog::CompareShortcuts, DWORD_PTR(this));
  ShowSortMark();
}

bool CNewTaskDialog::QualifiesForRefresh(const ShortcutsRecord& record) {
  const bool kind = (record.m_Target >= 1 && record.m_Target <= 9) || record.m_Target == kPushShortcut;
  return kind && m_data.IsNotRefreshable(record.m_InputSourceName) == 0;
}

int CNewTaskDialog::RefreshableSelection() {
  int qualifying = 0, selected = 0;
  for (int row = m_list->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list->GetNextItem(row, LVNI_SELECTED)) {
    ++selected;
    if (const ShortcutsRecord* record = RowRecord(row); record && QualifiesForRefresh(*record)) ++qualifying;
  }
  if (qualifying == 0) return 0;
  return qualifying == selected ? 1 : 2;
}

void CNewTaskDialog::UpdateControls(ShortcutsRecord* changed) {
  const int last = [this] {
    int found = -1;
    for (int row = m_list->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list->GetNextItem(row, LVNI_SELECTED))
      found = row;
    return found;
  }();
  const bool selection = last >= 0;
  auto* refresh = static_cast<CButton*>(GetDlgItem(IDC_REFRESH));
  if (!m_runMode) {
    refresh->EnableWindow(selection && changed && QualifiesForRefresh(*changed));
    refresh->SetCheck(m_refresh ? BST_CHECKED : BST_UNCHECKED);
  } else {
    const int qualifying = RefreshableSelection();
    refresh->EnableWindow(qualifying != 0);
    if (qualifying == 1) refresh->SetCheck(m_refresh ? BST_CHECKED : BST_UNCHECKED);
    else refresh->SetCheck(m_refresh ? BST_INDETERMINATE : BST_UNCHECKED);
    XZTDbMgr* database = SchedulerDatabase();
    if (const ShortcutsRecord* record = RowRecord(last); record && database) {
      const CString launch = database->GetParamValueW(record->m_TemplateID, kLaunchParameter, 0);
      if (!launch.IsEmpty()) static_cast<CButton*>(GetDlgItem(IDC_LAUNCH))->SetCheck(std::atoi(ToUtf8(launch.str()).c_str()) != 0);
    }
    GetDlgItem(IDC_LAUNCH)->EnableWindow(selection);
  }
  for (int id : {int(IDOK), IDC_QUIET, IDC_DELETE}) GetDlgItem(id)->EnableWindow(selection);
}

void CNewTaskDialog::OnRefreshBeforePublish() {
  m_refresh = !m_refresh;
  if (m_runMode) UpdateControls(nullptr);
  else static_cast<CButton*>(GetDlgItem(IDC_REFRESH))->SetCheck(m_refresh ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CNewTaskDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* notice = reinterpret_cast<const NMLISTVIEW*>(lParam);
  if (notice && int(wParam) == IDC_SHORTCUTS) {
    if (notice->hdr.code == LVN_COLUMNCLICK) OnColumnClick(notice->iSubItem);
    else if (notice->hdr.code == LVN_ITEMCHANGED && (notice->uChanged & LVIF_STATE) &&
             ((notice->uNewState ^ notice->uOldState) & LVIS_SELECTED))
      UpdateControls(RowRecord(notice->iItem));
  }
  return ETSLayoutDialog::OnNotify(wParam, lParam, result);
}

void CNewTaskDialog::ApplyView(int view) {
  m_list->SetView(view == 0 ? LV_VIEW_ICON : LV_VIEW_DETAILS);
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(u"Scheduler", u"ShortcutsListView", view);
  if (!m_views) return;
  m_views->CheckButton(ID_VIEW_LARGE_ICONS, view == 0);
  m_views->CheckButton(ID_VIEW_LIST, view == 2 || view == 3);
  m_views->CheckButton(ID_VIEW_DETAILS, view == 1);
}

void CNewTaskDialog::ShowError(UINT id, const CString& argument) {
  AfxShowMessageBox(this, SchedulerString(id, {argument}), nullptr, MB_OK | MB_ICONERROR);
}

void CNewTaskDialog::OnAdd() {
  CFileDialog dialog(TRUE, u".ztx", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                     SchedulerString(IDS_ZTX_FILTER).GetString(), this);
  if (dialog.DoModal() == IDOK) AddChart(dialog.GetPathName());
}

void CNewTaskDialog::AddChart(const CString& path) {
  const int schedulable = m_data.CanSchedule(path);
  if (schedulable == 0 || schedulable != 1)
    AfxShowMessageBox(this, SchedulerString(schedulable == 0 ? IDS_PROTECTED_FILE : IDS_FILE_NOT_FOUND), nullptr,
                      MB_OK | MB_ICONWARNING);
  if (m_data.IsNotRefreshable(path) != 0) {
    AfxShowMessageBox(this, SchedulerString(IDS_NOT_REFRESHABLE), nullptr, MB_OK | MB_ICONWARNING);
    return;
  }
  for (int row = 0; row < m_list->GetItemCount(); ++row)
    if (const ShortcutsRecord* record = RowRecord(row); record && record->m_OutputSourceName.CompareNoCase(path) == 0) {
      m_list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      return;
    }
  ShortcutsList& shortcuts = m_data.Shortcuts();
  ShortcutsRecord& record = **shortcuts.Insert(shortcuts.begin(), m_data.MakeRefreshableRecord(path));
  AddRow(0, record);
  m_list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  if (XZTDbMgr* database = SchedulerDatabase()) database->AddRefreshableProject(path);
}

void CNewTaskDialog::OnDelete() {
  XZTDbMgr* database = SchedulerDatabase();
  int selected = 0;
  for (int row = m_list->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list->GetNextItem(row, LVNI_SELECTED))
    ++selected;
  if (selected == 0 || !database) return;
  if (AfxShowMessageBox(this, SchedulerString(selected > 1 ? IDS_ASK_REMOVE_ITEMS : IDS_ASK_REMOVE_ITEM), nullptr,
                        MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  std::vector<ShortcutsRecord*> removed;
  for (int row = m_list->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list->GetNextItem(row, LVNI_SELECTED))
    if (ShortcutsRecord* record = RowRecord(row)) removed.push_back(record);
  for (ShortcutsRecord* record : removed) {
    if (m_runMode || CurrentType() != RefreshTask) database->DeleteShortcut(*record, false, true);
    else database->DeleteRefreshableProject(record->m_OutputSourceName);
    m_data.RemoveShortcut(record);
  }
  FillList(nullptr);
}

void CNewTaskDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  const int row = m_list->GetNextItem(-1, LVNI_SELECTED);
  ShortcutsRecord* record = RowRecord(row);
  if (!record) return;
  if (m_runMode) return RunSelected();
  OkScheduler(*record);
}

void CNewTaskDialog::OkScheduler(ShortcutsRecord& record) {
  const bool refresh = CurrentType() == RefreshTask;
  const CString& file = refresh ? record.m_OutputSourceName : record.m_InputSourceName;
  if (!FileExists(file)) return ShowError(IDS_NO_INPUT_FILE, file);
  if (refresh && m_data.IsNotRefreshable(record.m_OutputSourceName) != 0)
    return ShowError(IDS_FILE_NOT_REFRESHABLE, record.m_OutputSourceName);
  if (m_data.CanSchedule(file) == 0) return ShowError(IDS_PROTECTED_FILE);
  m_task.refreshFirst = m_refresh;
  m_task.quiet = m_quiet != 0;
  m_task.shortcut = &record;
  EndDialog(IDOK);
}

void CNewTaskDialog::RunSelected() {
  std::vector<ShortcutsRecord*> chosen;
  for (int row = m_list->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list->GetNextItem(row, LVNI_SELECTED))
    if (ShortcutsRecord* record = RowRecord(row)) chosen.push_back(record);
  IParamRunnerHost* host = SchedulerRunnerHost();
  for (size_t i = 0; i < chosen.size(); ++i) {
    const ShortcutsRecord& record = *chosen[i];
    if (!record.m_InputSourceName.IsEmpty() && !FileExists(record.m_InputSourceName)) {
      ShowError(IDS_NO_INPUT_FILE, record.m_InputSourceName);
      continue;
    }
    if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(kRunPause));
    CParamRunner runner;
    runner.SetFromShortcut(record, CString(), CString());
    runner.m_bFlagY = runner.m_bCloseOnError = m_quiet != 0;
    runner.m_nNoLaunch = m_launch ? 2 : 1;
    runner.m_bAlsoRefresh = m_refresh && m_data.IsNotRefreshable(record.m_InputSourceName) == 0;
    runner.m_bRefreshToTemp = false;
    const int result = host ? runner.RunNow(*host) : int(CParamRunner::ResFailed);
    if (result == CParamRunner::ResFailed && !m_quiet) ShowError(IDS_PUBLISH_FAILED, record.m_InputSourceName);
  }
  EndDialog(IDOK);
}

void RunShortcutsNow(CWnd* mainWindow) {
  ShortcutsListData data;
  data.CreateImageLists();
  XZTDbMgr* database = SchedulerDatabase();
  if (!database) {
    AfxShowMessageBox(mainWindow, SchedulerString(IDS_NO_DATABASE), nullptr, MB_OK | MB_ICONERROR);
    return;
  }
  data.SetDatabase(database);
  database->GetShortcutList(data.Shortcuts(), EIPTarget(-2));
  XTask task;
  CNewTaskDialog dialog(data, task, mainWindow, true);
  dialog.SetTitle(SchedulerString(IDS_PUBLISHER_TITLE));
  dialog.DoModal();
}
