// The scheduler's binding of its tasks to their unit files: creating a task with a free number,
// recognising the program's own tasks and reading their command line back, writing a task's
// command line and name, the status of its last run, and the watched unit folder.
#include <ctime>
#include <memory>

#include "ZTViewCtrl/FileWatch.h"
#include "platform/ByteIO.h"
#include "platform/OleDate.h"
#include "platform/Registry.h"
#include "platform/ui/WinApp.h"
#include "runner/ParamRunner.h"
#include "scheduler/SchedulerDialog.h"
#include "scheduler/SchedulerHost.h"
#include "scheduler/SchedulerStrings.h"
#include "scheduler/ServiceManager.h"

namespace {

constexpr int kNumberAttempts = 100;
constexpr size_t kLogHeaderSize = 13;
constexpr const char16_t* kProgramName = u"zentara7";

// What a task's run left: when it ended, whether it succeeded and what it ran.
struct CRunLog {
  double date = 0;
  bool success = false;
  CString text;
};

// False when there is no log or it is shorter than its header; a text whose length does not
// match the value's size is taken as empty.
bool ReadRunLog(int32_t number, CRunLog& log) {
  CWinApp* app = AfxGetApp();
  char name[16];
  std::snprintf(name, sizeof name, "data%02X", unsigned(number));
  BYTE* data = nullptr;
  UINT size = 0;
  if (!app || !app->GetProfileBinary(u"ShortcutsLog", FromUtf8(name), &data, &size)) return false;
  const std::unique_ptr<BYTE[]> owned(data);
  if (size < kLogHeaderSize) return false;
  CByteReader in(data, size);
  uint8_t success = 0;
  uint32_t length = 0;
  in.F64(log.date);
  in.U8(success);
  in.U32(length);
  log.success = success != 0;
  if (uint64_t(size) != kLogHeaderSize + 2 * uint64_t(length)) return true;
  std::u16string text(length, u'\0');
  for (char16_t& unit : text) {
    uint16_t value = 0;
    in.U16(value);
    unit = value;
  }
  log.text = CString(text.c_str());
  return true;
}

// Unix seconds as a local OLE date, as the run log writes its time.
double LocalOleDate(int64_t seconds) {
  const std::time_t time = std::time_t(seconds);
  std::tm local{};
  localtime_r(&time, &local);
  return PartsToOleDate({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_sec});
}

// A refreshable chart, or the placeholder of a refresh task whose chart is no longer listed.
bool IsRefreshRecord(const ShortcutsRecord& shortcut) {
  return shortcut.m_Target == kRefreshableChart || (shortcut.m_Target == kMissingShortcut && shortcut.m_ID == -1);
}

CString Decimal(long value) { return FromUtf8(std::to_string(value)); }

// The task's switches as the command-line runner writes them.
CString TaskParameters(const XTask& task) {
  CParamRunner runner;
  const ShortcutsRecord& shortcut = *task.shortcut;
  runner.m_nTaskId = task.number;
  runner.m_bCloseOnError = true;
  if (IsRefreshRecord(shortcut)) {
    runner.m_nCommand = CParamParser::CmdRefresh;
    runner.m_strFirstFile = shortcut.m_OutputSourceName;
    return runner.CreateParamString();
  }
  runner.SetFromShortcut(shortcut, CString(), CString());
  runner.m_bFlagY = true;
  runner.m_nNoLaunch = task.quiet ? 1 : 0;
  runner.m_bAlsoRefresh = task.refreshFirst;
  runner.m_bRefreshToTemp = task.refreshFirst && task.refreshToTemp;
  runner.m_bHasTopRecord = task.topRecord;
  runner.m_nTopRecordId = task.topRecordId;
  runner.m_TopRecordData = task.topRecordPath;
  return runner.CreateParamString();
}

}  // namespace

