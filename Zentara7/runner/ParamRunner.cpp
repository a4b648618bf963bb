#include "runner/ParamRunner.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "VLZtxx/files/ProjectFiles.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "ZTViewCtrl/FormatCheck.h"
#include "ZTViewCtrl/XChartApp.h"
#include "document/ModelStrings.h"
#include "platform/ByteIO.h"
#include "platform/OleDate.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "runner/RunnerParams.h"
#include "runner/RunnerStrings.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace fs = std::filesystem;

namespace {

// The engine's results up to this one are successes.
constexpr LONG kLastReadSuccess = 9;
// The switch "-c": the run writes the chart and opens no document of it.
constexpr int32_t kNoLaunch = 1;
// A shortcut's target kinds that are no publisher.
constexpr short kImportTarget = 0, kPushTarget = 11;
// The adapter whose pushes write text or spreadsheet files.
constexpr const WCHAR* kTextAdapterId = u"2";

fs::path PathOf(const CString& path) { return fs::path(ToUtf8(path.str())); }
CString TextOf(const fs::path& path) { return FromUtf8(path.string()); }
CString Decimal(long long value) { return FromUtf8(std::to_string(value)); }

CString FullPath(const CString& path) {
  if (path.IsEmpty()) return path;
  std::error_code error;
  const fs::path full = fs::absolute(PathOf(path), error);
  return error ? path : TextOf(full.lexically_normal());
}

bool IsReadableFile(const CString& path) {
  std::error_code error;
  return !path.IsEmpty() && fs::is_regular_file(PathOf(path), error);
}

// An empty project for the hub, without undo records, read from the file; null when unreadable.
XPtr<XProject> ReadProject(const CString& path) {
  XPtr<XProject> project;
  if (XCreateProject(&project, AfxGetChartApp(), false, nullptr) > kLastReadSuccess || !project) return nullptr;
  project->SetNotifyFlag(false);
  if (path.IsEmpty() || project->ReadFromFile(path, -1) > kLastReadSuccess) return nullptr;
  return project;
}

bool WriteProject(XProject* project, const CString& path, EFileType type, bool asSave) {
  return project && XSaveProjectFile(project, path, type, asSave) == 0;
}

// The adapters of the import engine; none without one.
std::vector<CRunnerAdapter> Adapters(IParamRunnerHost& host) {
  IRunnerImport* engine = host.GetImportEngine();
  return engine ? engine->LoadAdaptersInfo() : std::vector<CRunnerAdapter>();
}

CString CantOpenText(const CString& path) {
  CString text = ModelString(IDS_CANT_OPEN_FILE);
  text.Replace(u"%s", path);
  return text;
}


// Why a chart the run needs was not read: missing, or no project file, each naming the file; a
// project whose own reading failed has told its reason (a password), and gets the plain line.
CString UnreadableText(const CString& path) {
  const CString why = ForeignFileText(path.GetString());
  return why.IsEmpty() ? CantOpenText(path) : why;
}

CString AppCaption() {
  const CWinApp* app = AfxGetApp();
  return app && !app->m_pszAppName.IsEmpty() ? app->m_pszAppName : CString(u"Zentara7");
}

}  // namespace

int CParamRunner::Run(IParamRunnerHost& host) {
  int result = ResNotAJob;
  switch (m_nCommand) {
    case CmdNew: host.SetNewDocumentKind(1); return ResNotAJob;
    case CmdNewTemplate: host.SetNewDocumentKind(2); return ResNotAJob;
    case CmdStartImport: host.SetNewDocumentKind(3); return ResNotAJob;
    case CmdOpen:
      if (!m_bQuiet) return ResNotAJob;
      result = RunOpen(host);
      break;
    case CmdPublish: result = RunPublish(host, m_nTargetKind, -1, -1); break;
    case CmdShortcut: result = RunShortcut(host); break;
    case CmdRefresh: result = RunRefresh(host); break;
    default: return ResNotAJob;
  }
  if (result != ResNotAJob && m_nTaskId > 0) WriteResultRecord(result);
  return result;
}

int CParamRunner::RunNow(IParamRunnerHost& host) { return host.RunCommandLineNested(*this); }

void CParamRunner::UpdateProjectParams(XProject* project) const {
  constexpr int kLaunchAfterPublish = 1101;
  if (!project || m_nNoLaunch == 0) return;
  XVariant launch;
  launch.SetTag4(m_nNoLaunch == 2 ? 1 : 0);
  project->SetParameterValue(kLaunchAfterPublish, -1, launch);
}

bool CParamRunner::CarriesJob() const {
  switch (m_nCommand) {
    case CmdPrint: case CmdPrintTo: case CmdPublish: case CmdShortcut: case CmdRefresh: return true;
    case CmdOpen: return m_bQuiet;
    default: return false;
  }
}

