#include "SapSource/CSapImport.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "CSapResultDlg.h"
#include "DBAdapters/DefinitionFile.h"
#include "SapStrings.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CRPSingleton.h"
#include "ZT5Wizard/SapConnectionKeys.h"
#include "platform/Process.h"
#include "platform/Secret.h"
#include "platform/UserFolders.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMode.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "vlx/XChFieldDef.h"

namespace {

std::string Utf8(const CString& text) { return ToUtf8(text.GetString()); }

void RemoveFile(const std::string& path) {
  if (!path.empty()) std::remove(path.c_str());
}

bool IsEmptyOrUnreadable(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) != 0 || info.st_size == 0 || access(path.c_str(), R_OK) != 0;
}

}  // namespace

std::string FindSapAssist(const std::string& folder) {
  if (folder.empty()) return {};
  const std::string path = folder + "/SapAssist";
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & (S_IWGRP | S_IWOTH)) ||
      (info.st_uid != getuid() && info.st_uid != 0) || access(path.c_str(), X_OK) != 0)
    return {};
  return path;
}

CSapImport::CSapImport(CImportManager* manager, bool testOnly)
    : m_manager(manager),
      m_testOnly(testOnly),
      m_definitionPath(manager->GetInputSource()),
      m_records(manager),
      m_guard(manager->GetXProject(), true, 0) {
  m_logPath = NewPrivateTempFile("SA1", ".htm");
  m_tablePath = NewPrivateTempFile("SA3", ".tmp");
  if (!m_testOnly) m_xmlPath = NewPrivateTempFile("SA2", ".xml");
  if (int(m_manager->GetTarget()) == kRefreshTarget) return;
  const dbadapter::CIniFile definition(m_definitionPath);
  if (const dbadapter::CIniSection* query = definition.GetSection(sapkeys::kQuery)) {
    CString keep = query->GetValue(sapkeys::kDeleteTempFiles);
    keep.Trim();
    if (keep.CompareNoCase(u"false") == 0) m_deleteTempFiles = false;
  }
}

CSapImport::~CSapImport() {
  if (!m_handedOver) {
    RemoveFile(m_logPath);
    if (m_deleteTempFiles || IsEmptyOrUnreadable(m_xmlPath)) RemoveFile(m_xmlPath);
  }
  RemoveFile(m_tablePath);
  RemoveFile(m_definitionCopy);
  m_records.Clear();
}

bool CSapImport::IsRefreshing() const { return m_manager->IsRefreshProps(); }

std::vector<std::string> CSapImport::Arguments() const {
  std::vector<std::string> arguments{"AdapterFileName=" + m_definitionCopy, "LogFileName=" + m_logPath,
                                     "TableFileName=" + m_tablePath};
  if (m_testOnly) {
    arguments.emplace_back("OnlyTestConnect");
    return arguments;
  }
  arguments.push_back("XmlFileName=" + m_xmlPath);
  if (!m_deleteTempFiles) arguments.emplace_back("NotDeleteTempXmlFiles");
  if (int(m_manager->GetTarget()) == kRefreshTarget) arguments.emplace_back("HideMainForm");
  if (IsRefreshing()) arguments.emplace_back("RefreshProps");
  return arguments;
}

bool CSapImport::WriteDefinitionCopy() {
  dbadapter::CIniFile definition;
  if (!definition.Load(m_definitionPath)) return false;
  // SapAssist reads the password in the clear: only this private copy holds it so.
  if (dbadapter::CIniSection* connect = definition.GetSection(sapkeys::kConnect)) {
    const std::string stored = Utf8(connect->GetValue(sapkeys::kPassword));
    std::string plain;
    if (secret::IsSealed(stored)) {
      if (!secret::Open(stored, plain)) return false;
      connect->SetValue(sapkeys::kPassword, FromUtf8(plain));
    }
  }
  m_definitionCopy = NewPrivateTempFile("SA0", ".saphr");
  if (m_definitionCopy.empty() || !definition.Save(FromUtf8(m_definitionCopy))) return false;
  // The save writes a new file beside the old one: the user alone may read it.
  std::error_code error;
  std::filesystem::permissions(m_definitionCopy, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, error);
  return !error;
}

bool CSapImport::Run(const std::string& folder) {
  const std::string program = FindSapAssist(folder);
  if (program.empty()) {
    AfxShowMessageBox(AfxGetMainWnd(), SapText(IDS_SAP_ASSIST_MISSING, FromUtf8(folder)).GetString(), u"Zentara 7", MB_OK | MB_ICONERROR);
    return false;
  }
  if (m_logPath.empty() || m_tablePath.empty() || (!m_testOnly && m_xmlPath.empty())) return false;
  if (!WriteDefinitionCopy()) {
    AfxShowMessageBox(AfxGetMainWnd(), SapText(IDS_DEFINITION_UNREADABLE, m_definitionPath).GetString(), u"Zentara 7",
                      MB_OK | MB_ICONERROR);
    return false;
  }
  if (!Execute(program)) return false;
  return Evaluate(ReadTable());
}