std::shared_ptr<CAutoTask> CSchedulerDialog::CreateWorkItem(int32_t& number) {
  if (!m_folder || !m_folder->Open()) return nullptr;
  std::shared_ptr<CAutoTask> task;
  for (int attempt = 0; attempt < kNumberAttempts && !task; ++attempt)
    task = m_folder->NewWorkItem(CAutoTask::StemOf(++m_nextNumber));
  if (!task) return nullptr;
  number = m_nextNumber;
  task->SetApplicationName(m_programPath);
  task->SetFlags(task->GetFlags() & ~CAutoTask::kDisabled);
  task->SetRegistryRoot(RegistryFolder());
  if (!SaveTask(task.get())) return nullptr;
  WatchTaskFolder(task.get());
  return task;
}

void CSchedulerDialog::LoadTasks() {
  if (!m_folder) return;
  bool disabledAny = false;
  const size_t prefix = std::strlen(CAutoTask::kUnitPrefix);
  for (const std::string& stem : m_folder->Enum()) {
    const std::shared_ptr<CAutoTask> task = m_folder->Activate(stem);
    if (task) AddTaskFromScheduler(task, int32_t(std::atoi(stem.c_str() + prefix)), disabledAny);
  }
  if (disabledAny) AfxShowMessageBox(this, SchedulerString(IDS_TASKS_DISABLED), nullptr, MB_OK | MB_ICONEXCLAMATION);
}

void CSchedulerDialog::AddTaskFromScheduler(const std::shared_ptr<CAutoTask>& task, int32_t number,
                                            bool& disabledAny) {
  const CString application = task->GetApplicationName();
  if (GetFileNamePart(application).CompareNoCase(kProgramName) != 0) return;
  CParamRunner parsed;
  if (parsed.ParseLine(task->GetParameters().GetString(), false) != CParamParser::ErrNone) return;
  const bool refresh = parsed.m_nCommand == CParamParser::CmdRefresh;
  if (!refresh && parsed.m_nCommand != CParamParser::CmdShortcut) return;
  WatchTaskFolder(task.get());

  ShortcutsRecord* shortcut = nullptr;
  for (const auto& record : Shortcuts())
    if (refresh ? record->m_OutputSourceName.CompareNoCase(parsed.m_strFirstFile) == 0
                : record->m_ID == parsed.m_nShortcutId)
      shortcut = record.get();
  if (!shortcut) {
    // The task keeps what its command line names; the placeholder goes with the dialog.
    ShortcutsRecord placeholder = refresh ? MakeRefreshableRecord(parsed.m_strFirstFile) : ShortcutsRecord();
    placeholder.m_Target = kMissingShortcut;
    placeholder.m_ID = refresh ? -1 : parsed.m_nShortcutId;
    placeholder.m_Title = Decimal(parsed.m_nShortcutId);
    if (!refresh) placeholder.m_InputSourceName = parsed.m_strFile;
    shortcut = &Removed().AddTail(placeholder);
  }

  XTask& added = m_tasks.emplace_back();
  if (!FileExists(application)) {
    if (!(task->GetFlags() & CAutoTask::kDisabled)) {
      task->SetFlags(task->GetFlags() | CAutoTask::kDisabled);
      disabledAny = true;
    }
    added.wrongApplication = true;
  }
  added.shortcut = shortcut;
  added.task = task;
  added.number = number;
  added.quiet = parsed.m_nNoLaunch == 1;
  added.topRecordId = parsed.m_nTopRecordId;
  added.topRecordPath = parsed.m_TopRecordData;
  added.topRecord = parsed.m_bHasTopRecord;
  if (!refresh) {
    added.inputOverride = parsed.m_strFile;
    added.outputOverride = parsed.m_strSecondFile;
  }
  added.refreshFirst = !refresh && parsed.m_bAlsoRefresh;
  added.refreshToTemp = parsed.m_bRefreshToTemp;
  bool running = false;
  added.status = GetRunStatus(task.get(), number, shortcut, running);
  added.name = task->GetComment().IsEmpty() ? shortcut->m_Title : task->GetComment();
  WriteTask(AddRow(int(m_tasks.size()) - 1));
}

int CSchedulerDialog::AddRow(int index) {
  const int row = m_list.InsertItem(m_list.GetItemCount(), u"", m_tasks[size_t(index)].status);
  m_list.SetItemData(row, DWORD_PTR(index + 1));
  return row;
}