bool CParamRunner::AsksForJob(const CString& line) {
  const WCHAR* rest = line.GetString();
  for (bool first = true;; first = false) {
    CParamRunner probe;
    CConstiStr stopped;
    const EError error = probe.ParseLine(rest, first, &stopped);
    if (probe.CarriesJob() || probe.m_bQuiet) return true;
    if (error == ErrNone || stopped.GetLength() == 0) return false;
    rest = stopped.GetStart() + stopped.GetLength();
  }
}

bool CParamRunner::CountsAsSuccess(int result) {
  return result == ResDone || result == ResUpToDate || result == ResDoneEnd;
}

CString CParamRunner::WrongCommandLineMessage(const CString& line) {
  return RunnerString(IDS_WRONG_COMMAND_LINE, MaskPassword(line));
}

int CParamRunner::RunOpen(IParamRunnerHost& host) {
  // The adapter reads the input (-i), not the chart the import writes.
  const bool imported = RunImport(host, AdapterNameForFile(Adapters(host), m_strFile), -1, -1);
  if (!imported) return ResFailed;
  return m_nNoLaunch != 0 ? ResDoneEnd : ResDone;
}

int CParamRunner::RunShortcut(IParamRunnerHost& host) {
  XZTDbMgr* database = host.GetDbMgr();
  if (!database) {
    Explain(RunnerString(IDS_RUN_NO_DATABASE));
    return ResFailed;
  }
  ShortcutsRecord record;
  if (!database->GetShortcutRecord(record, m_nShortcutId)) {
    Explain(RunnerString(IDS_RUN_NO_SHORTCUT, Decimal(m_nShortcutId)));
    return ResFailed;
  }
  if (m_strFile.IsEmpty()) m_strFile = record.m_InputSourceName;
  if (m_strFirstFile.IsEmpty()) m_strFirstFile = record.m_InputSourceName;
  if (m_strSecondFile.IsEmpty()) m_strSecondFile = record.m_OutputSourceName;
  if (record.m_Target == kImportTarget) {
    const bool imported =
        RunImport(host, AdapterName(Adapters(host), record.m_Adapter), record.m_ID, record.m_TemplateID);
    return imported ? ResDone : ResStoredImportFailed;
  }
  if (record.m_Target == kPushTarget) return RunPushData(host, record, m_nShortcutId, record.m_TemplateID);
  return RunPublish(host, record.m_Target, m_nShortcutId, record.m_TemplateID);
}

int CParamRunner::RunRefresh(IParamRunnerHost& host) {
  XPtr<XProject> refreshed;
  int result = RefreshFile(host, m_strFirstFile, refreshed, false);
  if (CountsAsSuccess(result)) {
    const CString& target = m_bRefreshToTemp && !m_strSecondFile.IsEmpty() ? m_strSecondFile : m_strFile;
    result = WriteProject(refreshed.get(), target, eflByExtension, false) ? ResDone : ResFailed;
    if (result == ResFailed) Explain(RunnerString(IDS_RUN_NOT_WRITTEN, target));
  }
  if (m_bFromCommandLine && result == ResDone) return ResDoneEnd;
  if (m_bFromCommandLine && m_bCloseOnError) return ResFailedEnd;
  return result;
}

CRunDescription CParamRunner::Description(LONG firstValue, LONG secondValue) const {
  CRunDescription description;
  description.mode = m_nCommand == CmdShortcut ? 1 : m_bQuiet ? 4 : 0;
  description.quiet = m_bQuiet;
  description.inputSource = FullPath(m_strFile);
  description.output = FullPath(m_strFirstFile);
  description.furtherSource = m_strSecondFile;
  description.shortcutId = firstValue;
  description.templateId = secondValue;
  return description;
}

bool CParamRunner::RunImport(IParamRunnerHost& host, const CString& adapter, LONG firstValue, LONG secondValue) {
  CWaitCursor wait;
  XZTDbMgr* database = host.GetDbMgr();
  if (!database) {
    Explain(RunnerString(IDS_RUN_NO_DATABASE));
    return false;
  }
  XPtr<XProject> project;
  if (XCreateProject(&project, AfxGetChartApp(), false, nullptr) > kLastReadSuccess || !project) return false;
  project->SetNotifyFlag(false);
  CRunDescription description = Description(firstValue, secondValue);
  description.adapter = adapter;
  IRunnerImport* engine = host.GetImportEngine();
  if (!engine) {
    Explain(RunnerString(IDS_RUN_NO_IMPORT_ENGINE, m_strFile));
    return false;
  }
  if (!IsReadableFile(m_strFile)) {
    Tell(CantOpenText(m_strFile), MB_ICONERROR);
    return false;
  }
  CString output;
  const int answer = engine->Import(*database, project.get(), description, m_bCloseOnError, output);
  if (answer == -1 || answer == 2) {
    Explain(RunnerString(IDS_RUN_IMPORT_FAILED, m_strFile));
    return false;
  }
  if (m_nNoLaunch != 0 && !m_strTemplateFile.IsEmpty())
    host.ApplyTemplateFile(project.get(), m_strTemplateFile, m_nTemplateParts);
  // The chart opens as it would from its file, so that the one save writes what opening made of it.
  if (m_nNoLaunch != kNoLaunch) host.OpenProjectAsDocument(project.get(), output);
  return SaveImported(host, project.get(), output);
}