bool CSapImport::Execute(const std::string& program) {
  CWaitCursor wait;
  const bool progress = int(m_manager->GetTarget()) == kRefreshTarget && !IsRefreshing();
  if (progress) {
    TProgressTask task{false, -1, 0};
    CRPSingleton::instance().StartProgressTask(task);
    CRPSingleton::instance().StepIt();
  }
  const pid_t process = StartProgramAt(program, Arguments());
  if (process < 0) return false;
  if (IsRefreshing()) WaitForProgram(process);
  else if (progress) WaitForAbortableEnd(process);
  else WaitWithEvents(process, 10);
  return true;
}

void CSapImport::WaitWithEvents(pid_t process, int stepMs) {
  // The windows keep painting; what the user does waits until SapAssist ends.
  while (!HasProgramEnded(process, nullptr)) {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
  }
}

void CSapImport::WaitForAbortableEnd(pid_t process) {
  while (!HasProgramEnded(process, nullptr)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    try {
      CRPSingleton::instance().CheckAbort();
    } catch (const CRefreshAbortException&) {
      EndProgramGroup(process);
      throw;
    }
  }
}

ESapStatus CSapImport::ReadTable() {
  m_types.clear();
  CSapTableFile table;
  if (!table.Open(m_tablePath)) return kSapUnreadable;
  const ESapStatus status = table.ReadStatus();
  if (m_testOnly || (status != kSapSuccess && status != kSapWarnings)) return status;
  std::vector<CString> names;
  if (!table.ReadNames(names)) return kSapUnreadable;
  m_records.Reset();
  ReadHeader(names);
  if (m_records.GetColumnCount() != int(names.size()) || !table.ReadTypes(names.size(), m_types)) return kSapUnreadable;
  const int limit = m_manager->GetImportLimit();
  std::vector<CString> values;
  for (int read = 0; (limit < 0 || read < limit) && table.ReadRecord(names.size(), values); ++read) {
    int number = 0;
    CRecordRow* row = m_records.AddRow(number);
    if (!row) break;
    for (size_t column = 0; read == 0 && column < m_types.size(); ++column) {
      CFieldHeader* header = m_records.GetColumn(int(column));
      header->SetSchema(m_types[column] == kSapNumber ? efsNumber : m_types[column] == kSapDate ? efsDate : efsGeneral);
      if (m_types[column] == kSapNumber) header->SetNumberFormat();
      else if (m_types[column] == kSapDate) header->SetDateFormat(u"MM/dd/yy");
    }
    for (size_t column = 0; column < values.size(); ++column) {
      // An empty value stays unset: stored, a number column would read it as 0.
      if (values[column].IsEmpty()) continue;
      XVariant value;
      value.SetString(values[column].GetString());
      row->SetValue(int(column), value);
    }
  }
  return status;
}

void CSapImport::ReadHeader(const std::vector<CString>& names) {
  for (const CString& name : names) {
    CFieldHeader* header = m_records.AddColumn();
    if (!header) return;
    header->SetName(name);
    header->SetExcluded(true);
    const LONG id = header->GetFieldDefId();
    m_manager->SetOrigFieldName(id, name);
    if (name == u"_Sap_Position" || name == u"_Sap_ReportTo") {
      const LONG pid = name == u"_Sap_Position" ? kPositionPid : kReportsToPid;
      if (m_manager->GetParamLong(pid, -1) == -1) m_manager->PutParamLong(pid, id, -1);
      continue;
    }
    if (name == u"_Sap_DotRep") m_manager->setDottedLineID(id);
    header->SetExcluded(false);
  }
}

bool CSapImport::Evaluate(ESapStatus status) {
  if (status == kSapFailed || status == kSapAborted) return false;
  const bool good = status == kSapSuccess || status == kSapWarnings;
  if (m_testOnly) return good;
  if (!good) {
    ShowFailure(status);
    return false;
  }
  if (int(m_manager->GetTarget()) != 0 && IsRefreshing()) return true;
  m_manager->PutParamLong(kWarningsPid, status == kSapWarnings ? 1 : 0, -1);
  m_manager->PutParamStringW(kLogPid, FromUtf8(m_logPath).GetString(), -1);
  m_manager->PutParamStringW(kXmlPid, FromUtf8(m_xmlPath).GetString(), -1);
  m_manager->PutParamLong(kKeepFilesPid, m_deleteTempFiles ? 0 : 1, -1);
  m_handedOver = true;
  return true;
}

void CSapImport::ShowFailure(ESapStatus status) {
  // A refresh reads on a worker: the windows are the user-interface thread's. A run without a
  // user has nobody to close a dialog, so it is told the text alone.
  AfxRunOnUiThread([&] {
    if (AfxGetUiMode() == EUiMode::Batch) {
      AfxMessageBox(SapText(IDS_SAP_ERRORS).GetString(), MB_OK | MB_ICONERROR);
      return;
    }
    CSapResultDlg dialog(status, FromUtf8(m_logPath), FromUtf8(m_xmlPath), AfxGetMainWnd());
    dialog.DoModal();
  });
}