void CSchedulerDialog::WriteTask(int row, int index) {
  if (index < 0) index = int(m_list.GetItemData(row)) - 1;
  if (index < 0 || index >= int(m_tasks.size())) return;
  XTask& task = m_tasks[size_t(index)];
  const ShortcutsRecord& shortcut = *task.shortcut;
  m_list.SetItemText(row, ColName, task.name);
  m_list.SetItemText(row, ColSchedule, GetScheduleText(task.task.get()));
  m_list.SetItemText(row, ColFile, shortcut.m_OutputSourceName);
  m_list.SetItemText(row, ColSource, shortcut.m_InputSourceName);
  m_list.SetItemText(row, ColOutput, shortcut.m_OutputSourceName);
  m_list.SetItemText(row, ColBoxCount, FormatBoxCount(IsRefreshRecord(shortcut) ? shortcut.m_OutputSourceName
                                                                                   : shortcut.m_InputSourceName));
  UpdateStatusCell(row, index);
  task.task->SetParameters(TaskParameters(task));
  task.task->SetComment(task.name);
  m_writing = true;
  m_list.SetCheck(row, !(task.task->GetFlags() & CAutoTask::kDisabled));
  m_writing = false;
}

CString CSchedulerDialog::GetScheduleText(const CAutoTask* task) {
  const auto& triggers = task->Triggers();
  if (triggers.empty()) return SchedulerString(IDS_TASK_NOT_SCHEDULED);
  if (triggers.size() > 1) return SchedulerString(IDS_MULTIPLY_SCHEDULED);
  return triggers.front().Text();
}

void CSchedulerDialog::UpdateStatusCell(int row, int index) {
  static constexpr UINT kStatusTexts[] = {IDS_STATUS_NOT_STARTED, IDS_STATUS_RUNNING, IDS_STATUS_COULD_NOT_START,
                                          IDS_STATUS_FAILED, IDS_STATUS_SUCCESS};
  const int32_t status = m_tasks[size_t(index)].status;
  if (status < NotStarted || status > Success) return;
  m_list.SetItemText(row, ColStatus, SchedulerString(kStatusTexts[status]));
  m_list.SetItemImage(row, status);
}

int32_t CSchedulerDialog::GetRunStatus(CAutoTask* task, int32_t number, const ShortcutsRecord* shortcut,
                                       bool& running) {
  running = false;
  const CServiceState state = CUserServiceManager::GetState(task->ServiceName());
  if (!state.answered) return CouldNotStart;
  if (state.IsActive()) {
    running = true;
    return RunningOrUnknown;
  }
  if (state.startTime == 0) return NotStarted;
  if (state.FailedToStart()) return CouldNotStart;
  CRunLog log;
  if (!ReadRunLog(number, log)) return RunningOrUnknown;
  if (LocalOleDate(state.startTime) > log.date) return RunningOrUnknown;
  const CString ran = !shortcut ? CString()
                      : IsRefreshRecord(*shortcut) ? shortcut->m_OutputSourceName
                                                   : Decimal(shortcut->m_ID);
  if (log.text.CompareNoCase(ran) != 0) return NotStarted;
  return log.success ? Success : Failed;
}

bool CSchedulerDialog::SaveTask(CAutoTask* task) { return task && task->Save(); }

bool CSchedulerDialog::ReloadTask(CAutoTask* task) { return task && task->Load(); }

CString CSchedulerDialog::GetTaskFilePath(const CAutoTask* task) {
  return task ? FromUtf8(task->TimerPath()) : CString();
}

void CSchedulerDialog::WatchTaskFolder(const CAutoTask* task) {
  const CString path = GetTaskFilePath(task);
  const int separator = path.ReverseFind(u'/');
  if (separator <= 0) return;
  if (m_fileWatch) m_fileWatch->AddWatchItem(path.Left(separator + 1).GetString(), GetSafeHwnd(), nullptr, FALSE, 0);
  PostMessage(CFileWatch::GetNotifyMessage());
}