bool CParamRunner::SaveImported(IParamRunnerHost& host, XProject* project, const CString& output) {
  if (host.SaveOpenDocumentAs(output)) return true;
  if (WriteProject(project, output, eflProject7, true)) return true;
  Explain(RunnerString(IDS_RUN_NOT_WRITTEN, output));
  return false;
}

int CParamRunner::RefreshFile(IParamRunnerHost& host, const CString& chartPath, XPtr<XProject>& refreshed,
                              bool checkAge) {
  XPtr<XProject> project = ReadProject(chartPath);
  if (!project) {
    Explain(UnreadableText(chartPath));
    return ResFailed;
  }
  IRunnerRefresh* tools = host.GetRefreshTools();
  double lastRefresh = 0;
  if (!tools || !tools->GetLastRefreshTime(project.get(), lastRefresh)) {
    Explain(RunnerString(IDS_RUN_NO_REFRESH_SETTINGS, chartPath));
    return ResFailed;
  }
  if (checkAge && !(CurrentOleDate() > lastRefresh + host.GetRefreshObsolescencePeriod())) {
    refreshed = project;
    return ResUpToDate;
  }
  if (tools->Refresh(project.get(), refreshed, chartPath, !m_bCloseOnError)) return ResDone;
  Explain(RunnerString(IDS_RUN_REFRESH_FAILED, chartPath));
  return ResFailed;
}

XPtr<XProject> CParamRunner::ProjectToPublish(IParamRunnerHost& host) {
  if (m_bAlsoRefresh) {
    XPtr<XProject> refreshed;
    const int result = RefreshFile(host, m_strFirstFile, refreshed, true);
    if (CountsAsSuccess(result)) {
      if (refreshed && !m_bRefreshToTemp && result != ResUpToDate &&
          !WriteProject(refreshed.get(), m_strFirstFile, eflByExtension, false))
        Explain(RunnerString(IDS_RUN_NOT_WRITTEN, m_strFirstFile));
      return refreshed;
    }
    if (!(m_nNoLaunch != 0 && m_bCloseOnError)) Tell(RunnerString(IDS_FAILED_TO_REFRESH, m_strFile), MB_ICONWARNING);
  }
  XPtr<XProject> project = ReadProject(m_strFile);
  if (!project) {
    Explain(UnreadableText(m_strFile));
  }
  return project;
}

void CParamRunner::FindShortcut(XZTDbMgr& database, int targetKind, LONG& shortcutId, LONG& templateId) {
  if (!m_bFlagU || shortcutId >= 0) return;
  ShortcutsList shortcuts;
  database.GetShortcutList(shortcuts, EIPTarget(targetKind));
  const ShortcutsRecord* chosen = nullptr;
  for (const auto& shortcut : shortcuts) {
    if (!PathsEqual(shortcut->m_InputSourceName, m_strFirstFile)) continue;
    if (!chosen) chosen = shortcut.get();
    if (PathsEqual(shortcut->m_OutputSourceName, m_strSecondFile)) {
      chosen = shortcut.get();
      break;
    }
  }
  if (!chosen) return;
  shortcutId = chosen->m_ID;
  templateId = chosen->m_TemplateID;
  if (m_strSecondFile.IsEmpty()) m_strSecondFile = chosen->m_OutputSourceName;
}

int CParamRunner::EndingCode(bool succeeded) const {
  if (!m_bFromCommandLine || (!succeeded && !m_bCloseOnError)) return succeeded ? ResDone : ResFailed;
  return succeeded ? ResDoneEnd : ResFailedEnd;
}

int CParamRunner::RunPublish(IParamRunnerHost& host, int targetKind, LONG shortcutId, LONG templateId) {
  // Without a settings database nothing can publish: that is a failure, not a job done.
  XZTDbMgr* database = host.GetDbMgr();
  if (!database) {
    Explain(RunnerString(IDS_RUN_NO_DATABASE));
    return EndingCode(false);
  }
  XPtr<XProject> project = ProjectToPublish(host);
  if (!project) return ResFailed;
  FindShortcut(*database, targetKind, shortcutId, templateId);
  IRunnerPublish* publisher = host.GetPublisher();
  if (!publisher || !publisher->HasPublishers(*database)) {
    Tell(RunnerString(IDS_PUBLISHERS_FAILED), MB_OK);
    return ResFailed;
  }
  CRunDescription description = Description(shortcutId, templateId);
  description.targetKind = targetKind;
  CWaitCursor wait;
  const int answer = publisher->Publish(*database, project.get(), description, m_bCloseOnError);
  const bool published = answer != -1 && answer != 2;
  if (!published) Explain(RunnerString(IDS_RUN_PUBLISH_FAILED, m_strFile));
  return EndingCode(published);
}

int CParamRunner::RunPushData(IParamRunnerHost& host, const ShortcutsRecord& shortcut, LONG shortcutId,
                              LONG templateId) {
  XZTDbMgr* database = host.GetDbMgr();
  if (!database) {
    Explain(RunnerString(IDS_RUN_NO_DATABASE));
    return ResFailed;
  }
  XPtr<XProject> project = ProjectToPublish(host);
  if (!project) return ResFailed;
  FindShortcut(*database, kPushTarget, shortcutId, templateId);
  int format = 2;
  if (shortcut.m_Adapter == kTextAdapterId) format = FileExtension(m_strSecondFile).CompareNoCase(u"txt") == 0 ? 5 : 4;
  CRunDescription description = Description(shortcutId, templateId);
  description.targetKind = kPushTarget;
  IRunnerPublish* publisher = host.GetPublisher();
  if (publisher &&
      publisher->PushData(*database, project.get(), description, format, m_bFlagY, m_nNoLaunch == 0) > 0)
    return ResDoneEnd;
  Explain(RunnerString(IDS_RUN_PUSH_FAILED, m_strFile));
  return ResFailed;
}

void CParamRunner::WriteResultRecord(int result) const {
  const CString text = m_nCommand == CmdRefresh ? m_strFirstFile : Decimal(m_nShortcutId);
  CByteWriter record;
  record.F64(CurrentOleDate());
  record.U8(CountsAsSuccess(result) ? 1 : 0);
  record.U32(uint32_t(text.GetLength()));
  for (int i = 0; i < text.GetLength(); ++i) record.U16(text[i]);
  char name[16];
  std::snprintf(name, sizeof name, "data%02X", unsigned(m_nTaskId));
  if (CWinApp* app = AfxGetApp())
    app->WriteProfileBinary(u"ShortcutsLog", FromUtf8(name), record.Data().data(), UINT(record.Size()));
}

void CParamRunner::SetFromShortcut(const ShortcutsRecord& record, const CString& inputOverride,
                                   const CString& outputOverride) {
  m_nCommand = CmdShortcut;
  const bool otherInput = !inputOverride.IsEmpty() && !PathsEqual(inputOverride, record.m_InputSourceName);
  const bool otherOutput = !outputOverride.IsEmpty() && !PathsEqual(outputOverride, record.m_OutputSourceName);
  if (otherInput) m_strFile = inputOverride;
  else if (otherOutput) m_strFile = record.m_InputSourceName;
  if (otherOutput) m_strSecondFile = outputOverride;
  m_nShortcutId = record.m_ID;
  if ((record.m_Target >= 0 && record.m_Target <= 9) || record.m_Target == kPushTarget) m_nTargetKind = record.m_Target;
  else if (record.m_Target >= 20 && record.m_Target <= 99) m_nTargetKind = 20;
}

void CParamRunner::Tell(const CString& text, UINT icon) const {
  if (m_bFromCommandLine) AfxAnswerInBatch({text, AppCaption(), MB_OK | icon});
  else AfxMessageBox(text, MB_OK | icon);
}

void CParamRunner::Explain(const CString& text) const {
  if (m_bFromCommandLine) AfxAnswerInBatch({text, AppCaption(), MB_OK | MB_ICONERROR});
}

CString AdapterNameForFile(const std::vector<CRunnerAdapter>& adapters, const CString& path) {
  const CString extension = FileExtension(path);
  for (const CRunnerAdapter& adapter : adapters)
    for (const CString& listed : adapter.extensions)
      if (listed.CompareNoCase(extension) == 0) return adapter.name;
  return CString();
}

CString AdapterName(const std::vector<CRunnerAdapter>& adapters, const CString& id) {
  for (const CRunnerAdapter& adapter : adapters)
    if (adapter.id == id) return adapter.name;
  return CString();
}

CString NormalizePath(const CString& path) {
  if (path.IsEmpty()) return path;
  std::error_code error;
  const fs::path canonical = fs::canonical(PathOf(path), error);
  return error ? path : TextOf(canonical);
}

bool PathsEqual(const CString& a, const CString& b) { return NormalizePath(a) == NormalizePath(b); }
